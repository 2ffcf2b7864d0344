#include "MessageThreadModel.h"

#include "app/browse/MessageTitleCell.h"
#include "store/DateText.h"
#include "text/IntegerValue.h"
#include "uitexts/UiTexts.h"

#include <QHash>

#include <algorithm>

namespace tavrel {

MessageThreadModel::MessageThreadModel(MessageListModel& list, QObject* parent)
    : QAbstractItemModel(parent)
    , m_list(list)
{
    const auto beginReset = [this] { beginResetModel(); };
    const auto endReset = [this] {
        rebuild();
        endResetModel();
    };
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, beginReset);
    connect(&list, &QAbstractItemModel::modelReset, this, endReset);
    // A new order moves rows between parents: the tree is built again.
    connect(&list, &QAbstractItemModel::layoutAboutToBeChanged, this, beginReset);
    connect(&list, &QAbstractItemModel::layoutChanged, this, endReset);
    connect(&list, &QAbstractItemModel::rowsAboutToBeInserted, this, beginReset);
    connect(&list, &QAbstractItemModel::rowsInserted, this, endReset);
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this, beginReset);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, endReset);
    connect(&list, &QAbstractItemModel::dataChanged, this, &MessageThreadModel::sourceDataChanged);
    rebuild();
}

void MessageThreadModel::rebuild()
{
    const int count = m_list.size();
    m_parent.assign(size_t(count), -1);
    m_place.assign(size_t(count), 0);
    m_depth.assign(size_t(count), 0);
    m_children.assign(size_t(count), {});
    m_topRows.clear();
    m_hasThreads = false;
    // The rows above the current one that may still take children, with their levels: each
    // one's level is above the one before it.
    std::vector<std::pair<int, int>> open;
    for (int row = 0; row < count; ++row) {
        const int level =
            std::clamp(integerValue(m_list.recordAt(row).indentLevel()), 0, MessageTitleCell::maxIndent);
        while (!open.empty() && open.back().second >= level)
            open.pop_back();
        std::vector<int>& siblings = open.empty() ? m_topRows : m_children[size_t(open.back().first)];
        if (!open.empty()) {
            m_hasThreads = true;
            m_parent[size_t(row)] = open.back().first;
            m_depth[size_t(row)] = m_depth[size_t(open.back().first)] + 1;
        }
        m_place[size_t(row)] = int(siblings.size());
        siblings.push_back(row);
        open.emplace_back(row, level);
    }
}

const std::vector<int>& MessageThreadModel::childrenOf(int row) const
{
    return row < 0 ? m_topRows : m_children[size_t(row)];
}

int MessageThreadModel::rowForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return int(index.internalId());
}

QModelIndex MessageThreadModel::indexForRow(int row, int column) const
{
    if (row < 0 || row >= int(m_parent.size()) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(m_place[size_t(row)], column, quintptr(row));
}

int MessageThreadModel::depthOfRow(int row) const
{
    return row < 0 || row >= int(m_depth.size()) ? -1 : m_depth[size_t(row)];
}

QString MessageThreadModel::shortDate(const QString& dateText)
{
    const std::optional<QDateTime> moment = parseDateText(dateText);
    return moment ? moment->toString(QStringLiteral("yyyy/MM/dd HH:mm")) : dateText;
}

QModelIndex MessageThreadModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.model() != this))
        return {};
    const std::vector<int>& siblings = childrenOf(parent.isValid() ? rowForIndex(parent) : -1);
    if (row < 0 || row >= int(siblings.size()))
        return {};
    return createIndex(row, column, quintptr(siblings[size_t(row)]));
}

QModelIndex MessageThreadModel::parent(const QModelIndex& child) const
{
    const int row = rowForIndex(child);
    if (row < 0 || row >= int(m_parent.size()))
        return {};
    return indexForRow(m_parent[size_t(row)]);
}

int MessageThreadModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_topRows.size());
    if (parent.column() != 0)
        return 0;
    const int row = rowForIndex(parent);
    return row < 0 || row >= int(m_children.size()) ? 0 : int(m_children[size_t(row)].size());
}

int MessageThreadModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool MessageThreadModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant MessageThreadModel::data(const QModelIndex& index, int role) const
{
    const int row = rowForIndex(index);
    if (row < 0 || row >= m_list.size())
        return {};
    const MessageRecord& record = m_list.recordAt(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NumberColumn:
            return m_list.shownNumber(row);
        case TitleColumn:
            return QString(record.title() + MessageTitleCell::suffix(record));
        case NameColumn:
            return record.name();
        case DateColumn:
            return shortDate(record.date());
        default:
            return {};
        }
    case Qt::ToolTipRole:
        if (index.column() == TitleColumn || index.column() == NameColumn)
            return data(index, Qt::DisplayRole);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == NumberColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case IsBoldRole:
    case UnreadTitleColorRole:
        return m_list.data(m_list.index(row, 0), role);
    default:
        return {};
    }
}

QVariant MessageThreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return uiText(u"HatsugenColumnNumber");
    case TitleColumn:
        return uiText(u"HatsugenColumnTitle");
    case NameColumn:
        return uiText(u"HatsugenColumnName");
    case DateColumn:
        return uiText(u"HatsugenColumnDate");
    default:
        return {};
    }
}

Qt::ItemFlags MessageThreadModel::flags(const QModelIndex& index) const
{
    return rowForIndex(index) < 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void MessageThreadModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const int last = std::min(bottomRight.row(), int(m_parent.size()) - 1);
    // Changed rows are redrawn in runs of siblings: the places of one parent's changed children.
    QHash<int, std::pair<int, int>> runs;
    for (int row = std::max(topLeft.row(), 0); row <= last; ++row) {
        const int parentRow = m_parent[size_t(row)];
        const int place = m_place[size_t(row)];
        auto it = runs.find(parentRow);
        if (it == runs.end())
            runs.insert(parentRow, {place, place});
        else
            *it = {std::min(it->first, place), std::max(it->second, place)};
    }
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        const std::vector<int>& siblings = childrenOf(it.key());
        emit dataChanged(indexForRow(siblings[size_t(it->first)], 0),
                         indexForRow(siblings[size_t(it->second)], ColumnCount - 1));
    }
}

} // namespace tavrel
