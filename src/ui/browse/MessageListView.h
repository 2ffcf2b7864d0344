#pragma once

// The message list's view (`hatsugenTitleTable`). It shows either the one-column list
// (MessageListModel, one row per message, indented by spaces) or the columns with the comment
// tree (MessageThreadModel), with branch lines drawn from each comment to the message it
// comments on. Either way rows are spoken of as the flat rows of the message list.

#include <QList>
#include <QTreeView>

class QAction;
class QMenu;

namespace tavrel {

class MessageListModel;
class MessageThreadModel;

class MessageListView : public QTreeView
{
    Q_OBJECT

public:
    explicit MessageListView(QWidget* parent = nullptr);

    // Shows the one-column list, or the columns when `thread` is given. The view's selection
    // model is a new one afterwards.
    void showModels(MessageListModel* list, MessageThreadModel* thread);
    bool showsColumns() const { return m_thread != nullptr; }
    MessageThreadModel* threadModel() const { return m_thread; }

    // The view's index of a flat row of the message list (column 0), and back; invalid / -1
    // out of range.
    QModelIndex indexForRow(int row) const;
    int rowForIndex(const QModelIndex& index) const;

    // A new list: every thread open.
    void reset() override;

    // The commands of the context menu, in order; nullptr stands for a separator. A command
    // that the menus lack is left out.
    void setContextActions(const QList<QAction*>& actions) { m_contextActions = actions; }
    // The context menu for a click at `position` (viewport coordinates): a row that is not
    // selected becomes the selection first. The caller owns the menu.
    QMenu* makeContextMenu(const QPoint& position);

signals:
    // Before a context menu is shown: its items' states may need updating.
    void contextMenuAboutToShow();

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MessageListModel* m_list = nullptr;
    MessageThreadModel* m_thread = nullptr;
    QList<QAction*> m_contextActions;
};

} // namespace tavrel
