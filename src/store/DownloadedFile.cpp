#include "store/DownloadedFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    bool ok = false;
    if (const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ok = ::fsync(fd) == 0;
        const int syncError = errno;
        ::close(fd);
        errno = syncError;
    }
    if (ok)
        ok = std::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        if (error)
            *error = dir.filePath(name) + u": " + QString::fromLocal8Bit(std::strerror(errno));
        discard(folder, name);
    }
    return ok;
}

void DownloadedFile::discard(const QString& folder, const QString& name)
{
    QFile::remove(QDir(folder).filePath(temporaryName(name)));
}

} // namespace tavrel
