// Tavrel and TavrelLite: the main window of the @nifty Web Forum client.

#include "platform/DesktopTrash.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SyslogSystemLog.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/DesktopFilePanel.h"
#include "platform/desktop/DesktopFolderPanel.h"
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "store/UiTexts.h"
#include "ui/CommunicationPanelWindow.h"
#include "ui/CommunicationWindows.h"
#include "ui/DodOvozaController.h"
#include "ui/EditorWindows.h"
#include "ui/LogCutSheet.h"
#include "ui/MessageEditor.h"
#include "ui/MessageEditorWindow.h"
#include "ui/MessageTextView.h"
#include "ui/MyDeskMessageEditorCntl.h"
#include "ui/MyDeskMessageEditorWindow.h"
#include "ui/MyMessageTemplateEdit.h"
#include "ui/TVLSyomeiSettei.h"
#include "ui/TavrelWindow.h"
#include "ui/Variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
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
    DesktopFilePanel filePanels;
    SecretServiceKeychain keychain(log);
    DesktopTrash trash;
    Preferences preferences(preferencesFilePath());
    if (!preferences.problem().isEmpty())
        log.log(preferences.problem());

    // The log cutter is installed beside the application.
    const QString cutter = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelsplit");
    DodOvozaController controller({alerts, folders, filePanels, keychain, log, trash, preferences,
                                   QStringLiteral("/usr/bin/curl"), cutter,
                                   [] { QCoreApplication::exit(0); }});
    alerts.setParentWidget(&controller.window());
    folders.setParentWidget(&controller.window());
    filePanels.setParentWidget(&controller.window());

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

    // For screenshots only: the writing windows. TAVREL_SHOW_EDITOR=message, comment or mydesk
    // opens that editor on the shown board and message, with TAVREL_SHOW_EDITOR_TEXT typed
    // into its body; TAVREL_SHOW_PREVIEW=1 shows the message editor's preview as well (=2 with
    // the tag check box on).
    // TAVREL_SHOW_SIGNATURES=1 opens the signature window (=2 with the edit sheet on its first
    // signature); TAVREL_SHOW_TEMPLATES=1 the template editor.
    if (EditorWindows* editors = controller.editors()) {
        const QString editor = qEnvironmentVariable("TAVREL_SHOW_EDITOR");
        QPlainTextEdit* body = nullptr;
        if (editor == u"message" || editor == u"comment") {
            MessageEditor& messageEditor = editors->messageEditor();
            if (editor == u"message")
                messageEditor.orderMessageEditor();
            else
                messageEditor.orderCommentMessageEditor();
            body = messageEditor.window().contentsText();
        } else if (editor == u"mydesk") {
            editors->myDeskMessageEditorController().orderMyDeskMessageEditorWindow();
            body = editors->myDeskMessageEditorController().window().contentsTextView();
        }
        if (body) {
            body->moveCursor(QTextCursor::End);
            body->insertPlainText(qEnvironmentVariable("TAVREL_SHOW_EDITOR_TEXT")
                                      .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        }
        if (const int preview = qEnvironmentVariableIntValue("TAVREL_SHOW_PREVIEW"); preview > 0) {
            if (preview == 2)
                editors->messageEditor().window().useTagCheckBox()->setChecked(true);
            editors->messageEditor().orderPreviewWindow();
        }
        if (const int signatures = qEnvironmentVariableIntValue("TAVREL_SHOW_SIGNATURES"); signatures > 0) {
            TVLSyomeiSettei& window = editors->syomeiSettei();
            editors->orderSyomeiSetteiWindow();
            if (signatures == 2 && window.setsumeiTable()->rowCount() > 0) {
                window.setsumeiTable()->selectRow(0);
                window.syomeiSetteiEdit();
            }
        }
        if (qEnvironmentVariableIntValue("TAVREL_SHOW_TEMPLATES") > 0)
            editors->orderTemplateWindow();
    }

    // For screenshots only: the main window's details. TAVREL_SHOW_COLLAPSED=<number> closes
    // the thread of that message in the columns; TAVREL_SHOW_CONTEXT_MENU=list or text opens
    // that context menu on the selected message; TAVREL_SHOW_KOBETSU=1 opens the board
    // settings sheet; TAVREL_SHOW_ALERT=1 shows the alert of a stopped communication.
    if (const QString number = qEnvironmentVariable("TAVREL_SHOW_COLLAPSED"); !number.isEmpty()) {
        MessageListView* list = controller.window().hatsugenTitleTable();
        list->collapse(list->indexForRow(controller.browser().list().rowOfNumber(number)));
    }
    if (const QString menu = qEnvironmentVariable("TAVREL_SHOW_CONTEXT_MENU"); !menu.isEmpty()) {
        QTimer::singleShot(500, &controller, [&controller, menu] {
            TavrelWindow& window = controller.window();
            MessageListView* list = window.hatsugenTitleTable();
            MessageTextView* text = window.hatsugenNaiyouTextView();
            const QRect row = list->visualRect(list->indexForRow(controller.browser().selectedMessageRow()));
            const QPoint at = menu == u"text" ? QPoint(text->viewport()->width() / 3, 60) : row.center();
            QWidget* viewport = menu == u"text" ? text->viewport() : list->viewport();
            QMenu* popup = menu == u"text" ? text->makeContextMenu(at) : list->makeContextMenu(at);
            popup->setAttribute(Qt::WA_DeleteOnClose);
            popup->popup(viewport->mapToGlobal(at));
        });
    }
    if (qEnvironmentVariableIntValue("TAVREL_SHOW_KOBETSU") > 0)
        QTimer::singleShot(500, &controller,
                           [&controller] { controller.orderFrontKobetsuKaigishitsuSettei(); });
    if (qEnvironmentVariableIntValue("TAVREL_SHOW_ALERT") > 0) {
        QTimer::singleShot(500, &controller, [&alerts] {
            alerts.runAlert(
                {uiText(u"StopTsushinAlertTitle"), uiText(u"StopTsushinAlertMessage"), {uiText(u"OK")}});
        });
    }

    // Files named on the command line: communication settings files to patrol with.
    const QStringList files = app.arguments().mid(1);
    QTimer::singleShot(0, &controller, [&controller, files] {
        for (const QString& file : files)
            controller.applicationOpenFile(file);
    });
    return app.exec();
}
