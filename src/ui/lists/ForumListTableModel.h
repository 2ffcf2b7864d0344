#pragma once

// The forum list window's table (`forumListTable`): the tick ("DownloadCheckBox"), the go
// command ("ForumListGoCommand") and the forum's name ("ForumListForumName") of every forum.
// Only the ticks are editable.

#include <QAbstractTableModel>

namespace tavrel {

class ForumListDownload;

class ForumListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CheckColumn,
        GoCommandColumn,
        NameColumn,
        ColumnCount,
    };

    explicit ForumListTableModel(ForumListDownload& download, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void reload();

private:
    ForumListDownload& m_download;
};

} // namespace tavrel
