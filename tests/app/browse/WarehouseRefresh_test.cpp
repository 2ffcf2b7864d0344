// Boards changed by another program while the reader has the folder open: the tree is rebuilt
// only for changes from outside, the reader stays on their board and message, and neither
// the reader's marks nor the new messages are lost.

#include "app/BrowserTestSupport.h"
#include "app/browse/BoardMarksMerge.h"
#include "app/browse/KaigishitsuItem.h"
#include "app/browse/WarehouseRefresh.h"
#include "app/browse/WarehouseSnapshot.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QThread>

using namespace Qt::StringLiterals;

namespace tavrel::test {
namespace {

// The fixture opens boards a (2 messages) and b (3 messages) and wires a WarehouseRefresh to a
// snapshot of the warehouse.
class WarehouseRefreshTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s}});
        board(u"b"_s, u"F"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}});
        start();
        // The snapshot taken here is the baseline that changedFiles() compares the folder against.
        snapshot.setWarehousePath(warehouse);
        snapshot.take();
        // Every save the browser makes is noted in the snapshot, so it does not count as a change
        // made from outside.
        QObject::connect(browser.get(), &BoardBrowser::boardSaved,
                         [this](const QString& path) { snapshot.noteOwnWrite(path); });
        // The collaborators are the browser, the log, a rebuild callback and a busy check; the
        // rebuild also takes a new snapshot, so the rebuild's own writes are not seen again as
        // changes.
        refresh = std::make_unique<WarehouseRefresh>(
            WarehouseRefresh::Collaborators{*browser, log,
                                            [this] {
                                                ++rebuilds;
                                                browser->makeTableNow(warehouse);
                                                snapshot.take();
                                            },
                                            [this] { return busy; }},
            snapshot);
    }

    int rowOf(const QString& id) const
    {
        for (int row = 0; row < tree.flatRowCount(); ++row) {
            // Rows that hold no board, such as forum rows, give a null item and are skipped.
            if (const KaigishitsuItem* item = tree.boardAtRow(row); item && item->kaigishitsuID() == id)
                return row;
        }
        // -1 means the board is not in the tree, which the removal test relies on.
        return -1;
    }
    // What a patrol run elsewhere leaves: the board's file with more messages, all unread as
    // the file last held them. The clock moves on first, so the file's time changes.
    void writeFromOutside(const QString& id, const QList<Msg>& msgs)
    {
        // Waiting a few milliseconds first makes the rewritten file's modification time differ
        // from the one in the snapshot.
        QThread::msleep(5);
        board(id, u"F"_s, msgs);
    }

    WarehouseSnapshot snapshot;
    std::unique_ptr<WarehouseRefresh> refresh;
    int rebuilds = 0;
    bool busy = false;
};

TEST_F(WarehouseRefreshTest, ChangesFromOutsideRebuildTheTreeKeepingThePlaceTheMarksAndTheNews)
{
    // The marks are made in memory and are not saved, so they exist only in the browser's list.
    clickBoard(rowOf(u"b"_s));
    // Marks made in memory since the last save point: 3 read, 2 locked and selected.
    clickMessages({2});
    marks->setThisHatsugenKidoku();
    clickMessages({1});
    marks->setThisHatsugenLocked();
    const QByteArray before = readFile(warehouse + u"/b"_s);
    // With no outside change the refresh does nothing and returns false, and it writes none of the
    // unsaved marks.
    EXPECT_FALSE(refresh->refreshIfChanged());
    EXPECT_EQ(readFile(warehouse + u"/b"_s), before) << "nothing changed, nothing written";

    writeFromOutside(u"b"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}, {u"4"_s}, {u"5"_s}});
    board(u"c"_s, u"F"_s, {{u"1"_s}});
    busy = true;
    // A change is seen, but busy holds the refresh back, so no rebuild happens.
    EXPECT_FALSE(refresh->refreshIfChanged()) << "the program's own run rebuilds when it ends";
    busy = false;
    ASSERT_TRUE(refresh->refreshIfChanged());
    EXPECT_EQ(rebuilds, 1);

    EXPECT_GE(rowOf(u"c"_s), 0);
    EXPECT_EQ(displayedId(), u"b"_s);
    EXPECT_EQ(browser->selectedBoardRow(), rowOf(u"b"_s));
    // The reader stays on b and on message 2, even though the tree was built again.
    EXPECT_EQ(selectedNumber(), u"2"_s);
    EXPECT_EQ(numbersOf(list.messageArray()), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    const BoardLogFile file = readBoard(warehouse + u"/b"_s);
    EXPECT_EQ(numbersOf(file.body()), numbersOf(list.messageArray()));
    // Message 3 stays read from the reader's mark, and 4 and 5 arrive unread, so the count is 4.
    EXPECT_EQ(unreadNumbersOf(file.body()), QStringList({u"1"_s, u"2"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(file.body().at(1).lock(), u"YES"_s);
    EXPECT_EQ(file.header().midokuSu(), u"4"_s);
    EXPECT_EQ(countOf(u"b"_s), 4);

    // The merge and the rebuild were this program's own doing.
    EXPECT_FALSE(refresh->refreshIfChanged());
}

TEST_F(WarehouseRefreshTest, OwnSavePointsAreNoChangeButOtherBoardsAreAndTheShownOneIsSavedFirst)
{
    clickBoard(rowOf(u"a"_s));
    clickMessages({0});
    marks->setThisHatsugenKidoku();
    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());
    // A save point of the browser's own is not a change, because boardSaved was noted in the
    // snapshot.
    EXPECT_EQ(snapshot.changedFiles(), QStringList());
    // This lock is made after the save, so only saving again before the rebuild can keep it.
    marks->setThisHatsugenLocked();

    writeFromOutside(u"b"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}, {u"4"_s}});
    EXPECT_EQ(snapshot.changedFiles(), QStringList{u"b"_s});
    ASSERT_TRUE(refresh->refreshIfChanged());
    EXPECT_EQ(displayedId(), u"a"_s);
    EXPECT_EQ(selectedNumber(), u"1"_s);
    // The lock reached a's file, so the shown board was saved before the tree was rebuilt.
    EXPECT_EQ(readBoard(warehouse + u"/a"_s).body().first().lock(), u"YES"_s);
    EXPECT_EQ(countOf(u"b"_s), 4);
}

TEST_F(WarehouseRefreshTest, TheShownBoardRemovedFromOutsideIsNotWrittenBack)
{
    clickBoard(rowOf(u"b"_s));
    clickMessages({0});
    marks->setThisHatsugenKidoku();
    // Board b's file is removed while the read mark on b/1 is still unsaved.
    ASSERT_TRUE(QFile::remove(warehouse + u"/b"_s));

    ASSERT_TRUE(refresh->refreshIfChanged());
    // The unsaved mark did not create the file again.
    EXPECT_FALSE(QFile::exists(warehouse + u"/b"_s));
    EXPECT_EQ(rowOf(u"b"_s), -1);
    EXPECT_EQ(displayedId(), u"a"_s) << "the rebuilt tree's first board";
}

TEST(BoardMarksMerge, TheReadersMarksGoOntoTheNewerFileByNumberAndDate)
{
    BoardLogFile file;
    for (const QString& number : {u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        file.body().append(makeRecord({number}));
    // The explanation changed: a new date, unread again.
    file.body()[0].setDate(u"2004-06-01 10:00:00 +0900"_s);
    file.header().setNumberOfLastMes(u"3"_s);

    QList<MessageRecord> shown;
    // The shown list is read and has memos; it lacks 3 and holds 9, which the file does not have.
    for (const QString& number : {u"0"_s, u"1"_s, u"2"_s, u"9"_s}) {
        MessageRecord record = makeRecord({number, u"0"_s, false});
        record.setMemo(u"memo "_s + number);
        shown.append(record);
    }
    shown[1].setLock(u"DEL"_s);
    BoardLogHeader shownHeader;
    shownHeader.setDeleteFlag(u"YES"_s);
    shownHeader.setDeleteDay(u"7"_s);
    shownHeader.setForumName(u"my forum"_s);
    shownHeader.setBoardName(u"my board"_s);
    shownHeader.setNumberOfLastMes(u"2"_s);

    // apply merges the shown marks into file in place.
    BoardMarksMerge::apply(file, shownHeader, shown);
    EXPECT_EQ(numbersOf(file.body()), QStringList({u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
    // 0 is unread because its date changed, and 3 is unread because the reader never saw it; 1 and
    // 2 take the read marks.
    EXPECT_EQ(unreadNumbersOf(file.body()), QStringList({u"0"_s, u"3"_s}));
    // The memo on message 0 is not carried over either, because its date did not match.
    EXPECT_EQ(file.body().at(0).memo(), QString());
    EXPECT_EQ(file.body().at(1).lock(), u"DEL"_s);
    EXPECT_EQ(file.body().at(2).memo(), u"memo 2"_s);
    // Two records are unread, so the count is 2.
    EXPECT_EQ(file.header().midokuSu(), u"2"_s);
    // The delete settings and the names come from the shown header.
    EXPECT_EQ(file.header().deleteFlag(), u"YES"_s);
    EXPECT_EQ(file.header().deleteDay(), u"7"_s);
    EXPECT_EQ(file.header().forumName(), u"my forum"_s);
    EXPECT_EQ(file.header().boardName(), u"my board"_s);
    EXPECT_EQ(file.header().numberOfLastMes(), u"3"_s) << "the file's newer last number stays";
}

} // namespace
} // namespace tavrel::test
