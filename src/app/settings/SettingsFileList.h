#pragma once

// The settings file list editor's logic: the names of the communication settings files of
// the data folder's Access folder (`tsushinSetteiArray`), renamed in place, duplicated and
// deleted. A typed name must be a plain file name; nothing ever replaces an existing file;
// deleting asks first and moves the file to the trash, where the user can get it back.
// Whoever shows settings names (the communication panel's pop-up, the settings panel) follows
// the signals.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

class AlertPanel;
class DataFolder;
class Trash;

class SettingsFileList : public QObject
{
    Q_OBJECT

public:
    SettingsFileList(const DataFolder& dataFolder, AlertPanel& alerts, Trash& trash,
                     QObject* parent = nullptr);

    // Refills the list from the folder (names beginning with "." left out).
    void reload();
    const QStringList& tsushinSetteiArray() const { return m_names; }
    // The board IDs the file at `row` patrols, in its order; none when it cannot be read.
    QStringList patrolBoardIDs(int row) const;

    // Renames the file at `row` (`tableView:setObjectValue:forTableColumn:row:`). Refused
    // names and existing names get their alert and change nothing.
    bool renameAt(int row, const QString& newName);
    // Copies the file at `row` to the first free "<name>_N" and lists the copy right after
    // it; the copy's row, or nothing (after an alert saying why).
    std::optional<int> duplicateTsushinSettei(int row);
    // Asks, then moves the file at `row` to the trash and drops it from the list; false when
    // the user kept it or it could not be moved (alert).
    bool deleteTsushinSettei(int row);

signals:
    void settingsRenamed(const QString& oldName, const QString& newName);
    void settingsAdded(const QString& name);
    void settingsRemoved(const QString& name);

private:
    bool isRow(int row) const { return row >= 0 && row < m_names.size(); }

    const DataFolder& m_dataFolder;
    AlertPanel& m_alerts;
    Trash& m_trash;
    QStringList m_names;
};

} // namespace tavrel
