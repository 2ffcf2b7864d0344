/*
 * Builds the context-menu command lists for the message list and the message text from actions
 * TavrelMenus already owns, looked up by title key. Each entry is therefore the very QAction of
 * the menu bar. The key lists turn into action lists in which nullptr marks a separator, and fill
 * turns such a list into a QMenu, dropping separators that would be doubled or at an end.
 */
#include "ui/browse/BrowserContextMenus.h"

#include "ui/browse/TavrelMenus.h"

#include <QMenu>

#include <initializer_list>

namespace tavrel {

namespace {

// Title keys; an empty one is a separator.
QList<QAction*> actionsFor(const TavrelMenus& menus, std::initializer_list<const char16_t*> keys)
{
    QList<QAction*> actions;
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        // An empty key becomes a nullptr separator marker. A key for which menus has no action is
        // skipped silently, which can leave two markers side by side; fill collapses them.
        if (name.isEmpty()) {
            actions.append(nullptr);
        } else if (QAction* action = menus.action(name)) {
            actions.append(action);
        }
    }
    return actions;
}

} // namespace

QList<QAction*> BrowserContextMenus::messageListActions(const TavrelMenus& menus)
{
    return actionsFor(menus,
                      {u"FileNewCommentMenuTitle", u"FileNewMyDeskMessageMenuTitle",
                       u"SousaCommentMotoMesMoveMenuTitle", u"", u"SousaMesAttrMenuKidokuThisMesTitle",
                       u"SousaMesAttrMenuMidokuThisMesTitle", u"", u"SousaMesAttrMenuLockThisMesTitle",
                       u"SousaMesAttrMenuDeleteThisMesTitle", u"SousaMesAttrMenuKaijoThisMesTitle", u"",
                       u"HensyuuBubunCopyMessageURLMenuTitle", u"SousaOpenThisMessageURLByBrowserMenuTitle",
                       u"SousaSendMailToHasshinsyaMenuTitle", u"SousaAddAddressBookMenuTitle", u"",
                       u"MemoWindowMenuTitle"});
}

QList<QAction*> BrowserContextMenus::messageTextActions(const TavrelMenus& menus)
{
    return actionsFor(menus, {u"FileNewCommentMenuTitle", u"HensyuuBubunCopyMessageURLMenuTitle",
                              u"SousaOpenThisMessageURLByBrowserMenuTitle", u"", u"SousaReadMidokuMenuTitle",
                              u"SousaMesAttrMenuMidokuThisMesTitle", u"", u"MemoWindowMenuTitle"});
}

void BrowserContextMenus::fill(QMenu& menu, const QList<QAction*>& actions)
{
    bool separate = false;
    for (QAction* action : actions) {
        if (!action) {
            // A separator is only remembered when the menu already has items, so leading markers
            // vanish. Repeated markers just set the flag again. A trailing marker is never added
            // because no action follows it. Example: {A, null, null, B, null} gives A, one
            // separator, B.
            separate = !menu.isEmpty();
            continue;
        }
        if (separate)
            menu.addSeparator();
        separate = false;
        menu.addAction(action);
    }
}

} // namespace tavrel
