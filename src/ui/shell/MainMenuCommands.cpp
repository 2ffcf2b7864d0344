/*
 * Builds the table that maps each menu title key to the closure it runs, all working on one
 * DodOvozaController. of() lists the commands that reach the controller, its navigator, marks,
 * window or find windows directly, then three helpers add the shell, settings and editor commands.
 * The closures hold raw pointers to the controller and binder, so both must outlive any use of the
 * table. Window groups that may not exist yet are fetched when a command runs, and the command
 * does nothing while they are null.
 */
#include "ui/shell/MainMenuCommands.h"

#include "app/browse/MessageMarks.h"
#include "app/browse/ReadingNavigator.h"
#include "app/compose/TagInsertion.h"
#include "ui/browse/BrowserViewBinder.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/find/FindWindows.h"
#include "ui/lists/ListWindows.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/shell/DodOvozaController.h"
#include "ui/shell/ShellWindows.h"

#include <QAction>
#include <QApplication>
#include <QPair>

namespace tavrel {

MainMenuCommands::Table MainMenuCommands::of(DodOvozaController& controller, BrowserViewBinder& binder)
{
    // Each closure captures this pointer, which stays fixed once built.
    DodOvozaController* c = &controller;
    Table commands{
        {QStringLiteral("KobetsuKaigishitsuSetteiMenuTitle"),
         [c] { c->orderFrontKobetsuKaigishitsuSettei(); }},
        {QStringLiteral("QuitMenuTitle"), [c] { c->terminate(); }},
        {QStringLiteral("SousaAccsessDodOvozaMenuTitle"), [c] { c->orderFrontTsuushinPanel(); }},
        {QStringLiteral("SousaLogCutMenuTitle"), [c] { c->cutTempLog(); }},
        {QStringLiteral("TimedJunkaiMenuTitle"),
         [c] {
             // Nothing happens until the communication windows exist.
             if (CommunicationWindows* communication = c->communication())
                 communication->orderFrontTimedPatrol();
         }},
        {QStringLiteral("SousaReadMidokuMenuTitle"), [c] { c->readMidoku(); }},
        {QStringLiteral("SousaCommentMotoMesMoveMenuTitle"), [c] { c->navigator().goCommentMotoMessage(); }},
        {QStringLiteral("GoBackMenuTitle"), [c] { c->navigator().goBackDisplayedMessage(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuThisMesTitle"), [c] { c->marks().setThisHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuThisBoardTitle"), [c] { c->marks().setAllHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuAllBoardTitle"),
         [c] { c->marks().setAllBoardHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuMidokuThisMesTitle"), [c] { c->marks().setThisHatsugenMidoku(); }},
        {QStringLiteral("SousaMesAttrMenuMidokuThisBoardTitle"), [c] { c->marks().setAllHatsugenMidoku(); }},
        {QStringLiteral("SousaMesAttrMenuLockThisMesTitle"), [c] { c->marks().setThisHatsugenLocked(); }},
        {QStringLiteral("SousaMesAttrMenuDeleteThisMesTitle"),
         [c] { c->marks().setThisHatsugenSakujoShitei(); }},
        {QStringLiteral("SousaMesAttrMenuKaijoThisMesTitle"), [c] { c->marks().setThisHatsugenLockKaijo(); }},
        {QStringLiteral("AboutMenuTitle"), [c] { c->orderFrontMyAboutPanel(); }},
        // Closes the window in front unless it is the main window.
        {QStringLiteral("CloseWindowMenuTitle"),
         [c] {
             // activeWindow is null when the application has no active window. The main window is
             // never closed from here.
             QWidget* window = QApplication::activeWindow();
             if (window && window != &c->window())
                 window->close();
         }},
        {QStringLiteral("HatsugenColumnsViewMenuTitle"),
         [c, binder = &binder] {
             // Reads the check state of the menu action with this same key at the moment it runs,
             // and hands it to the binder.
             binder->setColumnsView(
                 c->menus().action(QStringLiteral("HatsugenColumnsViewMenuTitle"))->isChecked());
         }},
        {QStringLiteral("ExpandAllThreadsMenuTitle"), [c] { c->window().hatsugenTitleTable()->expandAll(); }},
        {QStringLiteral("CollapseAllThreadsMenuTitle"),
         [c] { c->window().hatsugenTitleTable()->collapseAll(); }},
        {QStringLiteral("FindPanelMenuTitle"), [c] { c->findWindows().orderFrontMyFindPanel(); }},
        {QStringLiteral("FindNextMenuTitle"), [c] { c->findWindows().findNext(); }},
        {QStringLiteral("FindPrevMenuTitle"), [c] { c->findWindows().findPrev(); }},
        {QStringLiteral("FindAllMenuTitle"), [c] { c->findWindows().findAll(); }},
        {QStringLiteral("MemoWindowMenuTitle"), [c] { c->findWindows().orderMemoViewWindow(); }},
        {QStringLiteral("SourceViewMenuTitle"), [c] { c->findWindows().orderSourceViewWindow(); }},
    };
    // The helpers add their entries to the table built above.
    addShellCommands(commands, controller);
    addSettingsCommands(commands, controller);
    addEditorCommands(commands, controller);
    return commands;
}

void MainMenuCommands::addShellCommands(Table& commands, DodOvozaController& controller)
{
    // Each runs only once the shell exists.
    const auto shell = [c = &controller](void (ShellWindows::*command)()) {
        return [c, command] {
            if (ShellWindows* windows = c->shell())
                (windows->*command)();
        };
    };
    // Each key names a shell method with no arguments, wrapped by the helper above.
    commands.insert(QStringLiteral("KihonSetteiMenuTitle"), shell(&ShellWindows::orderFrontKihonSettei));
    commands.insert(QStringLiteral("KetaSoroeSetteiMenuTitle"),
                    shell(&ShellWindows::myOrderFrontKetaSoroeSetteiPanel));
    commands.insert(QStringLiteral("FileDeleteMessageMenuTitle"),
                    shell(&ShellWindows::orderFrontSakujoSyoriPanel));
    commands.insert(QStringLiteral("SakujoPostFolderMenuTitle"),
                    shell(&ShellWindows::sakujoPostFolderContents));
    commands.insert(QStringLiteral("SakujoSentMessageFolderMenuTitle"),
                    shell(&ShellWindows::sakujoSentMessageFolderContents));
    commands.insert(QStringLiteral("DeleteKaigishitsuNameMenuTitle"),
                    shell(&ShellWindows::deleteKaigishitsuName));
    commands.insert(QStringLiteral("RefindMessengerNameMenuTitle"),
                    shell(&ShellWindows::refindMessengerName));
}

void MainMenuCommands::addSettingsCommands(Table& commands, DodOvozaController& controller)
{
    // Written out instead of using a helper because the entries reach two window groups, settings
    // and lists.
    DodOvozaController* c = &controller;
    commands.insert(QStringLiteral("KankyouTsuushinSetteiMenuTitle"), [c] {
        if (SettingsWindows* settings = c->settings())
            settings->orderFrontTsuushinSettei();
    });
    commands.insert(QStringLiteral("FileTsuShinSetteiKanriMenuTitle"), [c] {
        if (SettingsWindows* settings = c->settings())
            settings->orderEditTsushinSettei();
    });
    commands.insert(QStringLiteral("ForumListMenuTitle"), [c] {
        if (ListWindows* lists = c->lists())
            lists->orderFrontForumListWindow();
    });
    commands.insert(QStringLiteral("AllBoardListDownloadMenuTitle"), [c] {
        if (ListWindows* lists = c->lists())
            lists->orderFrontAllBoardDownloadPanel();
    });
}

void MainMenuCommands::addEditorCommands(Table& commands, DodOvozaController& controller)
{
    // Each runs only once the editors exist.
    const auto editors = [c = &controller](void (EditorWindows::*action)()) {
        return [c, action] {
            if (EditorWindows* windows = c->editors())
                (windows->*action)();
        };
    };
    // Same check, but the method runs on the message editor that EditorWindows holds.
    const auto editor = [c = &controller](void (MessageEditor::*action)()) {
        return [c, action] {
            if (EditorWindows* windows = c->editors())
                (windows->messageEditor().*action)();
        };
    };
    // Makes one paste-tag command per tag kind. The kind is captured by value, so each entry keeps
    // its own.
    const auto tag = [c = &controller](TagKind kind) {
        return [c, kind] {
            if (EditorWindows* windows = c->editors())
                windows->messageEditor().pasteTag(kind);
        };
    };
    commands.insert(QStringLiteral("FileNewMessageMenuTitle"), editor(&MessageEditor::orderMessageEditor));
    commands.insert(QStringLiteral("FileNewCommentMenuTitle"),
                    editor(&MessageEditor::orderCommentMessageEditor));
    commands.insert(QStringLiteral("FileOpenMenuTitle"), editors(&EditorWindows::openFile));
    commands.insert(QStringLiteral("FileSaveMenuTitle"), editors(&EditorWindows::saveMessageEditorContents));
    commands.insert(QStringLiteral("FileSaveAsDraftMenuTitle"),
                    editors(&EditorWindows::saveAsDraftMessageEditorContents));
    // Written out because it goes through the my-desk controller, which neither helper reaches.
    commands.insert(QStringLiteral("FileNewMyDeskMessageMenuTitle"), [c = &controller] {
        if (EditorWindows* windows = c->editors())
            windows->myDeskMessageEditorController().orderMyDeskMessageEditorWindow();
    });
    commands.insert(QStringLiteral("MessageEditorPreviewMenuTitle"),
                    editor(&MessageEditor::orderPreviewWindow));
    commands.insert(QStringLiteral("HensyuuInyoutoshitePasteMenuTitle"),
                    editor(&MessageEditor::pasteWithInyou));
    commands.insert(QStringLiteral("HensyuKetasoroeKetasoroeJikkouMenuTitle"),
                    editor(&MessageEditor::messageEditKetaSoroeJikkou));
    commands.insert(QStringLiteral("MessageTemplateMenuTitle"), editors(&EditorWindows::orderTemplateWindow));
    commands.insert(QStringLiteral("SyomeiSetteiMenuTitle"),
                    editors(&EditorWindows::orderSyomeiSetteiWindow));
    // Each pair links a menu key to the tag kind its command pastes.
    const QPair<const char16_t*, TagKind> tags[] = {
        {u"HensyuuTagPasteAnchorMenuTitle", TagKind::Anchor},
        {u"HensyuuTagPasteBoldMenuTitle", TagKind::Bold},
        {u"HensyuuTagPasteItalicMenuTitle", TagKind::Italic},
        {u"HensyuuTagPasteFontMenuTitle", TagKind::Font},
        {u"HensyuuTagPasteImageMenuTitle", TagKind::Image},
        {u"HensyuuTagPasteSubscriptMenuTitle", TagKind::Subscript},
        {u"HensyuuTagPasteSuperscriptMenuTitle", TagKind::Superscript},
        {u"HensyuuTagPasteUnderlineMenuTitle", TagKind::Underline},
        {u"HensyuuTagPasteStrikeThroughMenuTitle", TagKind::StrikeThrough},
        {u"HensyuuTagPasteTeletypeMenuTitle", TagKind::TeleType},
    };
    // Keys are char16_t literals, converted to QString here to match the table's keys.
    for (const auto& [key, kind] : tags)
        commands.insert(QString::fromUtf16(key), tag(kind));
}

} // namespace tavrel
