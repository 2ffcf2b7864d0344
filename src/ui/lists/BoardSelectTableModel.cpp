/*
 * Presents the candidate boards held by AllBoardCandidates as a two-column Qt table: a tick bound
 * to each candidate's selected flag and a name built by AllBoardCandidates::rowText. The model
 * keeps no rows of its own. Each call reads the candidates' rows() afresh, and setData writes the
 * tick straight back into them. After the candidates' rows are rebuilt, reload must be called so
 * views drop old indexes and ask for the row count again.
 */
#include "ui/lists/BoardSelectTableModel.h"

#include "app/lists/AllBoardCandidates.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

BoardSelectTableModel::BoardSelectTableModel(AllBoardCandidates& candidates, QObject* parent)
    : QAbstractTableModel(parent)
    , m_candidates(candidates)
{}

int BoardSelectTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has children, so any valid parent yields zero
    // rows.
    return parent.isValid() ? 0 : int(m_candidates.rows().size());
}

int BoardSelectTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BoardSelectTableModel::data(const QModelIndex& index, int role) const
{
    // Guards against out-of-date indexes, such as a view asking for row 5 after the candidates
    // shrank to 3 rows and before reload ran.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BoardCandidate& row = m_candidates.rows().at(index.row());
    if (index.column() == CheckColumn && role == Qt::CheckStateRole)
        return row.selected ? Qt::Checked : Qt::Unchecked;
    // The tooltip carries the same text, so a name cut off by the column width can still be read
    // in full.
    if (index.column() == NameColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return AllBoardCandidates::rowText(row);
    return {};
}

QVariant BoardSelectTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == CheckColumn)
        return uiText(u"BoardSelectCheckColumn");
    if (section == NameColumn)
        return uiText(u"BoardSelectNameColumn");
    return {};
}

Qt::ItemFlags BoardSelectTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The base flags leave cells selectable but not editable, so only the tick column can change,
    // and only through its checkbox.
    if (index.isValid() && index.column() == CheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool BoardSelectTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole ||
        index.row() >= rowCount())
        return false;
    // The tick is stored as a bool. Any value other than Qt::Checked, Qt::PartiallyChecked
    // included, clears it.
    m_candidates.rows()[index.row()].selected = value.toInt() == Qt::Checked;
    // Only this cell and the check role are announced, so views repaint just the one tick.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// The rows live in the candidates, so an empty reset pair is enough to make views drop every index
// and re-read the whole table.
void BoardSelectTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace tavrel
