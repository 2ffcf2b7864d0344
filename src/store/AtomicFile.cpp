#include "store/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace tavrel {

namespace {

constexpr QStringView suffixLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype suffixLength = 6;
// The longest name a folder entry may have.
constexpr qsizetype nameLimit = NAME_MAX;
// A single write() never moves more than this (Linux stops short of 2 GB anyway).
constexpr qsizetype writeLimit = qsizetype(1) << 30;

AtomicFile::FaultHook& faultHook()
{
    static AtomicFile::FaultHook hook;
    return hook;
}

// The errno a test wants the next call of `step` to fail with, or 0.
int injectedFault(AtomicFile::Step step)
{
    const AtomicFile::FaultHook& hook = faultHook();
    return hook ? hook(step) : 0;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The file a write replaces: the path itself, or what a symbolic link there points to.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// The name's leading bytes that fit in a temporary name, cut at a character's start.
QByteArray namePart(const QByteArray& name)
{
    const qsizetype room = nameLimit - 2 - suffixLength;
    if (name.size() <= room)
        return name;
    qsizetype cut = room;
    while (cut > 0 && (uchar(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

QByteArray randomSuffix()
{
    QByteArray suffix(suffixLength, Qt::Uninitialized);
    for (char& c : suffix)
        c = char(suffixLetters[QRandomGenerator::global()->bounded(int(suffixLetters.size()))].unicode());
    return suffix;
}

// One write in progress; whatever is not committed is removed when it ends.
class Writer
{
public:
    Writer(const QString& path, const QString& target)
        : m_path(path)
        , m_target(QFile::encodeName(target))
    {
        const qsizetype slash = m_target.lastIndexOf('/');
        m_folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : m_target.left(slash);
        m_name = slash < 0 ? m_target : m_target.mid(slash + 1);
    }

    ~Writer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool run(std::initializer_list<QByteArrayView> pieces)
    {
        return create() && writeAll(pieces) && finishFile() && replace() && syncFolder();
    }

    QString message() const { return m_path + u": " + systemReason(m_errno); }

private:
    bool fail(int code)
    {
        m_errno = code ? code : EIO;
        return false;
    }

    bool create()
    {
        // The old file's permissions carry over; a new file gets the usual ones.
        struct stat old;
        const bool replacing = ::stat(m_target.constData(), &old) == 0;
        if (replacing && S_ISDIR(old.st_mode))
            return fail(EISDIR);
        const mode_t mode = replacing ? (old.st_mode & 0777) : 0666;
        const QByteArray stem = m_folder + "/." + namePart(m_name) + '.';
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (const int fault = injectedFault(AtomicFile::Step::Create))
                return fail(fault);
            const QByteArray candidate = stem + randomSuffix();
            m_fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                m_temporary = candidate;
                // The umask may have taken bits the old file had.
                if (replacing && ::fchmod(m_fd, old.st_mode & 07777) != 0)
                    return fail(errno);
                return true;
            }
            if (errno != EEXIST)
                return fail(errno);
        }
        return fail(EEXIST);
    }

    bool writeAll(std::initializer_list<QByteArrayView> pieces)
    {
        for (const QByteArrayView piece : pieces) {
            const char* data = piece.data();
            qsizetype left = piece.size();
            while (left > 0) {
                if (const int fault = injectedFault(AtomicFile::Step::Write))
                    return fail(fault);
                const ssize_t written = ::write(m_fd, data, size_t(qMin(left, writeLimit)));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    return fail(errno);
                }
                if (written == 0)
                    return fail(ENOSPC);
                data += written;
                left -= written;
            }
        }
        return true;
    }

    bool finishFile()
    {
        if (const int fault = injectedFault(AtomicFile::Step::Sync))
            return fail(fault);
        while (::fsync(m_fd) != 0) {
            if (errno != EINTR)
                return fail(errno);
        }
        const int fd = m_fd;
        m_fd = -1;
        if (const int fault = injectedFault(AtomicFile::Step::Close)) {
            ::close(fd);
            return fail(fault);
        }
        // After EINTR the descriptor is closed all the same on Linux.
        if (::close(fd) != 0 && errno != EINTR)
            return fail(errno);
        return true;
    }

    bool replace()
    {
        if (const int fault = injectedFault(AtomicFile::Step::Rename))
            return fail(fault);
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return fail(errno);
        m_temporary.clear();
        return true;
    }

    // Makes the rename itself durable.
    bool syncFolder()
    {
        if (const int fault = injectedFault(AtomicFile::Step::SyncFolder))
            return fail(fault);
        const int folder = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return fail(errno);
        int result = 0;
        while ((result = ::fsync(folder)) != 0 && errno == EINTR) {
        }
        const int code = errno;
        ::close(folder);
        // Some file systems cannot sync a folder at all; the rename stands then as it is.
        if (result != 0 && code != EINVAL && code != EROFS)
            return fail(code);
        return true;
    }

    QString m_path;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_name;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_errno = 0;
};

} // namespace

bool AtomicFile::write(const QString& path, std::initializer_list<QByteArrayView> pieces, QString* error)
{
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no file name given");
        return false;
    }
    Writer writer(path, resolvedTarget(path));
    if (writer.run(pieces))
        return true;
    if (error)
        *error = writer.message();
    return false;
}

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    return write(path, {bytes}, error);
}

bool AtomicFile::isTemporaryName(QStringView fileName)
{
    // "." + at least one character of the name + "." + the suffix.
    if (fileName.size() < 3 + suffixLength || !fileName.startsWith(u'.'))
        return false;
    if (fileName[fileName.size() - suffixLength - 1] != u'.')
        return false;
    const QStringView suffix = fileName.last(suffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return suffixLetters.contains(c); });
}

int AtomicFile::removeStaleTemporaryFiles(const QString& folder, int minimumAgeSeconds)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAgeSeconds);
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (isTemporaryName(entry.fileName()) && entry.lastModified().toUTC() <= before &&
            QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void AtomicFile::setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

} // namespace tavrel
