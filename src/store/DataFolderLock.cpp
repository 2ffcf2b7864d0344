#include "DataFolderLock.h"

#include "store/DurableFile.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrel {

namespace {

// A lock file is a few short lines; anything longer is not one.
constexpr qsizetype lockTextLimit = 4096;
// Taking over a stale lock races with others doing the same; a few rounds settle it.
constexpr int attempts = 5;

// What a lock file says about its holder.
struct LockText
{
    DataFolderLock::Holder holder;
    QByteArray machineId;
    QByteArray bootId;
};

// The file name of a process's program, "" when it cannot be read (an ended process, or
// one of another user).
QString programOf(qint64 pid)
{
    const QString target = QFile::symLinkTarget(u"/proc/" + QString::number(pid) + u"/exe");
    if (target.isEmpty())
        return QString();
    QString name = QFileInfo(target).fileName();
    // A program replaced on disk while it runs.
    static constexpr QStringView deleted = u" (deleted)";
    if (name.endsWith(deleted))
        name.chop(deleted.size());
    return name;
}

QByteArray lockText()
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + programOf(pid).toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// The lines of a lock file: at least the process ID, program and host, each ended by a line
// break (a file cut short names no one).
std::optional<LockText> parseLockText(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    bool ok = false;
    LockText text;
    text.holder.pid = lines[0].toLongLong(&ok);
    if (!ok || text.holder.pid <= 0)
        return std::nullopt;
    text.holder.appName = QString::fromUtf8(lines[1]);
    text.holder.hostName = QString::fromUtf8(lines[2]);
    if (lines.size() >= 6) {
        text.machineId = lines[3];
        text.bootId = lines[4];
    }
    return text;
}

std::optional<LockText> readLockText(int fd)
{
    QByteArray bytes(lockTextLimit, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + size, size_t(bytes.size() - size), off_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    if (size >= lockTextLimit)
        return std::nullopt;
    bytes.truncate(size);
    return parseLockText(bytes);
}

// Whether the holder a lock file names can still be running. A holder on another host is
// taken at its word, since its processes cannot be seen from here.
bool mayBeRunning(const LockText& text)
{
    bool sameHost = text.holder.hostName.isEmpty() || text.holder.hostName == QSysInfo::machineHostName();
    const QByteArray machineId = QSysInfo::machineUniqueId();
    if (!text.machineId.isEmpty() && !machineId.isEmpty())
        sameHost = text.machineId == machineId;
    if (!sameHost)
        return true;
    // Written before the machine's last start.
    if (!text.bootId.isEmpty() && text.bootId != QSysInfo::bootUniqueId())
        return false;
    if (::kill(pid_t(text.holder.pid), 0) != 0 && errno == ESRCH)
        return false;
    // The process ID now belongs to another program.
    const QString program = programOf(text.holder.pid);
    return program.isEmpty() || text.holder.appName.isEmpty() || program == text.holder.appName;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Flock
{
    Taken,
    Busy,
    Unsupported,
};

Flock takeFlock(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Flock::Busy : Flock::Unsupported;
    }
    return Flock::Taken;
}

int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

DataFolderLock::DataFolderLock(const QString& dataFolderPath)
    : m_dataFolderPath(QDir::cleanPath(dataFolderPath))
{}

DataFolderLock::~DataFolderLock()
{
    unlock();
}

QString DataFolderLock::lockFileName()
{
    return QStringLiteral(".tavrel.lock");
}

QString DataFolderLock::lockFilePath() const
{
    return m_dataFolderPath + u'/' + lockFileName();
}

bool DataFolderLock::tryLock(QString* message)
{
    if (isLocked())
        return true;
    m_heldElsewhere = false;
    const QByteArray path = QFile::encodeName(lockFilePath());
    int code = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            code = errno;
            if (code != EEXIST)
                break;
            const Found found = takeOverStale(&code);
            if (found == Found::Gone || found == Found::Taken)
                continue;
            if (found == Found::Held)
                m_heldElsewhere = true;
            break;
        }
        // Someone taking over a stale lock got hold of the new file first: it goes, and the
        // name is tried again.
        if (takeFlock(fd) == Flock::Busy) {
            ::close(fd);
            code = EEXIST;
            continue;
        }
        code = writeAll(fd, lockText());
        if (code == 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
            code = errno;
        if (code == 0) {
            m_fd = fd;
            return true;
        }
        // A full disk, say: no empty lock file is left behind.
        ::unlink(path.constData());
        ::close(fd);
        break;
    }
    if (code == EEXIST)
        m_heldElsewhere = true;
    if (message)
        *message = failure(code);
    return false;
}

DataFolderLock::Found DataFolderLock::takeOverStale(int* code)
{
    const QByteArray path = QFile::encodeName(lockFilePath());
    int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return Found::Gone;
    struct stat opened;
    if (fd >= 0) {
        const Flock flock = takeFlock(fd);
        const std::optional<LockText> text = readLockText(fd);
        const bool stale = flock != Flock::Busy && (text ? !mayBeRunning(*text) : true);
        if (!stale || ::fstat(fd, &opened) != 0) {
            ::close(fd);
            *code = EEXIST;
            return Found::Held;
        }
    } else if (errno == EISDIR) {
        *code = EISDIR;
        return Found::Failed;
    } else if (::lstat(path.constData(), &opened) != 0) {
        // A file nobody can open is no lock of ours (a link, or no permission to read it).
        *code = errno;
        return *code == ENOENT ? Found::Gone : Found::Failed;
    }
    // Removed only while the name still stands for the file found stale; the flock held
    // meanwhile keeps others taking it over at the same time from removing a new lock.
    Found found = Found::Taken;
    struct stat now;
    if (::lstat(path.constData(), &now) != 0) {
        found = Found::Gone;
    } else if (sameFile(opened, now) && ::unlink(path.constData()) != 0 && errno != ENOENT) {
        *code = errno;
        found = Found::Failed;
    }
    if (fd >= 0)
        ::close(fd);
    return found;
}

QString DataFolderLock::failure(int code) const
{
    if (m_heldElsewhere) {
        const std::optional<Holder> who = holder();
        return u"The data folder " + m_dataFolderPath + u" is in use by " +
               (who ? describe(*who) : QStringLiteral("another program")) +
               u". Quit that program first; if you are sure that it is no longer running and that no "
               u"other program uses the folder, remove " +
               lockFilePath() + u" and try again.";
    }
    if (!QFileInfo(m_dataFolderPath).isDir())
        return u"The data folder " + m_dataFolderPath + u" does not exist.";
    return u"The data folder " + m_dataFolderPath + u" cannot be locked: " +
           DurableFile::failure(lockFilePath(), code ? code : EIO);
}

void DataFolderLock::unlock()
{
    if (m_fd < 0)
        return;
    // The name goes first, while the flock still keeps others from taking it over; only when
    // it still stands for this lock (nobody removed it by hand meanwhile).
    const QByteArray path = QFile::encodeName(lockFilePath());
    struct stat held;
    struct stat named;
    if (::fstat(m_fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(held, named))
        ::unlink(path.constData());
    ::close(m_fd);
    m_fd = -1;
}

std::optional<DataFolderLock::Holder> DataFolderLock::holder() const
{
    const int fd = ::open(QFile::encodeName(lockFilePath()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const std::optional<LockText> text = readLockText(fd);
    ::close(fd);
    if (!text)
        return std::nullopt;
    return text->holder;
}

QString DataFolderLock::describe(const Holder& holder)
{
    const QString name = holder.appName.isEmpty() ? QStringLiteral("a program") : holder.appName;
    QString where = u"process " + QString::number(holder.pid);
    if (!holder.hostName.isEmpty())
        where += u" on " + holder.hostName;
    return name + u" (" + where + u')';
}

QString DataFolderLock::holderText() const
{
    const std::optional<Holder> who = holder();
    if (!who)
        return uiText(u"DataFolderLockUnknownHolder");
    return uiText(u"DataFolderLockHolder").arg(who->appName, QString::number(who->pid), who->hostName);
}

QString DataFolderLock::removalAdvice() const
{
    return uiText(u"DataFolderLockRemovalAdvice").arg(lockFilePath());
}

} // namespace tavrel
