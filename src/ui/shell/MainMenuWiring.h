#pragma once

// Wires the main menus: each item to its command, the message list's and the text view's
// context menus, and the validation that enables each item as the windows and the
// selection allow, each time a menu opens and after each command.

#include "ui/common/MenuValidation.h"
#include "ui/shell/MainMenuCommands.h"

#include <QObject>

#include <functional>

class QAction;

namespace tavrel {

class BoardBrowser;
class BrowserViewBinder;
class ExportActions;
class MessageListModel;
class TavrelMenus;
class TavrelWindow;
class WindowGroups;

class MainMenuWiring : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        TavrelMenus& menus;
        TavrelWindow& mainWindow;
        BrowserViewBinder& binder;
        const ExportActions& exports;
        const BoardBrowser& browser;
        const MessageListModel& list;
        // The window groups; null until the start has found the data folder.
        std::function<const WindowGroups*()> groups;
    };

    explicit MainMenuWiring(const Setup& setup, QObject* parent = nullptr);

    // Connects each item to its command; every menu is validated as it opens.
    void connectCommands(const MainMenuCommands::Table& commands);
    // The context menus of the message list and the text view, and the columns view item.
    void connectContextMenus();

    // What the windows and the selection tell the menus now.
    MenuContext menuContext() const;
    bool validateMenuItem(const QAction* item) const;
    void validateMenus();

protected:
    // The windows it filters are shown or hidden: the menus are validated again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Setup m_with;
};

} // namespace tavrel
