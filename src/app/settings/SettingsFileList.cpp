/*
 * Keeps the settings file names in step with the Access folder: each edit first changes the
 * folder, then updates the list and emits a signal only on success. A new
 * CommunicationSettingsFolder is built from the access path on every call. Rows outside the list
 * give false, nothing or an empty list.
 */
#include "app/settings/SettingsFileList.h"

#include "platform/AlertPanel.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

SettingsFileList::SettingsFileList(const DataFolder& dataFolder, AlertPanel& alerts, Trash& trash,
                                   QObject* parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
    , m_alerts(alerts)
    , m_trash(trash)
{}

void SettingsFileList::reload()
{
    // Replaces the whole list, so row numbers callers still hold may no longer point at the same
    // names.
    m_names = CommunicationSettingsFolder(m_dataFolder.accessPath()).names();
}

QStringList SettingsFileList::patrolBoardIDs(int row) const
{
    QStringList ids;
    if (!isRow(row))
        return ids;
    const CommunicationSettings settings =
        CommunicationSettingsFolder(m_dataFolder.accessPath()).readForEditing(m_names.at(row));
    for (const PatrolEntry& entry : settings.junkaiArray)
        ids.append(entry.bbsID);
    return ids;
}

bool SettingsFileList::renameAt(int row, const QString& newName)
{
    if (!isRow(row))
        return false;
    const QString oldName = m_names.at(row);
    // The same name succeeds without touching the folder or emitting a signal.
    if (oldName == newName)
        return true;
    if (!CommunicationSettingsFolder(m_dataFolder.accessPath()).rename(oldName, newName, m_alerts))
        return false;
    m_names[row] = newName;
    emit settingsRenamed(oldName, newName);
    return true;
}

std::optional<int> SettingsFileList::duplicateTsushinSettei(int row)
{
    if (!isRow(row))
        return std::nullopt;
    QString error;
    const std::optional<QString> copy =
        CommunicationSettingsFolder(m_dataFolder.accessPath()).duplicate(m_names.at(row), &error);
    if (!copy) {
        showOkAlertText(m_alerts, u"TsushinSetteiDuplicateErrorTitle", error);
        return std::nullopt;
    }
    // The copy goes right below its source: with [a, b], duplicating row 0 gives [a, copy, b] and
    // returns 1.
    m_names.insert(row + 1, *copy);
    emit settingsAdded(*copy);
    return row + 1;
}

bool SettingsFileList::deleteTsushinSettei(int row)
{
    if (!isRow(row))
        return false;
    const QString name = m_names.at(row);
    const AlertAnswer answer =
        m_alerts.runAlert({uiText(u"TsushinSetteiDeleteAlertTitle").replace(QStringLiteral("%1"), name),
                           uiText(u"TsushinSetteiDeleteAlertMessage"),
                           {uiText(u"MoveToTrashButton"), uiText(u"CancelButton")}});
    // Only the default button, the move to trash, proceeds; any other answer leaves file and list
    // untouched.
    if (answer != AlertAnswer::Default)
        return false;
    if (!CommunicationSettingsFolder(m_dataFolder.accessPath()).moveToTrash(name, m_trash)) {
        showOkAlertText(m_alerts, u"TsushinSetteiDeleteErrorTitle",
                        uiText(u"TsushinSetteiDeleteErrorMessage").replace(QStringLiteral("%1"), name));
        return false;
    }
    // The row is dropped only after the move succeeded, so a failed move keeps the list matching
    // the folder.
    m_names.removeAt(row);
    emit settingsRemoved(name);
    return true;
}

} // namespace tavrel
