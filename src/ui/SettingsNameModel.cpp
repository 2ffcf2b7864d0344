/*
 * Shows the names in SettingsFileList's tsushinSetteiArray as a flat, one-column table whose cells
 * can be edited in place. The model keeps no copy of the names: every count and cell is read from
 * the list at the time of the call. An edit goes to renameAt, and views hear of it only when the
 * rename succeeds. After the list changes elsewhere, reload makes the attached views query
 * everything again.
 */
#include "ui/SettingsNameModel.h"

#include "app/SettingsFileList.h"
#include "store/UiTexts.h"

namespace tavrel {

SettingsNameModel::SettingsNameModel(SettingsFileList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{}

int SettingsNameModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, which keeps the table flat with no child items.
    return parent.isValid() ? 0 : int(m_list.tsushinSetteiArray().size());
}

int SettingsNameModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant SettingsNameModel::data(const QModelIndex& index, int role) const
{
    // A row past the list's current size, or any role other than display and edit, gives an empty
    // variant.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_list.tsushinSetteiArray().at(index.row());
}

QVariant SettingsNameModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return uiText(u"EditTsushinSetteiNameColumn");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SettingsNameModel::flags(const QModelIndex& index) const
{
    // Only real cells become editable. The invalid root index keeps the base flags.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool SettingsNameModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    // A refused rename returns false and emits nothing, so the view keeps showing the name the
    // list still holds.
    if (!m_list.renameAt(index.row(), value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}

void SettingsNameModel::reload()
{
    // The reset has nothing between its begin and end calls because the model caches nothing. The
    // reset alone makes views drop their selections and re-read the counts and data.
    beginResetModel();
    endResetModel();
}

} // namespace tavrel
