/*
 * Presents the editor's forum top rows as a three-column table, reading them live from
 * CommunicationSettingsEditor on every call instead of keeping a copy. Only the tick column
 * carries more than text. It can be changed only while setTicksEditable(true) is in force, and
 * flags and setData apply that same check. After the editor's array changes, reload must be called
 * so that views pick up the new row count.
 */
#include "ui/settings/ForumTopTableModel.h"

#include "app/settings/CommunicationSettingsEditor.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

ForumTopTableModel::ForumTopTableModel(CommunicationSettingsEditor& editor, QObject* parent)
    : QAbstractTableModel(parent)
    , m_editor(editor)
{}

int ForumTopTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_editor.forumTopDataArray().size());
}

int ForumTopTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ForumTopTableModel::data(const QModelIndex& index, int role) const
{
    // rowCount() is read live, so a stale index past the current end gives no data instead of
    // reading out of range.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ForumTopEntry& row = m_editor.forumTopDataArray().at(index.row());
    // The tick column answers only the check state role; its display text stays empty.
    if (index.column() == CheckColumn && role == Qt::CheckStateRole)
        return row.isDownloadCheck ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() == NameColumn)
        return row.forumName;
    if (index.column() == URLColumn)
        return row.forumTopURL;
    return {};
}

QVariant ForumTopTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CheckColumn:
        return uiText(u"TsuushinSetteiForumTopCheckColumn");
    case NameColumn:
        return uiText(u"TsuushinSetteiForumTopNameColumn");
    case URLColumn:
        return uiText(u"TsuushinSetteiForumTopURLColumn");
    default:
        return {};
    }
}

Qt::ItemFlags ForumTopTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CheckColumn && m_ticksEditable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ForumTopTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole || !m_ticksEditable ||
        index.row() >= rowCount())
        return false;
    // Writes straight into the editor's row. Any value other than Qt::Checked, including a partial
    // check, clears the tick.
    m_editor.forumTopDataArray()[index.row()].isDownloadCheck = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void ForumTopTableModel::reload()
{
    // Nothing is cached here, so an empty reset is enough to make views requery every row.
    beginResetModel();
    endResetModel();
}

} // namespace tavrel
