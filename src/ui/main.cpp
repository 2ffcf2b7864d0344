// Tavrel and TavrelLite: the main window of the @nifty Web Forum client.

#include "platform/DesktopTrash.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SyslogSystemLog.h"
#include "platform/VCardFolderAddressBook.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/DesktopFolderPanel.h"
#include "platform/desktop/DesktopSavePanel.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "store/UiTexts.h"
#include "text/TextEncoding.h"
#include "ui/CommunicationPanelWindow.h"
#include "ui/CommunicationWindows.h"
#include "ui/DodOvozaController.h"
#include "ui/ExportActions.h"
#include "ui/LogCutSheet.h"
#include "ui/TavrelWindow.h"
#include "ui/Variant.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTextBrowser>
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

    SyslogSystemLog log("Tavrel");
    DesktopAlertPanel alerts;
    DesktopFolderPanel folders;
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
    DodOvozaController controller({alerts, folders, keychain, log, trash, preferences,
                                   QStringLiteral("/usr/bin/curl"), cutter, [] { QCoreApplication::exit(0); },
                                   &urls, &saves, isLiteVariant() ? nullptr : &addressBook});
    alerts.setParentWidget(&controller.window());
    folders.setParentWidget(&controller.window());
    saves.setParentWidget(&controller.window());

    if (!controller.applicationDidFinishLaunching())
        return 0;
    // A quit from outside (session end) saves too; a quit through the controller already did.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                     &DodOvozaController::applicationWillTerminate);
    controller.window().show();

    // For screenshots and manual checks: TAVREL_SHOW_BOARD=<board ID> opens that board, and
    // TAVREL_SHOW_MESSAGE=<number> a message in it.
    if (const QString board = qEnvironmentVariable("TAVREL_SHOW_BOARD"); !board.isEmpty())
        controller.showBoardMessage(board, qEnvironmentVariable("TAVREL_SHOW_MESSAGE"));
    // For screenshots only: TAVREL_SHOW_PANEL=1 opens the communication panel (as its menu
    // item does), =2 the same without the ID and password sheet over it.
    // TAVREL_SHOW_LOGCUT=<page file> shows the log cutting sheet at 40% on that page, and
    // TAVREL_SHOW_LOGCUT=sort:<board ID> at 80% in the sorting pass. Nothing is cut.
    if (const int panel = qEnvironmentVariableIntValue("TAVREL_SHOW_PANEL"); panel > 0) {
        controller.orderFrontTsuushinPanel();
        if (panel == 2 && controller.communication())
            controller.communication()->panel().closeIDPasswordSheet();
    }
    if (const QString page = qEnvironmentVariable("TAVREL_SHOW_LOGCUT");
        !page.isEmpty() && controller.communication()) {
        LogCutSheet& sheet = controller.communication()->sheet();
        sheet.showLogCutPanel();
        const bool sorting = page.startsWith(u"sort:");
        sheet.setCuttingFileText(sorting ? uiText(u"LogCutSortingMessage") + u'\n' + page.mid(5) : page);
        sheet.setProgress(sorting ? 80 : 40);
    }

    // For screenshots only: TAVREL_SHOW_HTML_EXPORT=<file> writes the HTML export of the shown
    // message and the two after it to that file (Shift_JIS) and shows the file as a page.
    if (const QString file = qEnvironmentVariable("TAVREL_SHOW_HTML_EXPORT"); !file.isEmpty()) {
        const int row = controller.browser().selectedMessageRow();
        const int last = qMin(row + 2, controller.browser().list().size() - 1);
        QList<int> rows;
        for (int r = row; row >= 0 && r <= last; ++r)
            rows.append(r);
        controller.browser().setSelectedMessageRows(rows, row);
        QFile written(file);
        if (controller.exports().writeHtmlExport(file, ExportEncoding::ShiftJIS) &&
            written.open(QIODevice::ReadOnly)) {
            auto* page = new QTextBrowser;
            page->setAttribute(Qt::WA_DeleteOnClose);
            page->setWindowTitle(file);
            page->setHtml(encoding::decodeShiftJis(written.readAll()).value_or(QString()));
            page->resize(820, 640);
            page->show();
        }
    }

    // Files named on the command line: communication settings files to patrol with.
    const QStringList files = app.arguments().mid(1);
    QTimer::singleShot(0, &controller, [&controller, files] {
        for (const QString& file : files)
            controller.applicationOpenFile(file);
    });
    return app.exec();
}
