#include "store/AtomicFile.h"

#include "store/DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tavrel {

namespace {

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

// The file a write replaces: the path itself, or what a symbolic link there points to.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// One write in progress; whatever is not committed or handed over is removed when it ends.
class Writer
{
public:
    Writer(const QString& path, const QString& target)
        : m_path(path)
        , m_target(QFile::encodeName(target))
        , m_folder(DurableFile::folderOf(m_target))
    {}

    ~Writer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The new file, whole and synced under its temporary name.
    bool prepare(std::initializer_list<QByteArrayView> pieces)
    {
        return create() && writeAll(pieces) && finishFile();
    }

    // Puts the prepared file in place of the target.
    bool commit() { return replace() && syncFolder(); }

    // Leaves the prepared file where it is, for the caller; its path.
    QString handOver() { return QFile::decodeName(std::exchange(m_temporary, QByteArray())); }

    QString message() const { return DurableFile::failure(m_path, m_errno); }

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
        if (const int fault = injectedFault(AtomicFile::Step::Create))
            return fail(fault);
        const mode_t mode = replacing ? (old.st_mode & 0777) : 0666;
        if (const int code = DurableFile::createTemporary(m_target, mode, &m_fd, &m_temporary))
            return fail(code);
        // The umask may have taken bits the old file had.
        if (replacing && ::fchmod(m_fd, old.st_mode & 07777) != 0)
            return fail(errno);
        return true;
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
        if (const int code = DurableFile::syncFile(m_fd))
            return fail(code);
        const int fd = std::exchange(m_fd, -1);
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
        if (const int code = DurableFile::syncFolder(m_folder))
            return fail(code);
        return true;
    }

    QString m_path;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_errno = 0;
};

bool noFileName(const QString& path, QString* error)
{
    if (!path.isEmpty())
        return false;
    if (error)
        *error = QStringLiteral("no file name given");
    return true;
}

} // namespace

bool AtomicFile::write(const QString& path, std::initializer_list<QByteArrayView> pieces, QString* error)
{
    if (noFileName(path, error))
        return false;
    Writer writer(path, resolvedTarget(path));
    if (writer.prepare(pieces) && writer.commit())
        return true;
    if (error)
        *error = writer.message();
    return false;
}

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    return write(path, {bytes}, error);
}

bool AtomicFile::writeTemporary(const QString& path, QByteArrayView bytes, QString* temporary, QString* error)
{
    if (noFileName(path, error))
        return false;
    Writer writer(path, resolvedTarget(path));
    if (writer.prepare({bytes})) {
        *temporary = writer.handOver();
        return true;
    }
    if (error)
        *error = writer.message();
    return false;
}

bool AtomicFile::isTemporaryName(QStringView fileName)
{
    return DurableFile::isTemporaryName(fileName);
}

void AtomicFile::setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

} // namespace tavrel
