/*
 * Finishes a download written under a hidden temporary name: commit flushes that file, renames it
 * onto the final name and flushes the folder so the rename is on disk, and discard removes the
 * temporary file. For "log.plist" the temporary name is ".log.plist.download".
 */
#include "store/DownloadedFile.h"

#include "store/DurableFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tavrel {

QString DownloadedFile::temporaryName(const QString& name)
{
    return u'.' + name + u".download";
}

bool DownloadedFile::commit(const QString& folder, const QString& name, QString* error)
{
    const QDir dir(folder);
    const QByteArray temporary = QFile::encodeName(dir.filePath(temporaryName(name)));
    const QByteArray target = QFile::encodeName(dir.filePath(name));
    int code = 0;
    if (const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        code = DurableFile::syncFile(fd);
        ::close(fd);
    } else {
        code = errno;
    }
    bool renamed = false;
    if (code == 0) {
        renamed = std::rename(temporary.constData(), target.constData()) == 0;
        code = renamed ? DurableFile::syncFolder(DurableFile::folderOf(target)) : errno;
    }
    if (code == 0)
        return true;
    if (error)
        *error = DurableFile::failure(dir.filePath(name), code);
    // After a successful rename only the folder sync failed, and the file already stands under its
    // final name, so nothing is discarded.
    if (!renamed)
        discard(folder, name);
    return false;
}

void DownloadedFile::discard(const QString& folder, const QString& name)
{
    QFile::remove(QDir(folder).filePath(temporaryName(name)));
}

} // namespace tavrel
