#pragma once

// The communication settings files of a data folder's Access folder, by name: listing,
// reading for a run or for editing, writing, and the file operations of the settings editors.
// Names beginning with "." are never listed. A name the user types for a new or renamed file
// must be one plain file name (see nameProblem()); creating, duplicating and renaming never
// replace a file that is there, and deleting moves the file to the trash.

#include "platform/AlertPanel.h"
#include "store/CommunicationSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

class Trash;

class CommunicationSettingsFolder
{
public:
    // Why a typed name cannot name a settings file.
    enum class NameProblem
    {
        None,
        Empty,
        OnlyBlanks,
        Slash,
        LeadingDot,
        ControlCharacter,
        TooLong,
    };

    explicit CommunicationSettingsFolder(const QString& accessPath);

    QString path() const { return m_path; }
    QString filePath(const QString& name) const;

    // Every settings name, sorted; names beginning with "." left out.
    QStringList names() const;
    // True when the name can stand for a file inside the folder: not empty, no "/" or NUL,
    // not beginning with "." (so also not "." or ".."). Reading and writing take such names.
    static bool isUsableName(const QString& name);
    // What is wrong with a name typed for a new or renamed file: besides the above, a name
    // of blanks only, one holding a control character (a line break, a tab) or one longer
    // than a folder entry can be is refused.
    static NameProblem nameProblem(const QString& name);
    // The alert for a refused typed name: "TsushinSetteiBadNameAlertTitle" with the message
    // that says what is wrong.
    static void showNameProblem(AlertPanel& alerts, NameProblem problem);

    // Reads a file for a run. When it is not a readable property-list dictionary, shows the
    // alert "CouldNotReadTsushinSetteiFileErrorTitle" with the message "<text> (<name>)" and
    // returns nothing.
    std::optional<CommunicationSettings> readForRun(const QString& name, AlertPanel& alerts) const;
    // Reads a file for editing; an unreadable one reads as empty settings.
    CommunicationSettings readForEditing(const QString& name) const;
    // Writes all ten keys atomically; false when writing failed (the old file then stays),
    // with the path and the system's reason in `error` when the name was usable.
    bool write(const QString& name, const CommunicationSettings& settings, QString* error = nullptr) const;

    // "untitled", else the first free "untitled N" for N = 1 … 999, else "".
    QString proposeNewName() const;
    // Creates a file holding an empty array. A refused name gets its alert; when anything
    // exists under the name: alert "CouldNotCreateAlertTitle" /
    // "CouldNotCreateTsushinSetteiFileAlertMessage"; a failed write: the system's reason.
    bool create(const QString& name, AlertPanel& alerts) const;
    // Copies the file to the first free "<name>_N" (N = 1 … 999); the new name, or nothing
    // (with the reason in `error`: every name taken, or the system's reason).
    std::optional<QString> duplicate(const QString& name, QString* error = nullptr) const;
    // Moves the file to a new name. A refused name gets its alert; when the new name exists:
    // alert "TsushinSetteiNameChangeErrorTitle" / "TsushinSetteiNameChangeErrorMessage"; a
    // failed move: the system's reason. Renaming to the same name changes nothing and succeeds.
    bool rename(const QString& oldName, const QString& newName, AlertPanel& alerts) const;
    // Moves the file to the trash; true when it is gone from the folder.
    bool moveToTrash(const QString& name, Trash& trash) const;

private:
    bool exists(const QString& name) const;
    std::optional<CommunicationSettings> read(const QString& name) const;

    QString m_path;
};

} // namespace tavrel
