/*
 * Checks that AppendableBoardLog, which can hold a file's records in their written form instead of
 * parsing them, serializes and writes exactly the bytes that a full BoardLogFile read and rewrite
 * gives. ourFile builds a board in this program's own layout from record(). appendTwo reads one
 * set of bytes both ways, adds the same two records and unread count to each, and compares the two
 * serializations and the bytes write() puts on disk. The byte cases decide whether records stay in
 * written form, but the output must match either way. Other tests split kept records back into
 * parsed ones, compare error messages on damaged input, and read a board large enough to be
 * checked in pieces.
 */
#include "store/AppendableBoardLog.h"
#include "store/BoardLogFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::readFixture;
using tavrel::test::TempDir;

namespace {

// Fills the fields the tests compare: the title and contents carry the number and the date is
// fixed. DontRead "NO" marks the record as read, which the unread check of kept records relies on.
MessageRecord record(const QString& number, const QString& contents)
{
    MessageRecord r;
    r.setNumber(number);
    r.setTitle(u"題名 "_qs + number);
    r.setDate(u"2004-01-01 10:00:00 +0900"_qs);
    r.setContents(contents);
    r.setDontRead(u"NO"_qs);
    return r;
}

// A file as this program writes it: texts with references, a carriage return, an unknown
// text key, and a header with typed values of its own.
QByteArray ourFile()
{
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setKaigishitsuName(u"会議室 & <雑談>"_qs);
    file.header().setNumberOfLastMes(u"3"_qs);
    // A boolean under an unknown header key, so the header holds a value that is not text.
    file.header().setOther(u"Shown"_qs, PlistValue(true));
    // The entity reference, CRLF and markup must come back unchanged through the escaping on both
    // paths.
    file.body().append(record(u"1"_qs, u"a &amp; b\r\n<br>"_qs));
    // A number with leading zeros stays text: the kept list must report "007", not 7.
    file.body().append(record(u"007"_qs, u"七"_qs));
    MessageRecord extra = record(u"3"_qs, u"三"_qs);
    extra.setOther(u"Extra"_qs, PlistValue(u"x"_qs));
    file.body().append(extra);
    return file.serialize();
}

// What adding two records gives through the whole reading, and through the appending one.
struct Appended
{
    QByteArray whole;
    QByteArray appending;
    // Whether the appending reading held any records in written form before anything was added.
    bool kept = false;
};

// Both readings see the same file on disk. After a failed reading it returns early with empty
// bytes and kept false, and the EXPECT above has already marked the case.
Appended appendTwo(const QByteArray& bytes)
{
    TempDir dir;
    const QString path = dir.writeFile(u"board"_qs, bytes);
    Appended out;
    QString error;
    std::optional<BoardLogFile> whole = BoardLogFile::read(path, &error);
    EXPECT_TRUE(whole) << error.toStdString();
    std::optional<AppendableBoardLog> appending = AppendableBoardLog::read(path, &error);
    EXPECT_TRUE(appending) << error.toStdString();
    if (!whole || !appending)
        return out;
    out.kept = !appending->keptRecordList().isEmpty();
    // recordCount covers kept records too: for ourFile all three are kept and none parsed, yet the
    // count must still equal the whole body's three.
    EXPECT_EQ(appending->recordCount(), whole->body().size());
    // The new contents hold a bare "&", which each serializer has to escape the same way.
    for (const QString& n : {u"8"_qs, u"9"_qs}) {
        whole->body().append(record(n, u"新しい &"_qs));
        appending->file().body().append(record(n, u"新しい &"_qs));
    }
    whole->header().setMidokuSu(u"2"_qs);
    appending->file().header().setMidokuSu(u"2"_qs);
    out.whole = whole->serialize();
    out.appending = appending->serialize();
    // Writing sends the same bytes in pieces.
    const QString written = dir.filePath(u"written"_qs);
    EXPECT_TRUE(appending->write(written, &error)) << error.toStdString();
    QFile file(written);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The file on disk must equal serialize() byte for byte, however the pieces were split.
    EXPECT_EQ(file.readAll(), out.appending);
    return out;
}

} // namespace

TEST(AppendableBoardLog, GivesTheBytesOfAWholeRewriteAndKeepsRecordsOnlyInTheWrittenForm)
{
    const QByteArray ours = ourFile();
    // An extra root key after Body; the case table expects no kept records for it.
    QByteArray withRootKey = ours;
    withRootKey.replace("\t</array>\n</dict>",
                        "\t</array>\n\t<key>Saved by</key>\n\t<string>me</string>\n</dict>");
    QByteArray typedRecord = ours;
    // A record value typed as an integer rather than a string, also read without kept records.
    typedRecord.replace("<string>七</string>", "<integer>7</integer>");
    QByteArray emptyBody = BoardLogFile().serialize();
    QByteArray spacedHeader = ours;
    // Adding only a blank line after the Header key is enough to make the reading fall back.
    spacedHeader.replace("\t<key>Header</key>\n", "\t<key>Header</key>\n\n");

    const struct
    {
        const char* name;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"written by this program", ours, true},
        {"other root key after the body", withRootKey, false},
        {"a record holding a number", typedRecord, false},
        {"empty body", emptyBody, false},
        {"other white space around the header", spacedHeader, false},
        {"written by another program", readFixture(u"plist/boardlog_sorted.plist"_qs), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Appended appended = appendTwo(c.bytes);
        EXPECT_EQ(appended.kept, c.kept);
        // Kept or not, the appended output must equal the whole rewrite byte for byte.
        EXPECT_EQ(appended.appending, appended.whole);
    }
}

TEST(AppendableBoardLog, KeepsWhatSortingNeedsSplitsAnywhereAndStartsAfresh)
{
    TempDir dir;
    const QString path = dir.writeFile(u"board"_qs, ourFile());
    std::optional<AppendableBoardLog> log = AppendableBoardLog::read(path);
    ASSERT_TRUE(log);
    QList<QString> numbers;
    for (const AppendableBoardLog::KeptRecord& record : log->keptRecordList())
        numbers.append(record.number);
    // Kept records report their numbers as written and in file order.
    EXPECT_EQ(numbers, (QList<QString>{u"1"_qs, u"007"_qs, u"3"_qs}));
    EXPECT_EQ(log->keptRecordList().at(1).date, u"2004-01-01 10:00:00 +0900"_qs);
    EXPECT_FALSE(log->keptRecordList().at(1).unread);
    // Any kept record reads alone as it reads in the whole file.
    const std::optional<BoardLogFile> whole = BoardLogFile::read(path);
    ASSERT_TRUE(whole);
    // keptRecord(i) parses record i alone; it must equal the record the full reading gives at the
    // same index.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(log->keptRecord(i), std::optional<MessageRecord>(whole->body().at(i)));

    // Taking the kept records back as records at any place changes nothing in what is written.
    const QByteArray serialized = log->serialize();
    // Runs from 3 (nothing taken, three kept) down to 0 (all taken, none kept). Index 1, for
    // example, leaves one kept record and two parsed ones.
    for (qsizetype index : {3, 2, 1, 0}) {
        SCOPED_TRACE(index);
        std::optional<AppendableBoardLog> split = AppendableBoardLog::read(path);
        ASSERT_TRUE(split);
        ASSERT_TRUE(split->takeKeptRecordsFrom(index));
        EXPECT_EQ(split->keptRecordList().size(), index);
        EXPECT_EQ(split->file().body().size(), 3 - index);
        // Every split serializes to the same bytes as the unsplit log.
        EXPECT_EQ(split->serialize(), serialized);
    }
    // The unsplit log holds all three records only in kept form, yet its header is parsed and
    // readable.
    EXPECT_TRUE(log->file().body().isEmpty());
    EXPECT_EQ(log->file().header().kaigishitsuName(), u"会議室 & <雑談>"_qs);

    // After the kept records are dropped, writing keeps only the parsed body: the single new
    // record.
    log->dropKeptRecords();
    log->file().body().append(record(u"1"_qs, u"x"_qs));
    ASSERT_TRUE(log->write(path));
    const std::optional<BoardLogFile> written = BoardLogFile::read(path);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->body().size(), 1);
    EXPECT_EQ(written->body().at(0).contents(), u"x"_qs);
}

TEST(AppendableBoardLog, RefusesWhatTheWholeReadingRefusesWithTheSameMessage)
{
    QByteArray badReference = ourFile();
    // An unknown entity reference inside a record.
    badReference.replace("<string>七</string>", "<string>七 &bogus;</string>");
    QByteArray badUtf8 = ourFile();
    // Puts two bytes in place of the character, so the record's text is not valid UTF-8.
    badUtf8.replace("七", "\xE4\xB8");
    QByteArray recordNotDict = ourFile();
    // A string element placed before the third record's dictionary, so the body array holds
    // something that is not a record.
    recordNotDict.replace(
        "\t\t<dict>\n\t\t\t<key>Number</key>\n\t\t\t<string>3</string>",
        "\t\t<string>x</string>\n\t\t<dict>\n\t\t\t<key>Number</key>\n\t\t\t<string>3</string>");
    QByteArray truncated = ourFile();
    // Dropping the last 20 bytes cuts off the closing tags.
    truncated.chop(20);

    TempDir dir;
    for (const QByteArray& bytes : {badReference, badUtf8, recordNotDict, truncated}) {
        const QString path = dir.writeFile(u"board"_qs, bytes);
        QString wholeError;
        QString appendingError;
        EXPECT_FALSE(BoardLogFile::read(path, &wholeError));
        EXPECT_FALSE(AppendableBoardLog::read(path, &appendingError));
        EXPECT_FALSE(appendingError.isEmpty());
        // The appending reading must not only refuse but give the whole reading's message word for
        // word.
        EXPECT_EQ(appendingError, wholeError);
    }
}

TEST(AppendableBoardLog, ABoardReadInManyPiecesReadsAsAWholeOne)
{
    // About 2.3 MB: the records are checked a megabyte at a time.
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    for (int n = 1; n <= 1200; ++n)
        file.body().append(record(QString::number(n), u"本文 &amp; <br>\n"_qs.repeated(95)));
    const QByteArray ours = file.serialize();
    // 2 << 20 is 2,097,152 bytes, so the records cannot fit in one megabyte piece.
    ASSERT_GT(ours.size(), 2 << 20);
    // The start of record 1100, far past the first megabyte, where each change below is inserted.
    const QByteArray late = "\t\t<dict>\n\t\t\t<key>Number</key>\n\t\t\t<string>1100</string>";
    ASSERT_TRUE(ours.contains(late));
    QByteArray commented = ours;
    commented.replace(late, QByteArray("\t\t<!-- a note -->\n" + late));
    QByteArray docType = ours;
    docType.replace(late, QByteArray("\t\t<!DOCTYPE plist>\n" + late));
    QByteArray declaration = ours;
    declaration.replace(late, QByteArray("\t\t<?xml version=\"1.0\"?>\n" + late));
    QByteArray badReference = ours;
    badReference.replace(late, QByteArray(late + "\n\t\t\t<key>Bad</key>\n\t\t\t<string>&bogus;</string>"));
    QByteArray badUtf8 = ours;
    badUtf8.replace(late, QByteArray(late + "\n\t\t\t<key>Bad</key>\n\t\t\t<string>\xFF</string>"));

    const Appended whole = appendTwo(ours);
    EXPECT_TRUE(whole.kept);
    EXPECT_EQ(whole.appending, whole.whole);
    // A comment among the records is kept with them: the same contents.
    const Appended withComment = appendTwo(commented);
    EXPECT_TRUE(withComment.kept);
    // Compared as parsed files rather than as bytes.
    EXPECT_EQ(BoardLogFile::parse(withComment.appending), BoardLogFile::parse(withComment.whole));
    // A declaration there, which a piece alone would take, is left to the whole reading.
    const Appended withDeclaration = appendTwo(declaration);
    // A declaration among the records turns kept off, and the bytes still match the whole rewrite.
    EXPECT_FALSE(withDeclaration.kept);
    EXPECT_EQ(withDeclaration.appending, withDeclaration.whole);

    TempDir dir;
    // A doctype, bad reference or invalid byte deep in the file is refused by both readings with
    // the same message.
    for (const QByteArray& bytes : {docType, badReference, badUtf8}) {
        const QString path = dir.writeFile(u"board"_qs, bytes);
        QString wholeError;
        QString appendingError;
        EXPECT_FALSE(BoardLogFile::read(path, &wholeError));
        EXPECT_FALSE(AppendableBoardLog::read(path, &appendingError));
        EXPECT_FALSE(appendingError.isEmpty());
        EXPECT_EQ(appendingError, wholeError);
    }
}
