#pragma once

// The menu bar of the main window. Each item's title key is its QAction's objectName, so
// items are told apart by key (MenuValidation) whatever the language. The menus hold only
// the commands whose work exists; the controller connects them. TavrelLite's menus have no
// address-book items.

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace tavrel {

class TavrelMenus : public QObject
{
    Q_OBJECT

public:
    // Fills `menuBar`.
    explicit TavrelMenus(QMenuBar* menuBar, QObject* parent = nullptr);

    // The item with this title key; nullptr when the menus have none.
    QAction* action(const QString& titleKey) const;
    const QList<QAction*>& actions() const { return m_actions; }
    // Menus whose items are validated each time they open.
    const QList<QMenu*>& menus() const { return m_menus; }

private:
    // One function per menu of the bar, in the bar's order.
    // Writing, opening and saving messages, exports, deletion, the settings panels, Quit.
    void addFileMenu(QMenuBar* bar);
    // The message editors' aids and the copies of the selected message's fields.
    void addHensyuuMenu(QMenuBar* bar);
    // Patrol, log cutting, reading, leaving the program with a message, board maintenance.
    void addSousaMenu(QMenuBar* bar);
    // The read, unread, lock and deletion marks of messages.
    void addMesAttrMenu(QMenuBar* bar);
    void addViewMenu(QMenuBar* bar);
    void addFindMenu(QMenuBar* bar);
    void addWindowMenu(QMenuBar* bar);
    void addHelpMenu(QMenuBar* bar);

    QMenu* addMenu(QMenuBar* bar, const QString& titleKey);
    QMenu* addSubmenu(QMenu* menu, const QString& titleKey);
    QAction* addItem(QMenu* menu, const QString& titleKey, const QString& shortcut = QString());

    QList<QAction*> m_actions;
    QList<QMenu*> m_menus;
};

} // namespace tavrel
