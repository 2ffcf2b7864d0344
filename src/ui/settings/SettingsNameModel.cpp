/*
 * Shows SettingsFileList as a two-column table: the settings names, read live and editable in
 * place, and one text per file naming its patrolled boards, cached in m_boards. The names come
 * from the list on every call, but the board texts change only when reload runs, so reload must
 * follow any change to the list. An edit goes to SettingsFileList::renameAt, and the model reports
 * a change only when that call succeeds.
 */
#include "ui/settings/SettingsNameModel.h"

#include "app/settings/SettingsFileList.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

SettingsNameModel::SettingsNameModel(SettingsFileList& list, std::function<QString(const QString&)> boardName,
                                     QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_boardName(std::move(boardName))
{}

int SettingsNameModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_list.tsushinSetteiArray().size());
}

int SettingsNameModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SettingsNameModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // value() gives an empty text for a row the cache does not hold yet, for instance before the
    // first reload.
    if (index.column() == BoardsColumn)
        return role == Qt::DisplayRole || role == Qt::ToolTipRole ? m_boards.value(index.row()) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The same name serves both as the shown text and as the in-place editor's starting text.
    return m_list.tsushinSetteiArray().at(index.row());
}

QVariant SettingsNameModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == NameColumn)
        return uiText(u"EditTsushinSetteiNameColumn");
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == BoardsColumn)
        return uiText(u"EditTsushinSetteiBoardsColumn");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SettingsNameModel::flags(const QModelIndex& index) const
{
    const bool editable = index.isValid() && index.column() == NameColumn;
    return QAbstractTableModel::flags(index) | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool SettingsNameModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    // A refused rename returns false, so the view drops the typed text and keeps the old name.
    if (!m_list.renameAt(index.row(), value.toString()))
        return false;
    // Only the edited cell is signalled; the row's board text stays as cached.
    emit dataChanged(index, index);
    return true;
}

void SettingsNameModel::reload()
{
    beginResetModel();
    m_boards.clear();
    for (int row = 0; row < int(m_list.tsushinSetteiArray().size()); ++row) {
        QStringList names;
        for (const QString& id : m_list.patrolBoardIDs(row)) {
            // Example: IDs A and B, where only A has a known name, give that name, the separator
            // and then B as written, since an unknown ID falls back to itself.
            const QString name = m_boardName ? m_boardName(id) : QString();
            names.append(name.isEmpty() ? id : name);
        }
        m_boards.append(names.join(uiText(u"EditTsushinSetteiBoardSeparator")));
    }
    endResetModel();
}

} // namespace tavrel
