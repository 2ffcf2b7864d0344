/*
 * Takes a new name only when it is free. rename tries renameat2 with RENAME_NOREPLACE, and falls
 * back to link then unlink where the flag is unsupported. write stages the bytes through
 * AtomicFile::writeTemporary, renames the result, and removes it when the name is taken. Every
 * successful rename ends with a folder sync whose result is ignored.
 */
#include "store/NoReplaceFile.h"

#include "store/AtomicFile.h"
#include "store/DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace tavrel {

namespace {

NoReplaceFile::Result fail(const QString& path, int code, QString* error)
{
    if (error)
        *error = DurableFile::failure(path, code);
    // Only EEXIST maps to Exists, so a caller can tell a taken name from other failures.
    return code == EEXIST ? NoReplaceFile::Result::Exists : NoReplaceFile::Result::Failed;
}

// Makes a finished rename durable; a folder that cannot be synced is left as it is.
void syncFolderOf(const QByteArray& path)
{
    DurableFile::syncFolder(DurableFile::folderOf(path));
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
    // Only these codes mean the flag itself is unsupported. Any other error, EEXIST included, is
    // final.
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
    // isSymLink catches a dangling link, which exists() reports as absent. The kernel check inside
    // rename still settles a name that appears after this test.
    if (info.exists() || info.isSymLink())
        return fail(path, EEXIST, error);
    QString temporary;
    if (!AtomicFile::writeTemporary(path, bytes, &temporary, error))
        return Result::Failed;
    const Result result = rename(temporary, path, error);
    if (result != Result::Done)
        QFile::remove(temporary);
    return result;
}

} // namespace tavrel
