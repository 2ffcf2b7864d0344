#pragma once

// The forum top table of the settings panel (`tsushinSetteiForumTopTable`): the editor's
// forum top rows with their tick ("ForumTopDownloadCheck"), the forum's name ("ForumTopName")
// and its top page ("ForumTopURL"). The ticks show which forum tops the file fetches.

#include <QAbstractTableModel>

namespace tavrel {

class CommunicationSettingsEditor;

class ForumTopTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CheckColumn,
        NameColumn,
        URLColumn,
        ColumnCount,
    };

    explicit ForumTopTableModel(CommunicationSettingsEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick changed in the table changes the row's "IsDownloadCheck".
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether the user may tick rows (only where the ticks can be stored).
    void setTicksEditable(bool editable) { m_ticksEditable = editable; }
    void reload();

private:
    CommunicationSettingsEditor& m_editor;
    bool m_ticksEditable = false;
};

} // namespace tavrel
