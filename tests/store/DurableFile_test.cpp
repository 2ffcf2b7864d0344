/*
 * Checks the low-level steps of writing a file durably. These are the folder that holds a target,
 * creating uniquely named hidden temporaries beside it, syncing a file and a folder, and
 * formatting a failure. The sync and create calls return 0 on success and otherwise an errno
 * value, which the test compares directly.
 */
#include "store/DurableFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using tavrel::test::TempDir;
using namespace Qt::StringLiterals;

TEST(DurableFile, TemporariesAreFreshDotNamesBesideTheTargetAndSyncsSayWhyTheyFail)
{
    TempDir dir;
    const QByteArray target = QFile::encodeName(dir.filePath(u"B100"_s));
    EXPECT_EQ(DurableFile::folderOf(target), QFile::encodeName(dir.path()));
    // A bare name lies in the current folder ".", and a name directly under the root lies in "/".
    EXPECT_EQ(DurableFile::folderOf("B100"), ".");
    EXPECT_EQ(DurableFile::folderOf("/B100"), "/");

    int first = -1;
    int second = -1;
    QByteArray firstPath;
    QByteArray secondPath;
    ASSERT_EQ(DurableFile::createTemporary(target, 0600, &first, &firstPath), 0);
    // Two temporaries for the same target must not collide, so each call yields a fresh path.
    ASSERT_EQ(DurableFile::createTemporary(target, 0600, &second, &secondPath), 0);
    EXPECT_NE(firstPath, secondPath);
    for (const QByteArray& path : {firstPath, secondPath}) {
        const QFileInfo info(QFile::decodeName(path));
        EXPECT_EQ(info.absolutePath(), dir.path());
        // Each temporary is hidden, starts with the target's name plus a dot, and is recognised by
        // isTemporaryName.
        EXPECT_TRUE(info.fileName().startsWith(u".B100."_s)) << path.constData();
        EXPECT_TRUE(DurableFile::isTemporaryName(info.fileName())) << path.constData();
    }
    ASSERT_EQ(::write(first, "x", 1), 1);
    EXPECT_EQ(DurableFile::syncFile(first), 0);
    ::close(first);
    ::close(second);
    // An invalid descriptor gives EBADF as the return value instead of -1.
    EXPECT_EQ(DurableFile::syncFile(-1), EBADF);

    EXPECT_EQ(DurableFile::syncFolder(QFile::encodeName(dir.path())), 0);
    const QByteArray missing = QFile::encodeName(dir.filePath(u"gone"_s));
    EXPECT_EQ(DurableFile::syncFolder(missing), ENOENT);
    int fd = -1;
    QByteArray path;
    // Creating a temporary in a missing folder reports that folder's ENOENT.
    EXPECT_EQ(DurableFile::createTemporary(missing + "/B100", 0600, &fd, &path), ENOENT);
    // A failure text is the path, ": ", and the local-encoded strerror text.
    EXPECT_EQ(DurableFile::failure(u"/x/B100"_s, ENOENT),
              u"/x/B100: "_s + QString::fromLocal8Bit(std::strerror(ENOENT)));
}
