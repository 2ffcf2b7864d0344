/*
 * Carries out the shared steps of a durable write with plain POSIX calls. createTemporary builds a
 * dot-name beside the target from the target's folder, a trimmed copy of its name and six random
 * characters, and opens it exclusively so that no file already there is reused; isTemporaryName
 * recognises that shape again. syncFile and syncFolder retry fsync when a signal interrupts it.
 * Each step returns an errno, which failure() turns into a message.
 */
#include "store/DurableFile.h"

#include <QRandomGenerator>

#include <fcntl.h>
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

// The name's leading bytes that fit in a temporary name, cut at a character's start.
QByteArray namePart(const QByteArray& name)
{
    // Two bytes go to the leading "." and to the "." before the suffix. With NAME_MAX at 255 and a
    // 6-character suffix, 247 bytes of the name remain.
    const qsizetype room = nameLimit - 2 - suffixLength;
    if (name.size() <= room)
        return name;
    qsizetype cut = room;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the kept part never ends inside a
    // multi-byte character.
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

} // namespace

QByteArray DurableFile::folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

int DurableFile::createTemporary(const QByteArray& target, mode_t mode, int* fd, QByteArray* path)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    const QByteArray stem = folderOf(target) + "/." + namePart(name) + '.';
    // A name taken meanwhile is simply tried again with other letters.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = stem + randomSuffix();
        // With O_EXCL the open fails with EEXIST instead of reusing a file that already has the
        // candidate name.
        const int opened = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (opened >= 0) {
            *fd = opened;
            *path = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    // All 100 candidates were taken, so the caller gets the same code as for a single clash.
    return EEXIST;
}

bool DurableFile::isTemporaryName(QStringView fileName)
{
    // "." + at least one character of the name + "." + the suffix.
    if (fileName.size() < 3 + suffixLength || !fileName.startsWith(u'.'))
        return false;
    // This is the dot before the suffix. For ".a.XXXXXX" (9 characters) it sits at index 9 - 6 - 1
    // = 2.
    if (fileName[fileName.size() - suffixLength - 1] != u'.')
        return false;
    const QStringView suffix = fileName.last(suffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return suffixLetters.contains(c); });
}

int DurableFile::syncFile(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int DurableFile::syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = 0;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    const int code = result == 0 ? 0 : errno;
    ::close(fd);
    // A file system that refuses fsync on a folder answers EINVAL, or EROFS when mounted
    // read-only; both count as success.
    if (code == EINVAL || code == EROFS)
        return 0;
    return code;
}

QString DurableFile::failure(const QString& path, int code)
{
    return path + u": " + QString::fromLocal8Bit(std::strerror(code));
}

} // namespace tavrel
