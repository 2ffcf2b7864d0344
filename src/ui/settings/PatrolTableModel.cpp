/*
 * Presents the editor's patrol list as a read-only four-column table, reading every value from
 * CommunicationSettingsEditor at the moment a view asks. Board names come from the boardName
 * callback given at construction. The server column comes from serverText, which prefers a
 * preset's title over the raw URL. reload resets the model so that views requery the rows after
 * the editor's list changes.
 */
#include "ui/settings/PatrolTableModel.h"

#include "app/settings/CommunicationSettingsEditor.h"
#include "uitexts/UiTexts.h"

#include <QUrl>

namespace tavrel {

PatrolTableModel::PatrolTableModel(const CommunicationSettingsEditor& editor, QList<BoardUrlPreset> presets,
                                   std::function<QString(const QString&)> boardName, QObject* parent)
    : QAbstractTableModel(parent)
    , m_editor(editor)
    , m_presets(std::move(presets))
    , m_boardName(std::move(boardName))
{}

// An exact match with a preset URL wins. Otherwise a URL with a host shows only the host, and text
// with no host, such as one without a scheme, is shown whole.
QString PatrolTableModel::serverText(const QString& jushinURL) const
{
    for (const BoardUrlPreset& preset : m_presets) {
        if (preset.url == jushinURL)
            return uiText(preset.titleKey);
    }
    const QUrl url(jushinURL);
    return url.host().isEmpty() ? jushinURL : url.host();
}

int PatrolTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_editor.comSetArray().size());
}

int PatrolTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PatrolTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PatrolEntry& entry = m_editor.comSetArray().at(index.row());
    // The server column's tool tip is the base URL; every other column gives the entry's
    // urlFormat.
    if (role == Qt::ToolTipRole)
        return index.column() == ServerColumn ? entry.jushinURL : entry.urlFormat;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case BbsIDColumn:
        return entry.bbsID;
    case BoardNameColumn:
        // An empty callback leaves the name column blank.
        return m_boardName ? m_boardName(entry.bbsID) : QString();
    case ReadColumn:
        // The recent text carries a "%1" place, replaced with the entry's count as stored.
        return entry.isReadAll() ? uiText(u"TsuushinSetteiReadAllText")
                                 : uiText(u"TsuushinSetteiReadRecentText")
                                       .replace(QStringLiteral("%1"), entry.lastXMessage);
    case ServerColumn:
        return serverText(entry.jushinURL);
    default:
        return {};
    }
}

QVariant PatrolTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case BbsIDColumn:
        return uiText(u"TsuushinSetteiBoardIDColumn");
    case BoardNameColumn:
        return uiText(u"TsuushinSetteiBoardNameColumn");
    case ReadColumn:
        return uiText(u"TsuushinSetteiReadColumn");
    case ServerColumn:
        return uiText(u"TsuushinSetteiServerColumn");
    default:
        return {};
    }
}

void PatrolTableModel::reload()
{
    // Nothing is cached, so an empty reset makes views reread the row count and every cell.
    beginResetModel();
    endResetModel();
}

} // namespace tavrel
