#include "ScreenshotHooks.h"

#include "app/browse/BoardBrowser.h"
#include "comm/CommunicationRun.h"
#include "comm/ServiceAccount.h"
#include "migrate/MyObject.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "text/TextEncoding.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MessageEditorWindow.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "ui/compose/TVLSyomeiSettei.h"
#include "ui/export/ExportActions.h"
#include "ui/find/FindPanel.h"
#include "ui/find/FindResultsWindow.h"
#include "ui/find/FindWindows.h"
#include "ui/find/MemoWindow.h"
#include "ui/lists/BoardInfoDownloadSheet.h"
#include "ui/lists/BoardSelectSheet.h"
#include "ui/lists/BoardSelectTableModel.h"
#include "ui/lists/ForumListTableModel.h"
#include "ui/lists/ListWindows.h"
#include "ui/lists/TVLGetForumList.h"
#include "ui/logcut/LogCutSheet.h"
#include "ui/maintenance/SakujoSyoriSheet.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TVLEditTsushinSetting.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "ui/shell/DodOvozaController.h"
#include "ui/shell/ShellWindows.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

#include <chrono>
#include <functional>

namespace tavrel {

namespace {

void showBrowsingAndPatrol(DodOvozaController& controller)
{
    // TAVREL_SHOW_BOARD=<board ID> opens that board, and
    // TAVREL_SHOW_MESSAGE=<number> a message in it.
    if (const QString board = qEnvironmentVariable("TAVREL_SHOW_BOARD"); !board.isEmpty())
        controller.showBoardMessage(board, qEnvironmentVariable("TAVREL_SHOW_MESSAGE"));
    // TAVREL_SHOW_PANEL=1 opens the communication panel (as its menu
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
}

// Patrol alerts: TAVREL_SHOW_PATROL=<settings name> receives with that settings file at once,
// as the communication panel's Receive button does, with the ID and password given as
// TAVREL_SHOW_SERVICE_ID=<ID>:<password> taken for this run only. A refused login or a failed
// page then shows its alert as it would for the user.
void showPatrol(DodOvozaController& controller)
{
    const QString settings = qEnvironmentVariable("TAVREL_SHOW_PATROL");
    if (settings.isEmpty() || !controller.communication())
        return;
    const QString serviceID = qEnvironmentVariable("TAVREL_SHOW_SERVICE_ID");
    if (const qsizetype colon = serviceID.indexOf(u':'); colon > 0)
        controller.account().setNiftyIDAndPasswordForTemp(serviceID.left(colon), serviceID.mid(colon + 1));
    controller.orderFrontTsuushinPanel();
    controller.communication()->panel().selectSettingsName(settings);
    controller.communication()->run().tsuushinJushin();
}

void showWritingWindows(DodOvozaController& controller)
{
    // The writing windows: TAVREL_SHOW_EDITOR=message, comment or mydesk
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
}

void showHtmlExport(DodOvozaController& controller)
{
    // TAVREL_SHOW_HTML_EXPORT=<file> writes the HTML export of the shown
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
}

void showFindAndMemo(DodOvozaController& controller)
{
    // TAVREL_SHOW_FIND=<string> opens the find panel and finds the string forward from the
    // shown message; TAVREL_SHOW_RESULTS=<string> lists all hits of the string and chooses the
    // second; TAVREL_SHOW_MEMO=<text> records <text> as the shown message's memo (in memory
    // only) and opens the memo window. The panel searches once it is the key window.
    FindWindows& find = controller.findWindows();
    const auto searchInPanel = [&find](const QString& text, const std::function<void()>& search) {
        find.orderFrontMyFindPanel();
        find.panel()->setSearchText(text);
        QTimer::singleShot(1500, find.panel(), [&find, search] {
            find.panel()->activateWindow();
            QTimer::singleShot(300, find.panel(), search);
        });
    };
    if (const QString text = qEnvironmentVariable("TAVREL_SHOW_FIND"); !text.isEmpty())
        searchInPanel(text, [&find] { find.panel()->kensakuNextButton()->click(); });
    if (const QString text = qEnvironmentVariable("TAVREL_SHOW_RESULTS"); !text.isEmpty()) {
        searchInPanel(text, [&find] {
            find.panel()->findAllButton()->click();
            if (QTableView* table = find.resultsWindow() ? find.resultsWindow()->table() : nullptr)
                table->setCurrentIndex(table->model()->index(1, 0));
        });
    }
    if (const QString text = qEnvironmentVariable("TAVREL_SHOW_MEMO"); !text.isEmpty()) {
        find.memo().recordMemoToMessage(text);
        find.memoWindow()->showMemo(text);
        find.orderMemoViewWindow();
    }
}

void showShellWindows(DodOvozaController& controller)
{
    // TAVREL_SHOW_PREFERENCES=1 opens the preferences panel;
    // TAVREL_SHOW_EXPIRY=<board ID> shows the expiry deletion sheet at 60% on that board with
    // its buttons disabled, as during a run (nothing is deleted), =open as it opens.
    if (controller.shell()) {
        if (qEnvironmentVariableIntValue("TAVREL_SHOW_PREFERENCES") > 0)
            controller.shell()->orderFrontKihonSettei();
        if (const QString board = qEnvironmentVariable("TAVREL_SHOW_EXPIRY"); !board.isEmpty()) {
            SakujoSyoriSheet& sheet = controller.shell()->sakujoSyoriSheet();
            sheet.showSakujoSyoriPanel();
            if (board != u"open") {
                sheet.setButtonsEnabled(false);
                sheet.setStatusText(board);
                sheet.setProgress(60);
            }
        }
    }
}

void showSettingsWindows(DodOvozaController& controller)
{
    // TAVREL_SHOW_SETTINGS=<settings name> opens the communication
    // settings panel on that file with its first board in the fields (TAVREL_SHOW_SETTINGS_PAGE=<n>
    // shows its page n instead of the first), and TAVREL_SHOW_SETTINGS_LIST=1 the settings
    // file list window.
    if (SettingsWindows* settings = controller.settings()) {
        if (const QString name = qEnvironmentVariable("TAVREL_SHOW_SETTINGS"); !name.isEmpty()) {
            settings->orderFrontTsuushinSettei();
            settings->panel().chooseSettingsFile(name);
            settings->panel().clickTsushinSetteiTable(0);
            settings->panel().pages()->setCurrentIndex(
                qEnvironmentVariableIntValue("TAVREL_SHOW_SETTINGS_PAGE"));
        }
        if (qEnvironmentVariableIntValue("TAVREL_SHOW_SETTINGS_LIST") > 0) {
            settings->orderEditTsushinSettei();
            settings->listWindow().tsushinSetteiFileTable()->selectRow(0);
        }
    }
}

// The main window's details. TAVREL_SHOW_WINDOW_SIZE=<width>x<height> sizes the main window;
// TAVREL_SHOW_ONE_COLUMN=1 shows the message list as one column instead of the columns;
// TAVREL_SHOW_TREE_ORDER=1 lists the messages in tree order;
// TAVREL_SHOW_COLLAPSED=<number> closes the thread of that message in the columns;
// TAVREL_SHOW_CONTEXT_MENU=list or text opens that context menu on the selected message;
// TAVREL_SHOW_KOBETSU=1 opens the board settings sheet; TAVREL_SHOW_ALERT=1 shows the alert of a stopped
// communication.
void showMainWindowDetails(DodOvozaController& controller)
{
    const QStringList size = qEnvironmentVariable("TAVREL_SHOW_WINDOW_SIZE").split(u'x');
    if (size.size() == 2)
        controller.window().resize(size[0].toInt(), size[1].toInt());
    if (qEnvironmentVariableIntValue("TAVREL_SHOW_TREE_ORDER") > 0) {
        const int tree = BoardBrowser::popUpIndexFor(TitleOrder::Tree);
        controller.window().titleHyoujiJunPopUp()->setCurrentIndex(tree);
        controller.browser().selectTitleHyoujiJun(tree);
    }
    if (qEnvironmentVariableIntValue("TAVREL_SHOW_ONE_COLUMN") > 0) {
        QAction* columns = controller.menus().action(QStringLiteral("HatsugenColumnsViewMenuTitle"));
        if (columns && columns->isChecked())
            columns->trigger();
    }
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
        QTimer::singleShot(500, &controller, [&controller] {
            DesktopAlertPanel alerts;
            alerts.setParentWidget(&controller.window());
            alerts.runAlert(
                {uiText(u"StopTsushinAlertTitle"), uiText(u"StopTsushinAlertMessage"), {uiText(u"OK")}});
        });
    }
}

// Forum and board lists.
void showListWindows(DodOvozaController& controller)
{
    // TAVREL_SHOW_FORUM_LIST=1 opens the forum list window on the saved forum list with its
    // first three forums ticked; =2 also shows the board list download sheet at one third,
    // on the second forum (nothing is downloaded).
    // TAVREL_SHOW_BOARD_SELECT=<settings name> opens the communication settings panel on that
    // file and the board selection sheet from the saved forum board lists, a few rows ticked.
    ListWindows* lists = controller.lists();
    if (!lists)
        return;
    if (const int forumList = qEnvironmentVariableIntValue("TAVREL_SHOW_FORUM_LIST"); forumList > 0) {
        TVLGetForumList& window = lists->forumListWindow();
        lists->orderFrontForumListWindow();
        for (int row = 0; row < 3 && row < window.model()->rowCount(); ++row)
            window.model()->setData(window.model()->index(row, ForumListTableModel::CheckColumn), Qt::Checked,
                                    Qt::CheckStateRole);
        if (forumList > 1 && window.model()->rowCount() > 1) {
            BoardInfoDownloadSheet& sheet = *window.boardInfoSheet();
            sheet.setStatusText(
                window.model()->index(1, ForumListTableModel::GoCommandColumn).data().toString() + u' ' +
                uiText(u"CM_FreeboardDownloadMessage"));
            sheet.setProgress(100.0 / 3);
            sheet.showSheet();
        }
    }
    if (const QString name = qEnvironmentVariable("TAVREL_SHOW_BOARD_SELECT"); !name.isEmpty()) {
        if (SettingsWindows* settings = controller.settings()) {
            settings->orderFrontTsuushinSettei();
            settings->panel().chooseSettingsFile(name);
            lists->orderFrontSelectCm_FreeboardPanel();
            BoardSelectTableModel& model = *lists->selectSheet().model();
            for (const int row : {2, 5, 6})
                if (row < model.rowCount())
                    model.setData(model.index(row, BoardSelectTableModel::CheckColumn), Qt::Checked,
                                  Qt::CheckStateRole);
        }
    }
}

void showTimedPatrol(DodOvozaController& controller)
{
    // TAVREL_SHOW_TIMED=1 opens the timed patrol's window (as its menu item does).
    if (qEnvironmentVariableIntValue("TAVREL_SHOW_TIMED") > 0 && controller.communication())
        controller.communication()->orderFrontTimedPatrol();
}

} // namespace

void showForScreenshots(DodOvozaController& controller)
{
    showBrowsingAndPatrol(controller);
    showMainWindowDetails(controller);
    showWritingWindows(controller);
    showHtmlExport(controller);
    showFindAndMemo(controller);
    showShellWindows(controller);
    showSettingsWindows(controller);
    showTimedPatrol(controller);
    showPatrol(controller);
    showListWindows(controller);
}

void showMigrateForScreenshots(MyObject& controller)
{
    if (const QString pause = qEnvironmentVariable("TAVREL_MIGRATE_SHOW_RUN"); !pause.isEmpty()) {
        controller.converter().setFilePause(std::chrono::milliseconds(pause.toInt()));
        controller.startConvert();
    }
}

} // namespace tavrel
