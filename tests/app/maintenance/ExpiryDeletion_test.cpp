/*
 * Tests expiry deletion at three levels. ExpiryRule decides for one record, from a board header's
 * delete flag and day count and the present moment, whether it goes; ExpiryDeletion::apply runs
 * that rule over a board held in memory, sets indent levels to 0, recounts unread messages and
 * fills in a missing forum or board name from the title. runOverWarehouse does this for the files
 * of a folder and writes only boards that changed, while deleteFromFile reports a write that
 * failed. The shared `now` and ago() make every age in the cases exact to the second.
 */
#include "app/BrowserTestSupport.h"
#include "app/maintenance/ExpiryDeletion.h"
#include "app/maintenance/ExpiryRule.h"
#include "store/AtomicFile.h"
#include "store/DateText.h"
#include "support/QtPrinters.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Carries 500 ms that ago() cuts off, so a record dated ago(n) is n seconds and half a second old
// by the clock; the cases show that half second does not count toward the age.
const QDateTime now(QDate(2004, 6, 30), QTime(12, 0, 0, 500), japanTime());

// A record numbered 1 with just the three fields the cases vary; tests needing several records
// renumber it.
MessageRecord record(const QString& lock, const QString& dontRead, const QString& date)
{
    MessageRecord r;
    r.setNumber(QStringLiteral("1"));
    r.setLock(lock);
    r.setDontRead(dontRead);
    r.setDate(date);
    return r;
}

// Header from newFileHeader with only the expiry flag and day count set.
BoardLogHeader header(const QString& deleteFlag, const QString& deleteDay)
{
    BoardLogHeader h = BoardLogHeader::newFileHeader();
    h.setDeleteFlag(deleteFlag);
    h.setDeleteDay(deleteDay);
    return h;
}

// `seconds` before the present moment, as date text.
QString ago(qint64 seconds)
{
    return formatDateText(now.addSecs(-seconds).addMSecs(-now.time().msec()));
}

// 86400 seconds, so 1.5 days is 129600 seconds: ago(129601) is removed and ago(129600) stays.
constexpr qint64 day = 24 * 60 * 60;

// The cases establish: a lock of DEL, in capitals only, removes a record whatever the board flag,
// read state or date; otherwise removal needs the flag YES in capitals, lock NO, a read state
// other than YES (empty counts as read), a readable date and an age of more than the day count in
// whole seconds, a missing or non-numeric count being 0.
TEST(ExpiryRuleTest, RemovesMarkedRecordsAndOldReadUnlockedOnesOnEnabledBoards)
{
    const struct
    {
        const char* what;
        QString deleteFlag;
        QString deleteDay;
        QString lock;
        QString dontRead;
        QString date;
        // Expected result of rule.removes for that record.
        bool removed;
    } cases[] = {
        {"old, read, unlocked", u"YES"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(31 * day), true},
        {"young", u"YES"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(29 * day), false},
        {"exactly the age to the second", u"YES"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(30 * day), false},
        {"one second older", u"YES"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(30 * day + 1), true},
        {"fractional days", u"YES"_qs, u"1.5"_qs, u"NO"_qs, u"NO"_qs, ago(day + day / 2 + 1), true},
        {"fractional days, younger", u"YES"_qs, u"1.5"_qs, u"NO"_qs, u"NO"_qs, ago(day + day / 2), false},
        {"locked and old", u"YES"_qs, u"30"_qs, u"YES"_qs, u"NO"_qs, ago(300 * day), false},
        {"marked for deletion, young", u"YES"_qs, u"30"_qs, u"DEL"_qs, u"NO"_qs, ago(1), true},
        {"unread and old", u"YES"_qs, u"30"_qs, u"NO"_qs, u"YES"_qs, ago(300 * day), false},
        {"unread and marked", u"YES"_qs, u"30"_qs, u"DEL"_qs, u"YES"_qs, ago(1), true},
        {"board off, old", u"NO"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(300 * day), false},
        {"board off, marked", u"NO"_qs, u"30"_qs, u"DEL"_qs, u"YES"_qs, ago(1), true},
        {"board flag empty", QString(), u"30"_qs, u"NO"_qs, u"NO"_qs, ago(300 * day), false},
        {"board flag in lower case", u"yes"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs, ago(300 * day), false},
        {"lock in lower case is no mark", u"YES"_qs, u"30"_qs, u"del"_qs, u"YES"_qs, ago(300 * day), false},
        {"no days: every read message is old", u"YES"_qs, QString(), u"NO"_qs, u"NO"_qs, ago(1), true},
        {"non-numeric days count as 0", u"YES"_qs, u"many"_qs, u"NO"_qs, u"NO"_qs, ago(1), true},
        {"0 days: this very second stays", u"YES"_qs, u"0"_qs, u"NO"_qs, u"NO"_qs, ago(0), false},
        {"unparsable date is never old", u"YES"_qs, u"0"_qs, u"NO"_qs, u"NO"_qs, u"2004/05/12 13:45"_qs,
         false},
        {"no date is never old", u"YES"_qs, u"0"_qs, u"NO"_qs, u"NO"_qs, QString(), false},
        {"unparsable date, marked", u"NO"_qs, u"0"_qs, u"DEL"_qs, u"NO"_qs, u"garbage"_qs, true},
        {"no read state counts as read", u"YES"_qs, u"30"_qs, u"NO"_qs, QString(), ago(31 * day), true},
        {"another offset, same instant", u"YES"_qs, u"30"_qs, u"NO"_qs, u"NO"_qs,
         formatDateText(now.addSecs(-30 * day - 1).toOffsetFromUtc(-5 * 3600).addMSecs(-500)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A rule per case, since the flag and day count live in the header.
        const ExpiryRule rule(header(c.deleteFlag, c.deleteDay), now);
        // The last case writes its date at a −05:00 offset and still counts as 30 days and 1 s
        // old, so ages are taken between instants, not from the wall-clock text.
        EXPECT_EQ(rule.removes(record(c.lock, c.dontRead, c.date)), c.removed);
    }
}

// Board with the given header and records, built in memory without touching disk.
BoardLogFile boardOf(const BoardLogHeader& h, const QList<MessageRecord>& records)
{
    BoardLogFile board;
    board.header() = h;
    board.body() = records;
    return board;
}

TEST(ExpiryDeletionTest, KeepsLevelZeroRecountsUnreadAndDerivesMissingNames)
{
    // The full-width colon is the separator the title is split at to derive forum and board names.
    const ExpiryDeletion deletion(now, u"："_qs);
    BoardLogHeader h = header(u"YES"_qs, u"30"_qs);
    // Five parts: the third becomes the forum name, and the fourth onward, separator kept, the
    // board name.
    h.setKaigishitsuName(u"ニフティ：フォーラム：猫の部屋：雑談：続き"_qs);
    h.remove(BoardLogHeader::ForumName);
    // Forum name absent and unread count wrong at 17, so both must be rederived.
    h.setMidokuSu(u"17"_qs);
    QList<MessageRecord> records;
    for (int i = 1; i <= 5; ++i) {
        // Odd-numbered records are unread; only record 2 is both read and 40 days old, so it alone
        // goes.
        MessageRecord r = record(u"NO"_qs, i % 2 ? u"YES"_qs : u"NO"_qs, ago((i == 2 ? 40 : 1) * day));
        r.setNumber(QString::number(i));
        // Indent levels 1 to 5, all expected back as 0.
        r.setIndentLevel(QString::number(i));
        records.append(r);
    }
    BoardLogFile board = boardOf(h, records);
    const ExpiryDeletion::BoardChange change = deletion.apply(board);
    // 1 removed, 4 kept; the header changed through the recount and the derived names.
    EXPECT_EQ(change.removed, 1);
    EXPECT_EQ(change.kept, 4);
    EXPECT_TRUE(change.headerChanged);
    EXPECT_EQ(numbersOf(board.body()), (QStringList{u"1"_qs, u"3"_qs, u"4"_qs, u"5"_qs}));
    for (const MessageRecord& r : board.body())
        EXPECT_EQ(r.indentLevel(), u"0"_qs);
    // Records 1, 3 and 5 remain unread: 3.
    EXPECT_EQ(board.header().midokuSu(), u"3"_qs);
    EXPECT_EQ(board.header().forumName(), u"猫の部屋"_qs);
    EXPECT_EQ(board.header().boardName(), u"雑談：続き"_qs);

    // Names already there stay; a title of three parts gives no forum name.
    BoardLogHeader named = header(u"NO"_qs, u"30"_qs);
    named.setKaigishitsuName(u"a：b：c"_qs);
    named.setForumName(QString());
    named.setBoardName(u"kept"_qs);
    BoardLogFile other = boardOf(named, {});
    deletion.apply(other);
    EXPECT_EQ(other.header().forumName(), QString());
    EXPECT_EQ(other.header().boardName(), u"kept"_qs);
    // The recount runs here too, though the flag is NO and the body empty.
    EXPECT_EQ(other.header().midokuSu(), u"0"_qs);
}

TEST(ExpiryDeletionTest, TheForumNameIsSplitAtTheGivenSeparator)
{
    BoardLogHeader h = header(u"NO"_qs, u"30"_qs);
    h.setKaigishitsuName(u"a / b / forum / board"_qs);
    h.setForumName(QString());
    h.setBoardName(u"x"_qs);
    BoardLogFile board = boardOf(h, {});
    // With " / " as separator the third part of the title is again the forum name; the board name
    // was already set.
    ExpiryDeletion(now, u" / "_qs).apply(board);
    EXPECT_EQ(board.header().forumName(), u"forum"_qs);
}

class ExpiryFilesTest : public ::testing::Test
{
protected:
    ExpiryFilesTest()
        : warehouse(dir.makeDir(u"Warehouse"_qs))
    {}

    QString write(const QString& name, const BoardLogFile& board)
    {
        // Writes the board under the given name and returns its path; a failed write is reported
        // with the writer's error text.
        const QString path = warehouse + u'/' + name;
        QString error;
        EXPECT_TRUE(board.write(path, &error)) << error.toStdString();
        return path;
    }

    // A complete board: derived names present, "MidokuSu" right.
    BoardLogFile settled(const QString& deleteFlag, const QList<MessageRecord>& records)
    {
        BoardLogHeader h = header(deleteFlag, u"30"_qs);
        h.setKaigishitsuName(u"a：b：forum：board"_qs);
        h.setForumName(u"forum"_qs);
        h.setBoardName(u"board"_qs);
        BoardLogFile board = boardOf(h, records);
        // midokuSu is taken from unreadCount so a run finds nothing to correct in the header.
        board.header().setMidokuSu(QString::number(board.unreadCount()));
        return board;
    }

    TempDir dir;
    // Initialized from `dir`, which is declared first and so already exists when this is set.
    QString warehouse;
    // Same separator and moment as the rule tests.
    const ExpiryDeletion deletion{now, u"："_qs};
};

TEST_F(ExpiryFilesTest, WritesOnlyBoardsThatChangeAndLeavesUnreadableFilesAlone)
{
    // old (no. 1, 40 days, read), young (no. 2, 1 day, indent 3) and marked (no. 3, DEL, unread)
    // combine into boards that change for different reasons.
    MessageRecord old = record(u"NO"_qs, u"NO"_qs, ago(40 * day));
    MessageRecord young = record(u"NO"_qs, u"NO"_qs, ago(1 * day));
    young.setNumber(u"2"_qs);
    young.setIndentLevel(u"3"_qs);
    MessageRecord marked = record(u"DEL"_qs, u"YES"_qs, ago(1));
    marked.setNumber(u"3"_qs);

    // Flag YES: old expires, and young stays with its indent reset.
    const QString changing = write(u"changing"_qs, settled(u"YES"_qs, {old, young}));
    // Flag NO: only the DEL mark removes, and the unread count drops from 1 to 0.
    const QString onlyMarked = write(u"marked"_qs, settled(u"NO"_qs, {old, young, marked}));
    // Flag NO and nothing marked: no record leaves, the header is right, and young's indent 3
    // alone does not get the file rewritten.
    const QString untouched = write(u"untouched"_qs, settled(u"NO"_qs, {old, young}));
    BoardLogFile wrongCount = settled(u"NO"_qs, {young});
    // Nothing to remove, but the count says 5 instead of 0: written for the recount alone.
    wrongCount.header().setMidokuSu(u"5"_qs);
    const QString recount = write(u"recount"_qs, wrongCount);
    // A plist cut short: counted as unreadable and left byte for byte.
    const QString broken = dir.writeFile(u"Warehouse/broken"_qs, "<?xml version=\"1.0\"?><plist><dict><key>");
    // Names starting with an underscore or a dot are listed but not processed, though their old
    // records would expire.
    const QString hidden = write(u"_hidden"_qs, settled(u"YES"_qs, {old}));
    const QString dotted = write(u".dotted"_qs, settled(u"YES"_qs, {old}));
    dir.makeDir(u"Warehouse/folder"_qs);

    const QByteArray untouchedBytes = readFile(untouched);
    // The modification time shows the file was not rewritten even with equal bytes.
    const QDateTime untouchedTime = QFileInfo(untouched).lastModified();
    const QByteArray brokenBytes = readFile(broken);

    QStringList started;
    QStringList done;
    ExpiryDeletion::RunCallbacks callbacks;
    // entryStarted hears of each listed entry, fileDone only of the files that were processed.
    callbacks.entryStarted = [&](int, int, const QString& name) { started.append(name); };
    callbacks.fileDone = [&](const QString& name, const ExpiryDeletion::FileResult&) { done.append(name); };
    const ExpiryDeletion::RunCounts counts = deletion.runOverWarehouse(warehouse, callbacks);

    // Entries come in name order; skipped names and the folder are announced too.
    EXPECT_EQ(started, (QStringList{u".dotted"_qs, u"_hidden"_qs, u"broken"_qs, u"changing"_qs, u"folder"_qs,
                                    u"marked"_qs, u"recount"_qs, u"untouched"_qs}));
    EXPECT_EQ(done,
              (QStringList{u"broken"_qs, u"changing"_qs, u"marked"_qs, u"recount"_qs, u"untouched"_qs}));
    // 5 files processed: 3 written (changing, marked, recount), 1 unchanged, 1 unreadable; 2
    // records removed, old from changing and marked from marked.
    EXPECT_EQ(counts.files, 5);
    EXPECT_EQ(counts.written, 3);
    EXPECT_EQ(counts.unchanged, 1);
    EXPECT_EQ(counts.unreadable, 1);
    EXPECT_EQ(counts.removedRecords, 2);

    EXPECT_EQ(numbersOf(readBoard(changing).body()), QStringList{u"2"_qs});
    EXPECT_EQ(readBoard(changing).body().first().indentLevel(), u"0"_qs);
    EXPECT_EQ(numbersOf(readBoard(onlyMarked).body()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(readBoard(onlyMarked).header().midokuSu(), u"0"_qs);
    EXPECT_EQ(readBoard(recount).header().midokuSu(), u"0"_qs);
    // Nothing removed and nothing to correct: the file is not even rewritten.
    EXPECT_EQ(readFile(untouched), untouchedBytes);
    EXPECT_EQ(QFileInfo(untouched).lastModified(), untouchedTime);
    EXPECT_EQ(readFile(broken), brokenBytes);
    EXPECT_EQ(readBoard(hidden).body().size(), 1);
    EXPECT_EQ(readBoard(dotted).body().size(), 1);

    // A second run finds nothing more to do.
    const ExpiryDeletion::RunCounts again = deletion.runOverWarehouse(warehouse);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 4);
}

TEST_F(ExpiryFilesTest, ABoardThatCannotBeWrittenStaysAsItWas)
{
    const QString path = write(u"board"_qs, settled(u"YES"_qs, {record(u"NO"_qs, u"NO"_qs, ago(40 * day))}));
    const QByteArray before = readFile(path);
    // Fails only the Write step, with no space left; returning 0 lets every other step go on.
    AtomicFile::setFaultHook(
        [](AtomicFile::Step step) { return step == AtomicFile::Step::Write ? ENOSPC : 0; });
    const ExpiryDeletion::FileResult result = deletion.deleteFromFile(path);
    // The hook is set through a static call, so it is cleared at once to keep it from reaching
    // later tests.
    AtomicFile::setFaultHook({});
    // NotWritten with the system's text for ENOSPC, and the old bytes still in place.
    EXPECT_EQ(result.outcome, ExpiryDeletion::Outcome::NotWritten);
    EXPECT_TRUE(result.error.contains(u"No space left on device"_qs)) << result.error.toStdString();
    EXPECT_EQ(readFile(path), before);
}

} // namespace
