#pragma once

// The patrol table of the settings panel (`webKaigiTsuushinTable`): one row per patrol list
// entry of the editor, showing the board ID (column "WebkaigishitsuSettei"), the board's name
// where the board tree knows it, how much is received, and the board server: the preset's
// name when the base URL is one of the presets, else its host (the whole URL in the tool tip).

#include "app/settings/BoardUrlPresets.h"

#include <QAbstractTableModel>

#include <functional>

namespace tavrel {

class CommunicationSettingsEditor;

class PatrolTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        BbsIDColumn,
        BoardNameColumn,
        ReadColumn,
        ServerColumn,
        ColumnCount,
    };

    // `boardName` gives the name of a board known by its ID, or an empty text.
    PatrolTableModel(const CommunicationSettingsEditor& editor, QList<BoardUrlPreset> presets,
                     std::function<QString(const QString&)> boardName, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Redraws every row (`reloadData`).
    void reload();

private:
    QString serverText(const QString& jushinURL) const;

    const CommunicationSettingsEditor& m_editor;
    QList<BoardUrlPreset> m_presets;
    std::function<QString(const QString&)> m_boardName;
};

} // namespace tavrel
