#pragma once

// The settings file list as a table model: each row a settings name (column
// "tsushinSetteiName"), editable in place, and the boards the file patrols, by the names the
// board tree knows. An edit of a name renames the file through SettingsFileList; a refused
// name leaves the row as it was.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

namespace tavrel {

class SettingsFileList;

class SettingsNameModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        BoardsColumn,
        ColumnCount,
    };

    // `boardName` gives the name of a board known by its ID, or an empty text.
    SettingsNameModel(SettingsFileList& list, std::function<QString(const QString&)> boardName,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Takes the list's names anew and reads the boards of each file.
    void reload();

private:
    SettingsFileList& m_list;
    std::function<QString(const QString&)> m_boardName;
    QStringList m_boards;
};

} // namespace tavrel
