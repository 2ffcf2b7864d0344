// Tavrel and TavrelLite: the main window of the @nifty Web Forum client.

#include "platform/DesktopTrash.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SyslogSystemLog.h"
#include "platform/VCardFolderAddressBook.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/DesktopFilePanel.h"
#include "platform/desktop/DesktopFolderPanel.h"
#include "platform/desktop/DesktopSavePanel.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "ui/DodOvozaController.h"
#include "ui/ScreenshotHooks.h"
#include "ui/TavrelWindow.h"
#include "ui/Variant.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <csignal>

using namespace tavrel;

int main(int argc, char** argv)
{
    // A write past the file size limit then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef TAVREL_LITE
    // TavrelLite: the same windows without the address book and with its reading details.
    setLiteVariant(true);
#endif
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavrel.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // The installed desktop entry and icon (see the desktop folder), where there are some.
    QGuiApplication::setDesktopFileName(isLiteVariant() ? QStringLiteral("org.tavrel.TavrelLite")
                                                        : QStringLiteral("org.tavrel.Tavrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName()));

    SyslogSystemLog log("Tavrel");
    DesktopAlertPanel alerts;
    DesktopFolderPanel folders;
    DesktopFilePanel filePanels;
    SecretServiceKeychain keychain(log);
    DesktopTrash trash;
    DesktopUrlOpener urls;
    DesktopSavePanel saves;
    VCardFolderAddressBook addressBook(VCardFolderAddressBook::defaultFolder(), urls);
    Preferences preferences(preferencesFilePath());
    if (!preferences.problem().isEmpty())
        log.log(preferences.problem());

    // The log cutter is installed beside the application.
    const QString cutter = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelsplit");
    DodOvozaController controller({alerts, folders, filePanels, keychain, log, trash, preferences,
                                   QStringLiteral("/usr/bin/curl"), cutter, [] { QCoreApplication::exit(0); },
                                   &urls, &saves, isLiteVariant() ? nullptr : &addressBook});
    alerts.setParentWidget(&controller.window());
    folders.setParentWidget(&controller.window());
    filePanels.setParentWidget(&controller.window());
    saves.setParentWidget(&controller.window());

    if (!controller.applicationDidFinishLaunching())
        return 0;
    // A quit from outside (session end) saves too; a quit through the controller already did.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                     &DodOvozaController::applicationWillTerminate);
    controller.window().show();

    showForScreenshots(controller);

    // Files named on the command line: communication settings files to patrol with.
    const QStringList files = app.arguments().mid(1);
    QTimer::singleShot(0, &controller, [&controller, files] {
        for (const QString& file : files)
            controller.applicationOpenFile(file);
    });
    return app.exec();
}
