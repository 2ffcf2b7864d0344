#include "store/BackupLogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace tavrel {

namespace {

// How often a name taken between choosing it and claiming it is passed over before giving up.
constexpr int claimAttempts = 64;

bool setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The n of a name "<base>.n", or 0 when the name is not a backup name of `base`.
int numberOf(const QString& name, const QString& base)
{
    if (name.size() <= base.size() + 1 || !name.startsWith(base) || name.at(base.size()) != u'.')
        return 0;
    const QStringView digits = QStringView(name).sliced(base.size() + 1);
    if (digits.front() == u'0')
        return 0;
    qint64 n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
        if (n > INT_MAX)
            return 0;
    }
    return int(n);
}

// Renames without ever replacing the target; errno tells why it failed.
bool renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    // File systems without the flag: a hard link claims the name atomically, then the old
    // name goes; in between both names hold the file.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// A second name for the file (for a symbolic link, for the file it points to, which is what a
// write replaces); errno tells why it failed. Where the file system has no hard links the
// contents are copied (the copy never replaces anything either).
bool linkOrCopy(const QString& from, const QString& to)
{
    if (::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    const int failure = errno;
    if (failure != EPERM && failure != EOPNOTSUPP && failure != EXDEV && failure != EMLINK) {
        errno = failure;
        return false;
    }
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        errno = EEXIST;
        return false;
    }
    if (QFile::copy(from, to))
        return true;
    errno = (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) ? EEXIST : failure;
    return false;
}

struct Modified
{
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    friend auto operator<=>(const Modified&, const Modified&) = default;
};

// The modification time of a regular file (followed through links); nothing otherwise.
std::optional<Modified> modifiedTime(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Modified{qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

// Claims the next backup name with `claim` (which fails with EEXIST when the name is taken).
std::optional<QString> claimNext(const QString& boardLogPath, QString* error,
                                 bool (*claim)(const QString& from, const QString& to))
{
    const QFileInfo board(boardLogPath);
    if (!board.exists() && !board.isSymLink()) {
        setError(error, boardLogPath + QStringLiteral(": no such file"));
        return std::nullopt;
    }
    for (int attempt = 0; attempt < claimAttempts; ++attempt) {
        const int n = BackupLogFile::nextNumber(boardLogPath);
        if (n == 0)
            break;
        const QString target = BackupLogFile::backupPath(boardLogPath, n);
        if (claim(boardLogPath, target))
            return target;
        const int failure = errno;
        if (failure == EEXIST)
            continue;
        setError(error, QStringLiteral("cannot back up ") + boardLogPath + QStringLiteral(" as ") + target +
                            QStringLiteral(" : ") + systemReason(failure));
        return std::nullopt;
    }
    setError(error, boardLogPath + QStringLiteral(": no free backup name"));
    return std::nullopt;
}

} // namespace

QString BackupLogFile::backupPath(const QString& boardLogPath, int n)
{
    return boardLogPath + u'.' + QString::number(n);
}

QList<int> BackupLogFile::existingNumbers(const QString& boardLogPath)
{
    const QFileInfo board(boardLogPath);
    const QString base = board.fileName();
    QList<int> numbers;
    const QStringList names =
        QDir(board.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (const int n = numberOf(name, base))
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int BackupLogFile::nextNumber(const QString& boardLogPath)
{
    const QList<int> numbers = existingNumbers(boardLogPath);
    if (numbers.isEmpty())
        return 1;
    return numbers.last() < INT_MAX ? numbers.last() + 1 : 0;
}

std::optional<QString> BackupLogFile::moveToBackup(const QString& boardLogPath, QString* error)
{
    return claimNext(boardLogPath, error, [](const QString& from, const QString& to) {
        return renameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
    });
}

std::optional<QString> BackupLogFile::keepAsBackup(const QString& boardLogPath, QString* error)
{
    return claimNext(boardLogPath, error, linkOrCopy);
}

QString BackupLogFile::newestBackup(const QString& boardLogPath)
{
    QString newest;
    std::optional<Modified> newestTime;
    // Ascending numbers: an equal time lets the higher number win.
    for (const int n : existingNumbers(boardLogPath)) {
        const QString path = backupPath(boardLogPath, n);
        const std::optional<Modified> time = modifiedTime(path);
        if (time && (!newestTime || *time >= *newestTime)) {
            newest = path;
            newestTime = time;
        }
    }
    return newest;
}

bool BackupLogFile::restoreNewestBackup(const QString& boardLogPath, QString* error)
{
    const QString backup = newestBackup(boardLogPath);
    if (backup.isEmpty())
        return setError(error, boardLogPath + QStringLiteral(": no backup to put back"));
    const QFileInfo board(boardLogPath);
    if (board.exists() || board.isSymLink())
        return setError(error, boardLogPath + QStringLiteral(": the file is in the way of its backup"));
    if (!renameNoReplace(QFile::encodeName(backup), QFile::encodeName(boardLogPath))) {
        const int failure = errno;
        return setError(error, QStringLiteral("cannot put ") + backup + QStringLiteral(" back : ") +
                                   systemReason(failure));
    }
    return true;
}

} // namespace tavrel
