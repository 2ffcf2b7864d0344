/*
 * Checks how BackupLogFile numbers and finds backups of a board log, named as the board path, a
 * dot and a positive decimal number. nextNumber is one above the largest number present.
 * newestBackup chooses by modification time and then by number. moveToBackup and
 * restoreNewestBackup rename between the board name and a backup, and keepAsBackup leaves the
 * board in place. setModified pins file times so that each case fixes which backup is newest.
 */
#include "store/BackupLogFile.h"
#include "store/PropertyList.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>

using namespace tavrel;
using tavrel::test::readFile;
using tavrel::test::TempDir;

namespace {

// Sets a file's modification time to a fixed moment plus `seconds`.
void setModified(const QString& path, int seconds)
{
    // Both access and modification time become 1000000000 seconds after the epoch plus `seconds`,
    // with no nanoseconds.
    const timespec times[2] = {{1000000000 + seconds, 0}, {1000000000 + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

TEST(BackupLogFile, NextNumberIsAboveEveryBackupAndTheNewestIsByTimeThenNumber)
{
    struct Present
    {
        QString suffix;
        int modified; // seconds; the larger, the later
    };
    struct Case
    {
        const char* name;
        QList<Present> present;
        // The number moveToBackup should take; 0 where none is left.
        int next;
        QString newest; // suffix; empty for none
    };
    // In "other names" only ".2" counts, so next is 3. Leading zeros, ".0", signs, inner dots, no
    // digits and a number too large for int are all skipped. With INT_MAX present, no higher
    // number is left and nextNumber gives 0.
    const Case cases[] = {
        {"none", {}, 1, QString()},
        {"a gap: .1 and .3", {{u".1"_qs, 1}, {u".3"_qs, 3}}, 4, u".3"_qs},
        {".2 only", {{u".2"_qs, 2}}, 3, u".2"_qs},
        {"numbers, not text: .1 .2 .10", {{u".1"_qs, 1}, {u".2"_qs, 2}, {u".10"_qs, 10}}, 11, u".10"_qs},
        // A gap filled by an older version: .2 was made after .3.
        {"time decides over the number", {{u".1"_qs, 1}, {u".2"_qs, 5}, {u".3"_qs, 3}}, 4, u".2"_qs},
        {"the higher number decides between equal times",
         {{u".2"_qs, 7}, {u".5"_qs, 7}, {u".4"_qs, 7}},
         6,
         u".5"_qs},
        {"other names are no backups",
         {{u".01"_qs, 9},
          {u".x"_qs, 9},
          {u".1.1"_qs, 9},
          {u".-4"_qs, 9},
          {u"."_qs, 9},
          {u"x.6"_qs, 9},
          {u".99999999999"_qs, 9},
          {u".0"_qs, 9},
          {u".2"_qs, 1}},
         3,
         u".2"_qs},
        {"the largest number leaves none to take",
         {{u"." + QString::number(INT_MAX), 1}},
         0,
         u"." + QString::number(INT_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A board identifier with a dot keeps its whole name.
        const QString board = dir.writeFile(u"Warehouse/for.um"_qs, "board");
        for (const Present& p : c.present)
            setModified(dir.writeFile(u"Warehouse/for.um"_qs + p.suffix, p.suffix.toLatin1()), p.modified);
        EXPECT_EQ(BackupLogFile::nextNumber(board), c.next);
        EXPECT_EQ(BackupLogFile::newestBackup(board), c.newest.isEmpty() ? QString() : board + c.newest);

        // The move takes the next number; the restore brings back the newest, never the
        // file just moved unless it is the newest.
        QString error;
        const std::optional<QString> moved = BackupLogFile::moveToBackup(board, &error);
        // No number is left: the move fails with a message and the board stays.
        if (c.next == 0) {
            EXPECT_FALSE(moved);
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(readFile(board), "board");
            continue;
        }
        ASSERT_TRUE(moved) << error.toStdString();
        EXPECT_EQ(*moved, BackupLogFile::backupPath(board, c.next));
        EXPECT_EQ(readFile(*moved), "board");
        EXPECT_FALSE(QFileInfo::exists(board));
        // The board was written just now, later than every pinned time, and the rename keeps its
        // time. So the moved file is the newest, and it is the one brought back.
        ASSERT_TRUE(BackupLogFile::restoreNewestBackup(board, &error)) << error.toStdString();
        EXPECT_EQ(readFile(board), "board");
        EXPECT_FALSE(QFileInfo::exists(*moved));
    }
}

TEST(BackupLogFile, AFolderOrDanglingLinkTakesANumberButIsNeverRestored)
{
    TempDir dir;
    const QString board = dir.writeFile(u"B"_qs, "board");
    setModified(dir.writeFile(u"B.1"_qs, "one"), 1);
    dir.makeDir(u"B.7"_qs);
    ASSERT_TRUE(QFile::link(dir.filePath(u"nowhere"_qs), dir.filePath(u"B.9"_qs)));
    // A folder and a dangling link still take numbers 7 and 9, so the next is 10, yet only the
    // regular file .1 is offered for restore.
    EXPECT_EQ(BackupLogFile::existingNumbers(board), (QList<int>{1, 7, 9}));
    EXPECT_EQ(BackupLogFile::nextNumber(board), 10);
    EXPECT_EQ(BackupLogFile::newestBackup(board), board + u".1");
}

TEST(BackupLogFile, KeepingAsBackupLeavesTheFileInPlaceAndAReplacementLeavesTheBackupAlone)
{
    TempDir dir;
    const QString board = dir.writeFile(u"B"_qs, "old");
    dir.writeFile(u"B.2"_qs, "older");
    QString error;
    const std::optional<QString> kept = BackupLogFile::keepAsBackup(board, &error);
    ASSERT_TRUE(kept) << error.toStdString();
    // One above the existing .2.
    EXPECT_EQ(*kept, board + u".3");
    EXPECT_EQ(readFile(board), "old");
    EXPECT_EQ(readFile(*kept), "old");

    // The atomic write gives the board name a new file; the backup keeps the old bytes.
    ASSERT_TRUE(PropertyList::writeBytes(board, "new", &error)) << error.toStdString();
    EXPECT_EQ(readFile(board), "new");
    EXPECT_EQ(readFile(*kept), "old");
    EXPECT_EQ(readFile(board + u".2"), "older");

    // A board log file that is a symbolic link: the backup holds the file it points to,
    // which is what a write replaces.
    const QString real = dir.writeFile(u"elsewhere/real"_qs, "linked old");
    const QString linked = dir.filePath(u"L"_qs);
    ASSERT_TRUE(QFile::link(real, linked));
    const std::optional<QString> ofLink = BackupLogFile::keepAsBackup(linked, &error);
    ASSERT_TRUE(ofLink) << error.toStdString();
    // The backup is a regular file with the target's bytes, not a copy of the link.
    EXPECT_FALSE(QFileInfo(*ofLink).isSymLink());
    ASSERT_TRUE(PropertyList::writeBytes(linked, "linked new", &error)) << error.toStdString();
    EXPECT_EQ(readFile(real), "linked new");
    EXPECT_EQ(readFile(*ofLink), "linked old");

    // An absent board cannot be kept, and the message names it.
    EXPECT_FALSE(BackupLogFile::keepAsBackup(dir.filePath(u"absent"_qs), &error));
    EXPECT_TRUE(error.contains(u"absent"_qs)) << error.toStdString();
}

TEST(BackupLogFile, RestoringNeedsABackupAndAFreeName)
{
    TempDir dir;
    const QString board = dir.filePath(u"B"_qs);
    QString error;
    // There is nothing to restore in an empty folder.
    EXPECT_FALSE(BackupLogFile::restoreNewestBackup(board, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(BackupLogFile::moveToBackup(board, &error));
    // The failed move of an absent board creates nothing.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A file in the way is never overwritten.
    dir.writeFile(u"B.1"_qs, "backup");
    dir.writeFile(u"B"_qs, "in the way");
    error.clear();
    // Restore refuses because B exists, and both files stay as they were.
    EXPECT_FALSE(BackupLogFile::restoreNewestBackup(board, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(board), "in the way");
    EXPECT_EQ(readFile(board + u".1"), "backup");
}
