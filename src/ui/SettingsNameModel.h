#pragma once

// The settings file list as a one-column table model ("tsushinSetteiName"): each row a
// settings name, editable in place; an edit renames the file through SettingsFileList, and a
// refused name leaves the row as it was.

#include <QAbstractTableModel>

namespace tavrel {

class SettingsFileList;

class SettingsNameModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SettingsNameModel(SettingsFileList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void reload();

private:
    SettingsFileList& m_list;
};

} // namespace tavrel
