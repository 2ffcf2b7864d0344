#pragma once

// The lock that lets one program at a time write a data folder: a file named ".tavrel.lock"
// in the folder (a dot-name, so no listing takes it for data). Tavrel holds it while it has
// the folder open; tavrel-patrol and TavrelMigrate take the same lock and refuse to go on
// while someone else holds it.
//
// The file has the lines QLockFile writes (process ID, program, host, machine ID, boot ID),
// and its holder keeps an flock(2) on it for as long as it holds the lock, so every kind of
// holder is recognised: a program that has ended holds no flock.
//
// A lock without a live holder is stale and taken over: a file that is empty (a kill between
// creating and writing it), unreadable or not in that form while nobody holds its flock, or
// one naming a process of this host that has ended (or a process ID now used by another
// program, or a process from before the machine's last start). Age alone never makes a lock
// stale, since Tavrel keeps its lock for hours, and a holder on another host is never
// second-guessed.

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

    // Takes the lock without waiting, taking over a stale one. On failure returns false and,
    // when `message` is given, stores an English text saying why: who holds the lock and what
    // to do about it, or which file could not be made or removed and the system's reason.
    bool tryLock(QString* message = nullptr);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

    // After a failed tryLock: true when another program holds the lock (as opposed to the
    // lock file not being creatable at all).
    bool isHeldElsewhere() const { return m_heldElsewhere; }
    // The holder named in the lock file; nothing when there is no readable lock file.
    std::optional<Holder> holder() const;

    // "Tavrel (process 1234 on host)": the holder as a reader would name it.
    static QString describe(const Holder& holder);
    // The same in the user's language, or "another program" when the lock file names none.
    QString holderText() const;
    // For a refusal: when the holder is surely gone, the lock file may be removed by hand;
    // the user's language, naming the file.
    QString removalAdvice() const;

private:
    enum class Found
    {
        Gone,  // no lock file any more: try again
        Held,  // a live holder, or one that cannot be checked from here
        Taken, // a stale lock file was removed: try again
        Failed,
    };

    Found takeOverStale(int* code);
    QString failure(int code) const;

    QString m_dataFolderPath;
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace tavrel
