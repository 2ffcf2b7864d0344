#pragma once

// The context menus of the message list and the message text: the menu bar's own items that
// apply to the selected message, so they follow the same enabling rules and shortcuts. Items
// the menus do not have (a command not built yet) are left out.

#include <QList>

class QAction;
class QMenu;

namespace tavrel {

class TavrelMenus;

class BrowserContextMenus
{
public:
    // The commands, in order; nullptr stands for a separator.
    static QList<QAction*> messageListActions(const TavrelMenus& menus);
    static QList<QAction*> messageTextActions(const TavrelMenus& menus);
    // Adds `actions` to `menu`, nullptr as a separator: never two in a row, none at the ends.
    static void fill(QMenu& menu, const QList<QAction*>& actions);
};

} // namespace tavrel
