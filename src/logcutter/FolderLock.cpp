/*
 * Opens the folder read-only and takes flock(2) on that descriptor, which stays open until
 * destruction; an open or lock failure closes it and leaves the object reporting no lock.
 */
#include "FolderLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tavrel {

FolderLock::FolderLock(const QString& folderPath)
{
    const int descriptor =
        ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int result = 0;
    // A wait cut short by a signal is retried.
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

FolderLock::~FolderLock()
{
    // Closing the last descriptor releases the lock.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace tavrel
