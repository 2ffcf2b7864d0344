/*
 * Tests that saveNowHyoujiKaigishitu writes the shown board's list back to its file. They check
 * the order and the fields it writes, when it writes nothing at all, and what a failed write
 * leaves in the file, the log and the alerts. InjectedFault makes a chosen step of AtomicFile fail
 * with a given errno for as long as it is in scope.
 */
#include "app/BrowserTestSupport.h"
#include "support/QtPrinters.h"
#include "support/WriteFaults.h"
#include "uitexts/UiTexts.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class SavePoint : public BrowserFixture
{};

} // namespace

TEST_F(SavePoint, WritesHeaderAndBodySortedByNumberKeepingLevelsAndUnknownKeys)
{
    // Message 3 comments on 1, so tree order shows it under 1 with indent level 1.
    board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s, u"1"_s}});
    BoardLogFile file = readBoard(warehouse + u"/a");
    // Keys the browser does not know are added at the root, in the header and on record 2, so the
    // test can show that a save carries them through unchanged.
    file.otherRootKeys().insert(u"Saved by"_s, PlistValue(u"another program"_s));
    file.header().setOther(u"WindowState"_s, PlistValue(7));
    file.body()[1].setOther(u"Score"_s, PlistValue(3));
    ASSERT_TRUE(file.write(warehouse + u"/a"));

    preferences.set(Pref::TitleHyoujiJun, TitleOrder::Tree);
    start();
    ASSERT_EQ(numbersOf(list.messageArray()), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    // Row 1 holds message 3 in tree order, and Shift+Return marks it read before moving on.
    clickMessages({1});
    navigator->kyouseiReadedNextHatsugen(); // message 3 read
    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());

    const BoardLogFile saved = readBoard(warehouse + u"/a");
    EXPECT_EQ(numbersOf(saved.body()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(saved.body()[2].indentLevel(), u"1"_s);
    EXPECT_EQ(saved.body()[2].dontRead(), u"NO"_s);
    EXPECT_EQ(saved.body()[1].otherKeys().value(u"Score"), PlistValue(3));
    // Messages 1 and 2 are still unread, so the saved count is 2.
    EXPECT_EQ(saved.header().midokuSu(), u"2"_s);
    EXPECT_EQ(saved.header().otherKeys().value(u"WindowState"), PlistValue(7));
    EXPECT_EQ(saved.otherRootKeys().string(u"Saved by"), u"another program"_s);
    // The list itself stays in tree order.
    EXPECT_EQ(numbersOf(list.messageArray()), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
}

TEST_F(SavePoint, WritesNothingWithoutADisplayedBoardAndSurvivesAFailedWrite)
{
    const QString path = board(u"a"_s, u"F"_s, {{u"1"_s}});
    start();
    // With no board selected, there is nothing to save and no file is touched.
    browser->noSelectMyKaigishitsuTable();
    EXPECT_FALSE(browser->saveNowHyoujiKaigishitu());

    clickBoard(1);
    // The file's place is taken by a folder: the write fails, is logged, and nothing breaks.
    QFile::remove(path);
    // A folder now stands at the board's path, so opening it as a file for writing fails.
    dir.makeDir(u"Warehouse/a/blocker"_s);
    EXPECT_FALSE(browser->saveNowHyoujiKaigishitu());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(u"Could not save the board : "_s));
}

TEST_F(SavePoint, AFailedWriteKeepsTheOldFileAndTellsTheUserWhy)
{
    const QString path = board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s}});
    const QByteArray before = readFile(path);
    // A second name for the same file: replacing the file must not write through it.
    const QString link = dir.filePath(u"a.link"_s);
    // A hard link shares the file's data: if the save wrote in place, the link would see the new
    // bytes.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    start();
    clickMessages({0});
    navigator->kyouseiReadedNextHatsugen();
    {
        // The fault lasts only for this scope, so the next save runs normally.
        const InjectedFault full(AtomicFile::Step::Write, 1, ENOSPC);
        EXPECT_FALSE(browser->saveNowHyoujiKaigishitu());
    }
    EXPECT_EQ(readFile(path), before);
    // Only "a" is left in the warehouse: the failed write left no temporary file behind.
    EXPECT_EQ(allEntries(warehouse), QStringList{u"a"_s});
    // Both the alert and the log end with "path: system error text", the text that strerror gives
    // for ENOSPC.
    const QString reason = path + u": "_s + QString::fromLocal8Bit(std::strerror(ENOSPC));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"SaveKaigishitsuErrorTitle"));
    EXPECT_TRUE(alerts.alerts().first().message.endsWith(reason))
        << alerts.alerts().first().message.toStdString();
    EXPECT_EQ(log.lines(), QStringList{u"Could not save the board : "_s + reason});

    // The next save point writes the changes; the other name keeps the old bytes.
    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());
    EXPECT_EQ(unreadNumbersOf(readBoard(path).body()), QStringList{u"2"_s});
    // The save replaced the file at its path with a new one, so the link still holds the bytes
    // from before.
    EXPECT_EQ(readFile(link), before);
}

TEST_F(SavePoint, RebuildingTheTreeNeverSavesThroughOldRows)
{
    // After the rebuild, row 1 is a different board: the list of the old row-1 board must not
    // be written into it.
    board(u"b"_s, u"F"_s, {{u"1"_s}});
    start();
    ASSERT_EQ(displayedId(), u"b"_s);
    // Board a sorts before b, so after the rebuild a takes row 1, the row that showed b until now.
    board(u"a"_s, u"F"_s, {{u"5"_s}, {u"6"_s}});
    browser->makeTableNow(warehouse);
    EXPECT_EQ(displayedId(), u"a"_s);
    // Neither file is changed: b's list is not written into a, and a is not saved over.
    EXPECT_EQ(numbersOf(readBoard(warehouse + u"/a").body()), (QStringList{u"5"_s, u"6"_s}));
    EXPECT_EQ(numbersOf(readBoard(warehouse + u"/b").body()), QStringList{u"1"_s});
}
