#pragma once

// The lock that lets one program at a time write a data folder: a QLockFile named
// ".tavrel.lock" in the folder (a dot-name, so no listing takes it for data). Tavrel holds it
// while it has the folder open; TavrelMigrate and other writers take the same lock and
// refuse to go on while someone else holds it.
//
// A lock left behind by a program that ended without releasing it (a crash, a kill) is
// stale and taken over: QLockFile checks whether the process named in the file still runs
// on this machine. Age alone never makes a lock stale, since Tavrel keeps its lock for hours.

#include <QLockFile>
#include <QString>

#include <optional>

namespace tavrel {

class DataFolderLock
{
public:
    // Who holds a lock, as its lock file says.
    struct Holder
    {
        qint64 pid = 0;
        QString hostName;
        QString appName;
    };

    explicit DataFolderLock(const QString& dataFolderPath);
    // Releases the lock when held.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The lock file's name inside the data folder.
    static QString lockFileName();

    QString dataFolderPath() const { return m_dataFolderPath; }
    QString lockFilePath() const;

    // Takes the lock without waiting. On failure returns false and, when `message` is given,
    // stores an English sentence saying why: who holds the lock, or why the lock file could
    // not be made.
    bool tryLock(QString* message = nullptr);
    void unlock();
    bool isLocked() const { return m_lock.isLocked(); }

    // After a failed tryLock: true when another program holds the lock (as opposed to the
    // lock file not being creatable at all).
    bool isHeldElsewhere() const { return m_lock.error() == QLockFile::LockFailedError; }
    // The holder named in the lock file; nothing when there is no readable lock file.
    std::optional<Holder> holder() const;

    // "Tavrel (process 1234 on host)": the holder as a reader would name it.
    static QString describe(const Holder& holder);

private:
    QString m_dataFolderPath;
    QLockFile m_lock;
};

} // namespace tavrel
