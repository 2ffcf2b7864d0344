/*
 * Builds board log files with BoardLogFile and checks BoardLogSorting::sortFile against them on
 * disk. The first test takes the bytes given by sorting the parsed file in memory with
 * BoardLogSorting::sort as the expected result for sorting the file itself. The second test limits
 * the file size and checks that sortFile then returns NotWritten, leaves the bytes and the folder
 * as they were, and reports the path with the system's text for EFBIG.
 */
#include "app/logcut/BoardLogSorting.h"
#include "store/BoardLogFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using tavrel::test::TempDir;

namespace {

// One record to write: its number and date as given and whether it is still unread.
struct Rec
{
    const char* number;
    const char* date;
    bool unread;
};

// Each record's title is "題 " followed by its number, so the titles follow the records when they
// move; the last message number goes into the header and the delete flag is left empty.
QByteArray boardFile(std::initializer_list<Rec> records, const char* lastNumber)
{
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setNumberOfLastMes(QString::fromLatin1(lastNumber));
    file.header().setDeleteFlag(QString());
    for (const Rec& r : records) {
        MessageRecord record;
        record.setNumber(QString::fromLatin1(r.number));
        record.setDate(QString::fromLatin1(r.date));
        record.setTitle(u"題 "_qs + QString::fromLatin1(r.number));
        record.setDontRead(r.unread ? u"YES"_qs : u"NO"_qs);
        file.body().append(record);
    }
    return file.serialize();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that can't be read gives empty bytes, which never equal a serialized log.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Sorting a file written by this program reads only the records that may move; the file it
// writes must be the one sorting the whole file in memory gives.
TEST(BoardLogSorting, SortingAFileGivesWhatSortingItWholeGives)
{
    const char* d1 = "2004-01-01 10:00:00 +0900";
    const char* d2 = "2004-01-02 10:00:00 +0900";
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"in order", boardFile({{"0", "", true}, {"1", d1, false}, {"2", d2, true}}, "1")},
        {"pages cut newest first", boardFile({{"1", d1, false},
                                              {"2", d1, true},
                                              {"7", d2, true},
                                              {"8", d2, true},
                                              {"5", d1, true},
                                              {"6", d1, false}},
                                             "2")},
        {"a low number late",
         boardFile({{"1", d1, false}, {"3", d1, false}, {"4", d1, false}, {"2", d2, true}}, "4")},
        {"equal numbers ordered by date",
         boardFile({{"1", d1, false}, {"2", d2, false}, {"2", d1, true}}, "9")},
        {"falling from the start", boardFile({{"3", d2, true}, {"2", d1, false}, {"1", "", false}}, "0")},
        {"numbers as written", boardFile({{"7", d1, false}, {"007", d2, true}, {"10", d1, true}}, "")},
    };
    const SortingDefaults defaults{true, 30};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<BoardLogFile> whole = BoardLogFile::parse(c.bytes);
        ASSERT_TRUE(whole);
        // Sorting the parsed file in memory gives the expected result for sortFile.
        BoardLogSorting::sort(*whole, defaults);

        // Every case writes over the same file name in the one temporary folder.
        const QString path = dir.writeFile(u"board"_qs, c.bytes);
        QString error;
        EXPECT_EQ(BoardLogSorting::sortFile(path, defaults, &error), BoardLogSorting::Outcome::Sorted)
            << error.toStdString();
        EXPECT_EQ(readAll(path), whole->serialize());
    }
}

// On a full file system the sorting pass must not replace the log by a short or empty file.
TEST(BoardLogSorting, AFileSizeLimitLeavesTheFileAndReportsTheSystemsReason)
{
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    // 300 records, each with 40 characters of contents, in falling number order, so sorting must
    // rewrite a file far larger than the 16 KiB limit.
    for (int n = 300; n >= 1; --n) {
        MessageRecord record;
        record.setNumber(QString::number(n));
        record.setTitle(u"題 "_qs + QString::number(n));
        record.setContents(QString(40, u'本'));
        record.setDontRead(u"YES"_qs);
        file.body().append(record);
    }
    TempDir dir;
    const QByteArray before = file.serialize();
    const QString path = dir.writeFile(u"B100"_qs, before);
    QString error;
    {
        // The limit only lasts for this block, so the file is read back below without it.
        const test::FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.isSet());
        EXPECT_EQ(BoardLogSorting::sortFile(path, SortingDefaults(), &error),
                  BoardLogSorting::Outcome::NotWritten);
    }
    // The error message is the path, ": " and the system's text for EFBIG.
    EXPECT_EQ(error, path + u": "_qs + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readAll(path), before);
    // Only the original file is left in the folder after the failed write.
    EXPECT_EQ(test::allEntries(dir.path()), QStringList{u"B100"_qs});
}
