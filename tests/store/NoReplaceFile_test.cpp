/*
 * Checks renaming and writing that refuse to replace anything already at the destination. Each
 * call returns Done, Exists or Failed and can report why through an optional error text. Folder
 * listings confirm that nothing was overwritten and that no temporary is left behind.
 */
#include "store/NoReplaceFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Lists every entry in the folder, hidden and system ones included, sorted by name, so a leftover
// temporary or a dangling link shows up in comparisons.
QStringList entries(const TempDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(NoReplaceFile, RenamingNeverReplacesAFile)
{
    TempDir dir;
    const QString a = dir.writeFile(u"a"_s, "A");
    const QString b = dir.writeFile(u"b"_s, "B");
    QString error;
    // The destination exists, so the rename is refused with Exists. The error begins with the
    // destination's path, and both files keep their contents.
    EXPECT_EQ(NoReplaceFile::rename(a, b, &error), NoReplaceFile::Result::Exists);
    EXPECT_TRUE(error.startsWith(b)) << error.toStdString();
    EXPECT_EQ(readFile(a), "A");
    EXPECT_EQ(readFile(b), "B");

    // The error argument is optional. A free destination is renamed to, and the source name
    // disappears.
    EXPECT_EQ(NoReplaceFile::rename(a, dir.filePath(u"c"_s)), NoReplaceFile::Result::Done);
    EXPECT_EQ(entries(dir), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(readFile(dir.filePath(u"c"_s)), "A");

    // A missing source gives Failed, with an error that begins with the source's path.
    EXPECT_EQ(NoReplaceFile::rename(dir.filePath(u"gone"_s), dir.filePath(u"d"_s), &error),
              NoReplaceFile::Result::Failed);
    EXPECT_TRUE(error.startsWith(dir.filePath(u"gone"_s))) << error.toStdString();
}

TEST(NoReplaceFile, WritingANewFileNeverReplacesOneAndLeavesNoTemporary)
{
    TempDir dir;
    const QString b = dir.writeFile(u"b"_s, "B");
    // Writing to an existing file is refused and its contents stay as they were.
    EXPECT_EQ(NoReplaceFile::write(b, "new"), NoReplaceFile::Result::Exists);
    EXPECT_EQ(readFile(b), "B");
    // A dangling link is something under the name as well.
    ASSERT_TRUE(QFile::link(dir.filePath(u"nowhere"_s), dir.filePath(u"link"_s)));
    // The link's target does not exist, yet the name is taken, so the write is still refused.
    EXPECT_EQ(NoReplaceFile::write(dir.filePath(u"link"_s), "new"), NoReplaceFile::Result::Exists);

    EXPECT_EQ(NoReplaceFile::write(dir.filePath(u"c"_s), "C"), NoReplaceFile::Result::Done);
    EXPECT_EQ(readFile(dir.filePath(u"c"_s)), "C");
    // Only the three named entries remain, so the successful write left no temporary behind.
    EXPECT_EQ(entries(dir), (QStringList{u"b"_s, u"c"_s, u"link"_s}));
    QString error;
    // A missing parent folder gives Failed with a non-empty reason.
    EXPECT_EQ(NoReplaceFile::write(dir.filePath(u"no/such/folder"_s), "x", &error),
              NoReplaceFile::Result::Failed);
    EXPECT_FALSE(error.isEmpty());
}
