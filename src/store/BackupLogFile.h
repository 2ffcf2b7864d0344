#pragma once

// Backup log files, the one rule for everyone who makes or restores them. A backup of the
// board log file "<board>" is named "<board>.n" (n = 1, 2, 3 …, decimal, no leading zero). A
// new backup takes one above the highest number present, so that it is numbered above every
// older one even when the numbers have gaps. The newest backup is the one modified last; the
// higher number decides between equal times. (Folders written by older versions filled gaps,
// so there a lower number can hold newer data: the time tells.)
//
// No operation here ever replaces an existing file: a name taken meanwhile is passed over.

#include <QList>
#include <QString>

#include <optional>

namespace tavrel {

class BackupLogFile
{
public:
    static QString backupPath(const QString& boardLogPath, int n);
    // The numbers of the backup names present (files or anything else), ascending.
    static QList<int> existingNumbers(const QString& boardLogPath);
    // The number the next backup takes: one above the highest present, 1 when none; 0 when
    // the highest is already the largest number there is.
    static int nextNumber(const QString& boardLogPath);

    // Moves the board log file to the next backup name and gives that name; nothing, with a
    // message, when the file cannot be moved (it then stays where it was).
    static std::optional<QString> moveToBackup(const QString& boardLogPath, QString* error = nullptr);
    // Gives the board log file the next backup name as a second name (a hard link; a copy on
    // file systems without them) while it stays in place, so that replacing the file afterwards
    // leaves the old contents in the backup, and a kill in between leaves both names holding
    // them. Nothing, with a message, when no backup could be made.
    static std::optional<QString> keepAsBackup(const QString& boardLogPath, QString* error = nullptr);

    // The newest backup's path; empty when there is none (only regular files count).
    static QString newestBackup(const QString& boardLogPath);
    // Moves the newest backup back to the board log file's name, which must be free. False,
    // with a message, when there is no backup, the name is taken or the move fails.
    static bool restoreNewestBackup(const QString& boardLogPath, QString* error = nullptr);
};

} // namespace tavrel
