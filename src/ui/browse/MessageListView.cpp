#include "ui/browse/MessageListView.h"

#include "app/browse/MessageListModel.h"
#include "app/browse/MessageThreadModel.h"
#include "ui/browse/BrowserContextMenus.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>

namespace tavrel {

namespace {

bool hasNextSibling(const QModelIndex& index)
{
    return index.row() + 1 < index.model()->rowCount(index.parent());
}

} // namespace

MessageListView::MessageListView(QWidget* parent)
    : QTreeView(parent)
{
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(false);
    setIndentation(14);
    // Clicking a column header sorts nothing: the order is the order pop-up's.
    header()->setSectionsClickable(false);
}

void MessageListView::showModels(MessageListModel* list, MessageThreadModel* thread)
{
    QItemSelectionModel* old = selectionModel();
    m_list = list;
    m_thread = thread;
    if (thread)
        setModel(thread);
    else
        setModel(list);
    // A selection model set by setModel belongs to the view that made it.
    if (old && old != selectionModel())
        old->deleteLater();
    if (thread)
        expandAll();
    setHeaderHidden(!thread);
    setRootIsDecorated(thread && thread->hasThreads());
    setItemsExpandable(thread != nullptr);
    setTreePosition(thread ? MessageThreadModel::TitleColumn : 0);
    header()->setStretchLastSection(!thread);
}

void MessageListView::reset()
{
    QTreeView::reset();
    // The arrows' column is there only when some message has comments.
    setRootIsDecorated(m_thread && m_thread->hasThreads());
    if (m_thread)
        expandAll();
}

QModelIndex MessageListView::indexForRow(int row) const
{
    if (m_thread)
        return m_thread->indexForRow(row);
    return m_list ? m_list->index(row, 0) : QModelIndex();
}

int MessageListView::rowForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return -1;
    return m_thread ? m_thread->rowForIndex(index) : index.row();
}

QMenu* MessageListView::makeContextMenu(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (index.isValid() && !selectionModel()->isRowSelected(index.row(), index.parent()))
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit contextMenuAboutToShow();
    auto* menu = new QMenu(this);
    BrowserContextMenus::fill(*menu, m_contextActions);
    return menu;
}

void MessageListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu(event->pos());
    if (!menu->isEmpty())
        menu->exec(event->globalPos());
    delete menu;
}

void MessageListView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The style draws the row's background and the expand arrows; the lines come on top.
    QTreeView::drawBranches(painter, rect, index);
    if (!m_thread || !index.isValid())
        return;
    const int step = indentation();
    const QModelIndex item = index.siblingAtColumn(0);
    int depth = 0;
    for (QModelIndex parent = item.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    if (step <= 0 || depth == 0)
        return;
    // Column c of the branch area holds the arrow of the rows at depth c; a comment's line
    // leaves from below its message's arrow, one column to the left of its own.
    const auto centre = [&](int column) { return rect.right() + 1 - (depth - column) * step - step / 2; };
    const int middle = rect.center().y();
    const bool hasChildren = model()->hasChildren(item);
    const int arrowHalf = qMin(step, rect.height()) / 3;

    painter->save();
    QColor colour = palette().color(QPalette::Text);
    colour.setAlphaF(0.35f);
    painter->setPen(QPen(colour, 1));
    const int x = centre(depth - 1);
    painter->drawLine(x, rect.top(), x, hasNextSibling(item) ? rect.bottom() : middle);
    painter->drawLine(x, middle, hasChildren ? centre(depth) - arrowHalf : rect.right(), middle);
    // Messages above with later comments still to come carry their lines past this row.
    int column = depth - 2;
    for (QModelIndex ancestor = item.parent(); ancestor.parent().isValid() && column >= 0;
         ancestor = ancestor.parent(), --column) {
        if (hasNextSibling(ancestor))
            painter->drawLine(centre(column), rect.top(), centre(column), rect.bottom());
    }
    painter->restore();
}

} // namespace tavrel
