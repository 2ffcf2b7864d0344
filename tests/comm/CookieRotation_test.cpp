/*
 * Checks how a login's header dump in the next file takes the cookie file's place.
 * checkAndExchangeCookieFile moves the dump over only when it sets a cookie on a header line, and
 * otherwise leaves both files as they were. The tests also cover permissions. After an exchange
 * the cookie file is 0600. makeCookieFilesPrivate closes the folder to 0700 and both files to
 * 0600. deleteCookieFiles removes both files and closes the folder. Both of these report success
 * with an empty string.
 */
#include "comm/CookieRotation.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavrel;

namespace {

// The permission bits of a file or folder; -1 when it does not exist.
int modeOf(const QString& path)
{
    // Masking with 07777 drops the file-type bits of st_mode, so a regular file whose st_mode is
    // 0100644 compares as 0644 and a folder as 0755.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

TEST(CookieRotation, ReplacesTheCookieFileOnlyWhenTheDumpSetsCookies)
{
    // A Set-Cookie header must follow a status line: a dump that begins with Set-Cookie is not
    // exchanged. The header name matches in any letter case.
    const struct
    {
        const char* name;
        const char* next; // nullptr: no next file
        bool replaced;
    } cases[] = {
        {"cookie header", "HTTP/1.1 200 OK\r\nSet-Cookie: s=1; Domain=.example.com\r\n\r\n", true},
        {"lower-case header name", "HTTP/1.1 200 OK\r\nset-cookie: s=2\r\n\r\n", true},
        {"upper-case header name", "HTTP/1.1 200 OK\r\nSET-COOKIE: s=3\r\n\r\n", true},
        {"no cookie line", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", false},
        {"header name only at the very start", "Set-Cookie: s=4\r\n", false},
        {"empty dump", "", false},
        {"no next file", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString cookie = dir.writeFile(QStringLiteral("nifty_Login_cookies.txt"), "old");
        const QString next = dir.filePath(QStringLiteral("next_cookies.txt"));
        if (c.next)
            dir.writeFile(QStringLiteral("next_cookies.txt"), c.next);

        EXPECT_EQ(checkAndExchangeCookieFile(cookie, next), c.replaced);
        if (c.replaced) {
            EXPECT_EQ(test::readFile(cookie), QByteArray(c.next));
            EXPECT_FALSE(QFile::exists(next));
        } else {
            EXPECT_EQ(test::readFile(cookie), QByteArray("old"));
            // The empty dump still writes an empty file, so its next file is expected to remain;
            // only the nullptr case leaves none.
            EXPECT_EQ(QFile::exists(next), c.next != nullptr);
        }
    }
}

TEST(CookieRotation, CreatesTheCookieFileWhenThereWasNone)
{
    test::TempDir dir;
    const QString cookie = dir.filePath(QStringLiteral("nifty_Login_cookies.txt"));
    const QString next =
        dir.writeFile(QStringLiteral("next_cookies.txt"), "HTTP/1.1 200 OK\r\nSet-Cookie: a=b\r\n");
    // A missing cookie file is no obstacle: the dump is moved in all the same.
    EXPECT_TRUE(checkAndExchangeCookieFile(cookie, next));
    EXPECT_TRUE(QFile::exists(cookie));

    deleteCookieFiles(cookie, next);
    EXPECT_FALSE(QFile::exists(cookie));
}

TEST(CookieRotation, CookieFilesAreKeptFromOtherUsers)
{
    // Files and a folder as an earlier version left them, open to everyone.
    test::TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    const QString cookie = dir.writeFile(QStringLiteral("TavrelFolder/nifty_Login_cookies.txt"), "old");
    const QString next = dir.writeFile(QStringLiteral("TavrelFolder/next_cookies.txt"),
                                       "HTTP/1.1 200 OK\r\nSet-Cookie: a=b\r\n");
    // The folder starts at 0755 and the files at 0644, so each later 0700 or 0600 check shows a
    // real change.
    for (const QString& path : {folder, cookie, next})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), path == folder ? 0755 : 0644), 0);

    // A dump taking the cookie file's place carries no access for others along.
    EXPECT_TRUE(checkAndExchangeCookieFile(cookie, next));
    EXPECT_EQ(modeOf(cookie), 0600);

    dir.writeFile(QStringLiteral("TavrelFolder/nifty_Login_cookies.txt"), "again");
    dir.writeFile(QStringLiteral("TavrelFolder/next_cookies.txt"), "HTTP/1.1 200 OK\r\n");
    // Both files are set to 0644 explicitly, so the check does not depend on the mode writeFile
    // leaves them with.
    ASSERT_EQ(::chmod(QFile::encodeName(cookie).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(next).constData(), 0644), 0);
    EXPECT_EQ(makeCookieFilesPrivate(cookie, next), QString());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(cookie), 0600);
    EXPECT_EQ(modeOf(next), 0600);

    // A run's start leaves no cookie file and the folder closed.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(deleteCookieFiles(cookie, next), QString());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(cookie), -1);
    EXPECT_EQ(modeOf(next), -1);
}
