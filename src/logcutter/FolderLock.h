#pragma once

// An exclusive lock on a folder for as long as the object lives: flock(2) on the folder
// itself, so no file is added to it. Log cutters hold the lock of the board log file's folder
// from reading the file to writing it, so that a cutter left running by a program that was
// killed ends before a new one reads the same file, and neither writes over what the other
// added. The lock goes with the process. Where the system gives no lock, nothing waits.

#include <QString>

namespace tavrel {

class FolderLock
{
public:
    // Waits until the folder's lock is free.
    explicit FolderLock(const QString& folderPath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isLocked() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace tavrel
