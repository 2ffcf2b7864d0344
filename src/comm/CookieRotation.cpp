#include "CookieRotation.h"

#include "store/DurableFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace tavrel {

namespace {

// The header name found after the first byte of the dump, in any letter case.
bool holdsSetCookieHeader(const QByteArray& dump)
{
    static constexpr QByteArrayView name("set-cookie:");
    const QByteArray lower = dump.toLower();
    return lower.indexOf(name, 1) > 0;
}

// Gives `path` the permission bits `mode` unless it has them; a missing file is no failure.
QString restrict(const QString& path, mode_t mode)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info;
    if (::stat(encoded.constData(), &info) != 0)
        return errno == ENOENT ? QString() : DurableFile::failure(path, errno);
    if ((info.st_mode & 07777) == mode || ::chmod(encoded.constData(), mode) == 0)
        return QString();
    return DurableFile::failure(path, errno);
}

} // namespace

bool checkAndExchangeCookieFile(const QString& cookiePath, const QString& nextCookiePath)
{
    QFile next(nextCookiePath);
    if (!next.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dump = next.readAll();
    next.close();
    if (!holdsSetCookieHeader(dump))
        return false;
    // A dump left from before the files were private keeps its mode through the rename.
    restrict(nextCookiePath, 0600);
    // rename(2) replaces the old cookie file in one step, so a cookie file is always there.
    return std::rename(QFile::encodeName(nextCookiePath).constData(),
                       QFile::encodeName(cookiePath).constData()) == 0;
}

QString deleteCookieFiles(const QString& cookiePath, const QString& nextCookiePath)
{
    QFile::remove(cookiePath);
    QFile::remove(nextCookiePath);
    return makeCookieFilesPrivate(cookiePath, nextCookiePath);
}

QString makeCookieFilesPrivate(const QString& cookiePath, const QString& nextCookiePath)
{
    const QString folder = QFileInfo(cookiePath).path();
    QStringList failures;
    for (const QString& failure :
         {restrict(folder, 0700), restrict(cookiePath, 0600), restrict(nextCookiePath, 0600)}) {
        if (!failure.isEmpty())
            failures.append(failure);
    }
    return failures.join(u'\n');
}

} // namespace tavrel
