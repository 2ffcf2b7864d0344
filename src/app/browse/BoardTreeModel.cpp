/*
 * Presents the forum nodes and their boards to Qt views as a two-level, one-column
 * QAbstractItemModel, and keeps a flat row list in step with that tree. setKaigishitsuArray takes
 * ownership of the forum nodes and, inside a model reset, rebuilds m_rows, m_topIndex and
 * m_flatRow. Every flat-row lookup and parent() reads those caches, so they describe the tree only
 * as it was at the last rebuild. Each QModelIndex carries its KaigishitsuItem as its internal
 * pointer, and itemOf reads it back. data() serves the display text, the bold flag and the unread
 * colour.
 */
#include "BoardTreeModel.h"

namespace tavrel {

BoardTreeModel::BoardTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{}

BoardTreeModel::~BoardTreeModel() = default;

void BoardTreeModel::setKaigishitsuArray(KaigishitsuArray array)
{
    // The reset begins before the move, because the move destroys the old items that views may
    // still hold as internal pointers.
    beginResetModel();
    m_kaigishitsuArray = std::move(array);
    // The caches are rebuilt before endResetModel, so views that query right after the reset
    // already see the new flat rows.
    rebuildRows();
    endResetModel();
}

void BoardTreeModel::setUnreadTitleColor(const UnreadTitleColor& color)
{
    m_unreadTitleColor = color;
    // Only the colour role changes and the structure stays the same, so dataChanged signals are
    // enough and no reset is needed.
    reloadData();
}

void BoardTreeModel::reloadData()
{
    // Each forum gets one signal for its own row and one for the whole range of its children; a
    // forum with no boards skips the second, since index(-1) would be invalid.
    for (size_t i = 0; i < m_kaigishitsuArray.size(); ++i) {
        const KaigishitsuItem& forum = *m_kaigishitsuArray[i];
        const QModelIndex top = index(int(i), 0);
        emit dataChanged(top, top);
        if (forum.numberOfChildren() > 0)
            emit dataChanged(index(0, 0, top), index(forum.numberOfChildren() - 1, 0, top));
    }
}

void BoardTreeModel::rebuildRows()
{
    // Each forum is followed at once by its boards. For example, forum A with boards a0 and a1,
    // then forum B with b0, gives m_rows = [A, a0, a1, B, b0], m_flatRow A=0, a0=1, a1=2, B=3,
    // b0=4, and m_topIndex A=0, B=1.
    m_rows.clear();
    m_topIndex.clear();
    m_flatRow.clear();
    for (const auto& forum : m_kaigishitsuArray) {
        // The hash size before the insert is the forum's position among the top-level nodes.
        m_topIndex.insert(forum.get(), int(m_topIndex.size()));
        m_flatRow.insert(forum.get(), int(m_rows.size()));
        m_rows.push_back(forum.get());
        for (int i = 0; i < forum->numberOfChildren(); ++i) {
            m_flatRow.insert(forum->childAtIndex(i), int(m_rows.size()));
            m_rows.push_back(forum->childAtIndex(i));
        }
    }
}

KaigishitsuItem* BoardTreeModel::itemAtRow(int row) const
{
    // Checking against flatRowCount covers both negative rows and rows past the end.
    if (row < 0 || row >= flatRowCount())
        return nullptr;
    return m_rows[size_t(row)];
}

KaigishitsuItem* BoardTreeModel::boardAtRow(int row) const
{
    KaigishitsuItem* item = itemAtRow(row);
    return item && !item->isFirstLevel() ? item : nullptr;
}

int BoardTreeModel::topRowOf(const KaigishitsuItem* forum) const
{
    // Boards are never put in m_topIndex, so a board pointer also gives -1.
    return m_topIndex.value(forum, -1);
}

int BoardTreeModel::rowForItem(const KaigishitsuItem* item) const
{
    return m_flatRow.value(item, -1);
}

int BoardTreeModel::rowForFullPath(const QString& fullPath) const
{
    // This is a linear scan that skips forum rows; when two boards share a path, the one in the
    // lower row wins.
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (!m_rows[row]->isFirstLevel() && m_rows[row]->fullPath() == fullPath)
            return int(row);
    }
    return -1;
}

QModelIndex BoardTreeModel::indexForRow(int row) const
{
    KaigishitsuItem* item = itemAtRow(row);
    if (!item)
        return {};
    // A node without a parent is a forum node and sits at the top level.
    if (!item->parent())
        return index(topRowOf(item), 0);
    // A board's flat row is its forum's flat row plus one plus its place among the children.
    const int forumRow = rowForItem(item->parent());
    // With the rows above, b0 at row 4 has forum B at row 3, so its child row is 4 - 3 - 1 = 0.
    // This relies on rebuildRows putting each forum's boards directly after it.
    return createIndex(row - forumRow - 1, 0, item);
}

int BoardTreeModel::rowForIndex(const QModelIndex& index) const
{
    return rowForItem(itemOf(index));
}

KaigishitsuItem* BoardTreeModel::itemOf(const QModelIndex& index) const
{
    // An invalid index, or one from another model, gives nullptr, so a foreign internal pointer is
    // never cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<KaigishitsuItem*>(index.internalPointer());
}

QModelIndex BoardTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        if (row >= int(m_kaigishitsuArray.size()))
            return {};
        // Top-level rows index m_kaigishitsuArray directly.
        return createIndex(row, 0, m_kaigishitsuArray[size_t(row)].get());
    }
    const KaigishitsuItem* forum = itemOf(parent);
    KaigishitsuItem* child = forum ? forum->childAtIndex(row) : nullptr;
    // When there is no child item at that row, the index is invalid.
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex BoardTreeModel::parent(const QModelIndex& child) const
{
    const KaigishitsuItem* item = itemOf(child);
    // Forum nodes have no parent, so their parent is the invalid root index.
    if (!item || !item->parent())
        return {};
    const int top = topRowOf(item->parent());
    // A negative top row means the parent is not a forum node of this tree.
    return top < 0 ? QModelIndex() : createIndex(top, 0, item->parent());
}

int BoardTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_kaigishitsuArray.size());
    // Only column 0 has children.
    if (parent.column() != 0)
        return 0;
    const KaigishitsuItem* item = itemOf(parent);
    return item ? item->numberOfChildren() : 0;
}

int BoardTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool BoardTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return !m_kaigishitsuArray.empty();
    const KaigishitsuItem* item = itemOf(parent);
    // Any forum node reports children, even one with no boards; boards never do.
    return item && item->isFirstLevel();
}

QVariant BoardTreeModel::data(const QModelIndex& index, int role) const
{
    const KaigishitsuItem* item = itemOf(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->isFirstLevel() ? item->forumName() : item->boardName();
    case IsBoldRole:
        return item->isMidokuAri();
    case UnreadTitleColorRole:
        // When the colour is not to be used, no value is returned, so the view keeps its normal
        // colour.
        if (m_unreadTitleColor.enabled && item->isMidokuAri())
            return QVariant::fromValue(m_unreadTitleColor.color);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags BoardTreeModel::flags(const QModelIndex& index) const
{
    const KaigishitsuItem* item = itemOf(index);
    if (!item)
        return Qt::NoItemFlags;
    // Forum nodes cannot be selected; no cell is editable.
    return item->isFirstLevel() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace tavrel
