/*
 * Deletes leftover temporary files from the data folder's written sub-folders, judged by name,
 * then by file type and age. removeFrom walks the folder list, hands each folder to
 * removeFromFolder and sums the counts and failure lines. removeFromFolder filters names with
 * isTemporaryName before it touches the file system.
 */
#include "store/StaleTemporaries.h"

#include "store/DataFolder.h"
#include "store/DurableFile.h"
#include "uitexts/UiTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrel {

namespace {

constexpr QStringView downloadSuffix = u".download";

// Every sub-folder a program of ours writes into.
QStringList writtenFolders(const DataFolder& folder)
{
    return {
        folder.path(),          folder.tmpPath(),         folder.postPath(),     folder.accessPath(),
        folder.warehousePath(), folder.forumListPath(),   folder.forumTopPath(), folder.freeboardListPath(),
        folder.draftsPath(),    folder.sentMessagesPath()};
}

} // namespace

// ".download" alone is 9 characters, not more than 10, so it does not match; ".a.download" does.
bool StaleTemporaries::isTemporaryName(QStringView fileName)
{
    if (DurableFile::isTemporaryName(fileName))
        return true;
    // "." + at least one character of the name + ".download".
    return fileName.startsWith(u'.') && fileName.size() > downloadSuffix.size() + 1 &&
           fileName.endsWith(downloadSuffix);
}

StaleTemporaries::Result StaleTemporaries::removeFrom(const DataFolder& folder, int minimumAgeSeconds)
{
    Result result;
    for (const QString& path : writtenFolders(folder)) {
        const Result one = removeFromFolder(path, minimumAgeSeconds);
        result.removed += one.removed;
        result.failures += one.failures;
    }
    return result;
}

StaleTemporaries::Result StaleTemporaries::removeFromFolder(const QString& folder, int minimumAgeSeconds)
{
    Result result;
    // A file counts as old enough when it was changed at or before this moment: with 300 seconds,
    // a file changed 299 seconds ago is left.
    const qint64 before = QDateTime::currentSecsSinceEpoch() - minimumAgeSeconds;
    // Hidden is needed because both temporary forms begin with a dot. Sub-folders are not listed
    // or entered.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryName(name))
            continue;
        const QString path = folder + u'/' + name;
        const QByteArray encoded = QFile::encodeName(path);
        // Only plain files: a link or folder under such a name is nobody's temporary file.
        struct stat info;
        // lstat judges a symbolic link as itself, so a link is never followed to its target.
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_mtime > before)
            continue;
        if (::unlink(encoded.constData()) == 0)
            ++result.removed;
        else if (errno != ENOENT)
            result.failures.append(
                uiText(u"StaleTemporaryNotRemoved").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return result;
}

} // namespace tavrel
