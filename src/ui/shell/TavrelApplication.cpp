#include "ui/shell/TavrelApplication.h"

#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/DesktopFilePanel.h"
#include "platform/desktop/DesktopFolderPanel.h"
#include "platform/desktop/DesktopSavePanel.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/system/DesktopTrash.h"
#include "platform/system/SecretServiceKeychain.h"
#include "platform/system/SyslogSystemLog.h"
#include "platform/system/VCardFolderAddressBook.h"
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/Variant.h"
#include "ui/shell/DodOvozaController.h"
#include "uitexts/ProgramInfoOptions.h"
#include "uitexts/UiTexts.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <optional>

namespace tavrel {

int runTavrel(int argc, char** argv, bool lite, const std::function<void(DodOvozaController&)>& afterShow)
{
    // --help and --version need no display and touch no preferences or data folder.
    if (const std::optional<int> answered =
            answerProgramInfo(argc, argv, lite ? QStringLiteral("TavrelLite") : QStringLiteral("Tavrel"),
                              uiText(lite ? u"TavrelLiteHelp" : u"TavrelHelp")))
        return *answered;
    // A write past the file size limit then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // TavrelLite: the same windows without the address book and with its reading details.
    setLiteVariant(lite);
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

    if (afterShow)
        afterShow(controller);

    // Files named on the command line: communication settings files to patrol with.
    const QStringList files = app.arguments().mid(1);
    QTimer::singleShot(0, &controller, [&controller, files] {
        for (const QString& file : files)
            controller.applicationOpenFile(file);
    });
    return app.exec();
}

} // namespace tavrel
