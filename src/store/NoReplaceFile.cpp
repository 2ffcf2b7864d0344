#include "store/NoReplaceFile.h"

#include "store/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrel {

namespace {

NoReplaceFile::Result fail(const QString& path, int code, QString* error)
{
    if (error)
        *error = path + u": " + QString::fromLocal8Bit(std::strerror(code));
    return code == EEXIST ? NoReplaceFile::Result::Exists : NoReplaceFile::Result::Failed;
}

// Makes a finished rename durable; a folder that cannot be synced is left as it is.
void syncFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

// A dot-name beside `path` of the form AtomicFile's clean-up takes for a left-over temporary.
QString temporaryPathFor(const QString& path)
{
    static constexpr QStringView letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(path);
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix.append(letters[QRandomGenerator::global()->bounded(int(letters.size()))]);
    // Room for the dots and the suffix (and AtomicFile's own) within a folder entry's limit.
    QString stem = info.fileName();
    while (QFile::encodeName(stem).size() > 200)
        stem.chop(1);
    return info.path() + u"/." + stem + u'.' + suffix;
}

} // namespace

NoReplaceFile::Result NoReplaceFile::rename(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        syncFolderOf(target);
        return Result::Done;
    }
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != ENOTSUP)
        return fail(code == EEXIST ? to : from, code, error);
    // A file system without the flag: a hard link takes the name only when it is free.
    if (::link(source.constData(), target.constData()) != 0) {
        const int linkCode = errno;
        return fail(linkCode == EEXIST ? to : from, linkCode, error);
    }
    if (::unlink(source.constData()) != 0) {
        const int unlinkCode = errno;
        ::unlink(target.constData());
        return fail(from, unlinkCode, error);
    }
    syncFolderOf(target);
    return Result::Done;
}

NoReplaceFile::Result NoReplaceFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return fail(path, EEXIST, error);
    const QString temporary = temporaryPathFor(path);
    if (!AtomicFile::write(temporary, bytes, error))
        return Result::Failed;
    const Result result = rename(temporary, path, error);
    if (result != Result::Done)
        QFile::remove(temporary);
    return result;
}

} // namespace tavrel
