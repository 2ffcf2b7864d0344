/*
 * Builds the main window's menu bar from title keys. Every menu and item gets its title from
 * windowText and the key itself as objectName, and is recorded in m_menus or m_actions. The
 * constructor fills the bar menu by menu, in order, and every element is made through addMenu,
 * addSubmenu or addItem, except the Window menu's patrol item. action finds an item again by its
 * key with a linear search. The items get only titles, shortcuts, roles and a checkable flag here;
 * nothing connects their triggered signals.
 */
#include "ui/browse/TavrelMenus.h"

#include "ui/common/Variant.h"
#include "ui/common/WindowTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tavrel {

// The calls run in the order the menus appear on the bar.
TavrelMenus::TavrelMenus(QMenuBar* bar, QObject* parent)
    : QObject(parent)
{
    addFileMenu(bar);
    addHensyuuMenu(bar);
    addSousaMenu(bar);
    addMesAttrMenu(bar);
    addViewMenu(bar);
    addFindMenu(bar);
    addWindowMenu(bar);
    addHelpMenu(bar);
}

void TavrelMenus::addFileMenu(QMenuBar* bar)
{
    QMenu* file = addMenu(bar, QStringLiteral("FileMenuTitle"));
    // Writing messages.
    addItem(file, QStringLiteral("FileNewMessageMenuTitle"), QStringLiteral("Ctrl+N"));
    // Each item that takes a shortcut gets it as a portable key-sequence string, with Ctrl mapped
    // to Command on macOS by Qt.
    addItem(file, QStringLiteral("FileNewCommentMenuTitle"), QStringLiteral("Ctrl+Shift+N"));
    addItem(file, QStringLiteral("FileNewMyDeskMessageMenuTitle"));
    file->addSeparator();
    addItem(file, QStringLiteral("FileOpenMenuTitle"), QStringLiteral("Ctrl+O"));
    addItem(file, QStringLiteral("FileSaveMenuTitle"), QStringLiteral("Ctrl+S"));
    addItem(file, QStringLiteral("FileSaveAsDraftMenuTitle"), QStringLiteral("Ctrl+Shift+S"));
    file->addSeparator();
    addItem(file, QStringLiteral("KobetsuKaigishitsuSetteiMenuTitle"), QStringLiteral("Ctrl+I"));
    file->addSeparator();
    // Closes the window in front when it is not the main window: it works from every window.
    addItem(file, QStringLiteral("CloseWindowMenuTitle"), QStringLiteral("Ctrl+W"))
        ->setShortcutContext(Qt::ApplicationShortcut);
    file->addSeparator();
    // Export.
    QMenu* exports = addSubmenu(file, QStringLiteral("FileExportMenuTitle"));
    // The four export items have no shortcuts and are reached only through the submenu.
    addItem(exports, QStringLiteral("FileExportTextMenuTitle"));
    addItem(exports, QStringLiteral("FileExportAllMidokuTextMenuTitle"));
    addItem(exports, QStringLiteral("FileExportRTFDMenuTitle"));
    addItem(exports, QStringLiteral("FileExportHTMLMenuTitle"));
    file->addSeparator();
    // The three deletion items carry no shortcut.
    addItem(file, QStringLiteral("FileDeleteMessageMenuTitle"));
    addItem(file, QStringLiteral("SakujoPostFolderMenuTitle"));
    addItem(file, QStringLiteral("SakujoSentMessageFolderMenuTitle"));
    file->addSeparator();
    // PreferencesRole lets Qt move this item into the application menu on macOS; on other
    // platforms it stays in File.
    addItem(file, QStringLiteral("KihonSetteiMenuTitle"), QStringLiteral("Ctrl+,"))
        ->setMenuRole(QAction::PreferencesRole);
    addItem(file, QStringLiteral("KetaSoroeSetteiMenuTitle"));
    // Communication settings: the panel that edits a file, the window that manages the files.
    addItem(file, QStringLiteral("KankyouTsuushinSetteiMenuTitle"));
    addItem(file, QStringLiteral("FileTsuShinSetteiKanriMenuTitle"));
    // Forum and board lists: the forum list window and the all-board list download.
    addItem(file, QStringLiteral("ForumListMenuTitle"));
    addItem(file, QStringLiteral("AllBoardListDownloadMenuTitle"));
    file->addSeparator();
    // QuitRole likewise lets Qt place Quit in the application menu on macOS.
    addItem(file, QStringLiteral("QuitMenuTitle"), QStringLiteral("Ctrl+Q"))->setMenuRole(QAction::QuitRole);
}

// The message editors' aids; the text fields' own editing keys stay theirs.
void TavrelMenus::addHensyuuMenu(QMenuBar* bar)
{
    QMenu* hensyuu = addMenu(bar, QStringLiteral("HensyuuMenuTitle"));
    // The items go through addItem, so they are recorded and can be found by key like the other
    // menus' items.
    addItem(hensyuu, QStringLiteral("HensyuuInyoutoshitePasteMenuTitle"), QStringLiteral("Ctrl+Shift+V"));
    QMenu* tags = addSubmenu(hensyuu, QStringLiteral("HensyuuTagPasteMenuTitle"));
    // Each tag key is turned into a QString in the loop; none of these items has a shortcut.
    for (const char16_t* key :
         {u"HensyuuTagPasteAnchorMenuTitle", u"HensyuuTagPasteBoldMenuTitle",
          u"HensyuuTagPasteItalicMenuTitle", u"HensyuuTagPasteFontMenuTitle",
          u"HensyuuTagPasteImageMenuTitle", u"HensyuuTagPasteSubscriptMenuTitle",
          u"HensyuuTagPasteSuperscriptMenuTitle", u"HensyuuTagPasteUnderlineMenuTitle",
          u"HensyuuTagPasteStrikeThroughMenuTitle", u"HensyuuTagPasteTeletypeMenuTitle"})
        addItem(tags, QString::fromUtf16(key));
    addItem(hensyuu, QStringLiteral("HensyuKetasoroeKetasoroeJikkouMenuTitle"),
            QStringLiteral("Ctrl+Shift+L"));
    hensyuu->addSeparator();
    addItem(hensyuu, QStringLiteral("MessageEditorPreviewMenuTitle"), QStringLiteral("Ctrl+Shift+P"));
    hensyuu->addSeparator();
    addItem(hensyuu, QStringLiteral("SyomeiSetteiMenuTitle"));
    addItem(hensyuu, QStringLiteral("MessageTemplateMenuTitle"));
    // Copying fields of the selected message.
    hensyuu->addSeparator();
    QMenu* copies = addSubmenu(hensyuu, QStringLiteral("HensyuuBubunCopyMenuTitle"));
    // The seven copy items are added in the order listed, with no shortcuts.
    for (const char16_t* key :
         {u"HensyuuBubunCopyMessageTitleMenuTitle", u"HensyuuBubunCopyMessageNumberMenuTitle",
          u"HensyuuBubunCopyMessageNameMenuTitle", u"HensyuuBubunCopyMessageEMailMenuTitle",
          u"HensyuuBubunCopyMessageURLMenuTitle", u"HensyuuBubunCopyMessageBoardNameMenuTitle",
          u"HensyuuBubunCopyMessageForumNameMenuTitle"})
        addItem(copies, QString::fromUtf16(key));
}

void TavrelMenus::addSousaMenu(QMenuBar* bar)
{
    QMenu* sousa = addMenu(bar, QStringLiteral("SousaMenuTitle"));
    // The Window menu makes a second action with this same key but no shortcut. Because this one
    // is appended to m_actions first, action() returns this one.
    addItem(sousa, QStringLiteral("SousaAccsessDodOvozaMenuTitle"), QStringLiteral("Ctrl+K"));
    addItem(sousa, QStringLiteral("SousaLogCutMenuTitle"));
    addItem(sousa, QStringLiteral("TimedJunkaiMenuTitle"));
    sousa->addSeparator();
    addItem(sousa, QStringLiteral("SousaReadMidokuMenuTitle"), QStringLiteral("Ctrl+R"));
    addItem(sousa, QStringLiteral("SousaCommentMotoMesMoveMenuTitle"), QStringLiteral("Ctrl+U"));
    addItem(sousa, QStringLiteral("GoBackMenuTitle"), QStringLiteral("Ctrl+["));
    // Leaving the program with the selected message; TavrelLite has no address book.
    sousa->addSeparator();
    addItem(sousa, QStringLiteral("SousaOpenThisMessageURLByBrowserMenuTitle"));
    addItem(sousa, QStringLiteral("SousaSendMailToHasshinsyaMenuTitle"));
    // In TavrelLite this item is never created, so action() returns nullptr for its key.
    if (!isLiteVariant())
        addItem(sousa, QStringLiteral("SousaAddAddressBookMenuTitle"));
    sousa->addSeparator();
    // A submenu is recorded in m_menus like a top-level menu, so it is also among the menus
    // validated when they open.
    QMenu* maintenance = addSubmenu(sousa, QStringLiteral("BoardMaintenanceMenuTitle"));
    addItem(maintenance, QStringLiteral("DeleteKaigishitsuNameMenuTitle"));
    addItem(maintenance, QStringLiteral("RefindMessengerNameMenuTitle"));
}

void TavrelMenus::addMesAttrMenu(QMenuBar* bar)
{
    QMenu* marks = addMenu(bar, QStringLiteral("MesAttrMenuTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuKidokuThisMesTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuKidokuThisBoardTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuKidokuAllBoardTitle"));
    marks->addSeparator();
    addItem(marks, QStringLiteral("SousaMesAttrMenuMidokuThisMesTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuMidokuThisBoardTitle"));
    marks->addSeparator();
    addItem(marks, QStringLiteral("SousaMesAttrMenuLockThisMesTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuDeleteThisMesTitle"));
    addItem(marks, QStringLiteral("SousaMesAttrMenuKaijoThisMesTitle"));
}

// How the message list is shown.
void TavrelMenus::addViewMenu(QMenuBar* bar)
{
    QMenu* view = addMenu(bar, QStringLiteral("ViewMenuTitle"));
    // The only checkable item in the bar; nothing here sets its state or ties it to the view.
    addItem(view, QStringLiteral("HatsugenColumnsViewMenuTitle"))->setCheckable(true);
    addItem(view, QStringLiteral("ExpandAllThreadsMenuTitle"));
    addItem(view, QStringLiteral("CollapseAllThreadsMenuTitle"));
}

// Find, the list of all hits, the memo window and the source view.
void TavrelMenus::addFindMenu(QMenuBar* bar)
{
    QMenu* find = addMenu(bar, QStringLiteral("FindMenuTitle"));
    addItem(find, QStringLiteral("FindPanelMenuTitle"), QStringLiteral("Ctrl+F"));
    // setShortcuts replaces the single shortcut that addItem set with a list whose first entry is
    // the same key, and adds F3.
    addItem(find, QStringLiteral("FindNextMenuTitle"), QStringLiteral("Ctrl+G"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+G")), QKeySequence(QStringLiteral("F3"))});
    // The same replacement applies here, with Shift+F3 as the second shortcut.
    addItem(find, QStringLiteral("FindPrevMenuTitle"), QStringLiteral("Ctrl+Shift+G"))
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+Shift+G")), QKeySequence(QStringLiteral("Shift+F3"))});
    addItem(find, QStringLiteral("FindAllMenuTitle"), QStringLiteral("Ctrl+Shift+F"));
    find->addSeparator();
    addItem(find, QStringLiteral("MemoWindowMenuTitle"), QStringLiteral("Ctrl+M"));
    addItem(find, QStringLiteral("SourceViewMenuTitle"), QStringLiteral("Ctrl+Alt+U"));
}

// Linux has no dock: its one item lives in the Window menu.
void TavrelMenus::addWindowMenu(QMenuBar* bar)
{
    QMenu* window = addMenu(bar, QStringLiteral("WindowMenuTitle"));
    // Made without addItem and given no shortcut; it shares the Sousa item's key, title and
    // objectName, and is appended to m_actions after it.
    QAction* patrol = window->addAction(windowText(u"SousaAccsessDodOvozaMenuTitle"));
    patrol->setObjectName(QStringLiteral("SousaAccsessDodOvozaMenuTitle"));
    patrol->setProperty("dockMenuItem", true);
    m_actions.append(patrol);
    // TavrelLite again leaves out the address-book item.
    if (!isLiteVariant())
        addItem(window, QStringLiteral("WindowAddressBookMenuTitle"));
}

void TavrelMenus::addHelpMenu(QMenuBar* bar)
{
    QMenu* help = addMenu(bar, QStringLiteral("HelpMenuTitle"));
    // AboutRole likewise lets Qt move About into the application menu on macOS.
    addItem(help, QStringLiteral("AboutMenuTitle"))->setMenuRole(QAction::AboutRole);
}

QAction* TavrelMenus::action(const QString& titleKey) const
{
    // Items are searched in creation order, so when two items share a key, the first one made is
    // returned.
    for (QAction* item : m_actions) {
        if (item->objectName() == titleKey)
            return item;
    }
    return nullptr;
}

QMenu* TavrelMenus::addMenu(QMenuBar* bar, const QString& titleKey)
{
    // The menu bar owns the menu it creates; m_menus keeps only a pointer to it.
    QMenu* menu = bar->addMenu(windowText(titleKey));
    menu->setObjectName(titleKey);
    m_menus.append(menu);
    return menu;
}

QMenu* TavrelMenus::addSubmenu(QMenu* parentMenu, const QString& titleKey)
{
    // The parent menu owns the submenu it creates.
    QMenu* menu = parentMenu->addMenu(windowText(titleKey));
    menu->setObjectName(titleKey);
    m_menus.append(menu);
    return menu;
}

QAction* TavrelMenus::addItem(QMenu* menu, const QString& titleKey, const QString& shortcut)
{
    // The menu owns the new action; m_actions keeps only a pointer to it.
    QAction* item = menu->addAction(windowText(titleKey));
    item->setObjectName(titleKey);
    // An empty shortcut string leaves the item with no key sequence at all.
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    m_actions.append(item);
    return item;
}

} // namespace tavrel
