/*
 * Checks that a download waits in a dot-named ".download" temporary beside its target. Commit
 * moves that temporary over the target only when it exists, and discard throws an unwanted one
 * away.
 */
#include "store/DownloadedFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using tavrel::test::TempDir;
using namespace Qt::StringLiterals;

TEST(DownloadedFile, CommitReplacesTheFileAndAFailureKeepsTheOldOne)
{
    TempDir dir;
    const QString name = u"forum_list.html"_s;
    EXPECT_EQ(DownloadedFile::temporaryName(name), u".forum_list.html.download"_s);
    dir.writeFile(name, "old");

    // Nothing downloaded: the old file stays and the reason names it.
    QString error;
    EXPECT_FALSE(DownloadedFile::commit(dir.path(), name, &error));
    // With no temporary present, the error names the target's path, followed by ": " and the
    // system text for ENOENT.
    EXPECT_EQ(error, dir.filePath(name) + u": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(test::readFile(dir.filePath(name)), "old");

    dir.writeFile(DownloadedFile::temporaryName(name), "new");
    EXPECT_TRUE(DownloadedFile::commit(dir.path(), name, &error));
    EXPECT_EQ(test::readFile(dir.filePath(name)), "new");
    // After a successful commit the temporary is gone and only the target remains in the folder.
    EXPECT_EQ(test::allEntries(dir.path()), QStringList{name});

    dir.writeFile(DownloadedFile::temporaryName(name), "partial");
    // Discard removes the temporary and leaves the committed target untouched.
    DownloadedFile::discard(dir.path(), name);
    EXPECT_EQ(test::allEntries(dir.path()), QStringList{name});
}
