/*
 * Shows ForumListDownload's forum list array as a three-column Qt table: a download tick, the go
 * command and the forum name. Rows are read from forumListArray() on every call, and ticks go back
 * through setDownloadCheck, so the model holds no copy of the list. Whenever the array is rebuilt
 * or reordered, reload must be called. TVLGetForumList does this on forumListChanged.
 */
#include "ui/lists/ForumListTableModel.h"

#include "app/lists/ForumListDownload.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

ForumListTableModel::ForumListTableModel(ForumListDownload& download, QObject* parent)
    : QAbstractTableModel(parent)
    , m_download(download)
{}

int ForumListTableModel::rowCount(const QModelIndex& parent) const
{
    // Zero rows under any valid parent keeps the table flat. An empty forum list gives an empty
    // table.
    return parent.isValid() ? 0 : int(m_download.forumListArray().size());
}

int ForumListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ForumListTableModel::data(const QModelIndex& index, int role) const
{
    // Guards against indexes left over from before the array shrank and reload ran.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ForumListEntry& row = m_download.forumListArray().at(index.row());
    if (index.column() == CheckColumn && role == Qt::CheckStateRole)
        return row.downloadCheckBox ? Qt::Checked : Qt::Unchecked;
    // Beyond the tick, only the display and tooltip roles carry text. The tick column matches
    // neither text column below, so it shows a bare checkbox.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() == GoCommandColumn)
        return row.goCommand;
    if (index.column() == NameColumn)
        return row.forumName;
    return {};
}

QVariant ForumListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CheckColumn:
        return uiText(u"ForumListCheckColumn");
    case GoCommandColumn:
        return uiText(u"ForumListGoCommandColumn");
    case NameColumn:
        return uiText(u"ForumListForumNameColumn");
    default:
        // Sections past NameColumn have no header text.
        return {};
    }
}

Qt::ItemFlags ForumListTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ForumListTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole ||
        index.row() >= rowCount())
        return false;
    // The row number is handed to ForumListDownload as it stands, so it must match
    // forumListArray's current order. Any value other than Qt::Checked counts as unticked.
    m_download.setDownloadCheck(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// The rows live in ForumListDownload. The reset pair only makes views forget their indexes and
// re-read the table.
void ForumListTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace tavrel
