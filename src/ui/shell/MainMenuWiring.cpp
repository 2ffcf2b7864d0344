/*
 * Binds each menu action to the command whose key is the action's object name, and keeps every
 * action's enabled state current. validateMenus builds one MenuContext and applies it to all
 * actions; it runs after each command, whenever a menu or one of the two context menus is about to
 * show, and after a filtered window shows or hides. menuContext gathers the address book state,
 * the window groups' share once they exist, the selected record, whether a secondary window is
 * active and the columns view setting.
 */
#include "ui/shell/MainMenuWiring.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/MessageListModel.h"
#include "ui/browse/BrowserContextMenus.h"
#include "ui/browse/BrowserViewBinder.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/export/ExportActions.h"
#include "ui/shell/WindowGroups.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace tavrel {

MainMenuWiring::MainMenuWiring(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_with(setup)
{}

void MainMenuWiring::connectCommands(const MainMenuCommands::Table& commands)
{
    for (QAction* item : m_with.menus.actions()) {
        // An object name with no entry gives an empty std::function, so that action stays
        // unconnected here.
        const auto command = commands.value(item->objectName());
        if (command) {
            // The command is copied into the lambda, so the table passed in need not outlive the
            // connections.
            connect(item, &QAction::triggered, this, [this, command] {
                command();
                // Runs after the command because it may change the selection or the windows that
                // the enabled states depend on.
                validateMenus();
            });
        }
    }
    for (QMenu* menu : m_with.menus.menus())
        connect(menu, &QMenu::aboutToShow, this, &MainMenuWiring::validateMenus);
}

void MainMenuWiring::connectContextMenus()
{
    // The item's check mark is taken from the binder once, at wiring time.
    m_with.menus.action(QStringLiteral("HatsugenColumnsViewMenuTitle"))
        ->setChecked(m_with.binder.columnsView());
    MessageListView* list = m_with.mainWindow.hatsugenTitleTable();
    MessageTextView* text = m_with.mainWindow.hatsugenNaiyouTextView();
    list->setContextActions(BrowserContextMenus::messageListActions(m_with.menus));
    text->setContextActions(BrowserContextMenus::messageTextActions(m_with.menus));
    connect(list, &MessageListView::contextMenuAboutToShow, this, &MainMenuWiring::validateMenus);
    connect(text, &MessageTextView::contextMenuAboutToShow, this, &MainMenuWiring::validateMenus);
}

MenuContext MainMenuWiring::menuContext() const
{
    MenuContext context;
    context.addressBookAvailable = m_with.exports.isAddressBookAvailable();
    // Before the data folder is found the groups are null and their part of the context keeps its
    // defaults.
    if (const WindowGroups* groups = m_with.groups())
        groups->fillMenuContext(context);
    const int row = m_with.browser.selectedMessageRow();
    // A row of -1 (no selection) or past the list's end leaves selectedRecord unset.
    if (row >= 0 && row < m_with.list.size())
        context.selectedRecord = &m_with.list.recordAt(row);
    const QWidget* key = QApplication::activeWindow();
    // With no active window (the application in the background) this is false.
    context.secondaryWindowIsKey = key && key != &m_with.mainWindow;
    context.messageListInColumns = m_with.binder.columnsView();
    return context;
}

bool MainMenuWiring::validateMenuItem(const QAction* item) const
{
    return MenuValidation::validateMenuItem(item->objectName(), menuContext());
}

void MainMenuWiring::validateMenus()
{
    const MenuContext context = menuContext();
    for (QAction* item : m_with.menus.actions())
        item->setEnabled(MenuValidation::validateMenuItem(item->objectName(), context));
}

bool MainMenuWiring::eventFilter(QObject* watched, QEvent* event)
{
    // Queued so validation runs after the show or hide event has been handled, not while it is
    // being delivered.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &MainMenuWiring::validateMenus, Qt::QueuedConnection);
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace tavrel
