/*
 * Tests that drive ReadingNavigator over a BoardBrowser that BrowserFixture builds from board
 * files in the warehouse. Each test writes boards with board(), opens them with start(), and then
 * moves through them with the navigator's reading commands. It checks the result through at(), the
 * tree counts from countOf, the saved files read back with readBoard, and the beeps recorded by
 * alerts. Space, Return and Shift+Return decide between paging, marking read and moving on, while
 * the arrows, going back and going to the commented message only move the selection.
 */
#include "app/BrowserTestSupport.h"
#include "support/QtPrinters.h"

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

using Scroller = ReadingNavigator::Scroller;
using SpaceResult = ReadingNavigator::SpaceResult;

class Reading : public BrowserFixture
{
protected:
    // Where the reader is: "board/number", or "board/-" without a selected message.
    QString at() const
    {
        // selectedNumber() is empty when no message row is selected, so a board with nothing
        // selected reads as "a/-" rather than "a/".
        return displayedId() + u'/' + (selectedNumber().isEmpty() ? u"-"_s : selectedNumber());
    }
    // The first field is the text's scroll position and the second says whether it scrolls at all;
    // 1.0 is past the boundary between 0.994 and 0.996 that the first test pins, so this Space
    // always moves on.
    SpaceResult spaceAtEnd() { return navigator->readMidoku({1.0, true}); }
};

} // namespace

TEST_F(Reading, SpacePagesThenReadsOnAcrossBoardsAndBeepsAtTheEnd)
{
    // Each message is {number, number it comments on, unread}, and a bare number is unread: a
    // holds 2 and 3 unread, b holds 1, and c holds nothing unread.
    board(u"a"_s, u"F"_s, {{u"1"_s, u"0"_s, false}, {u"2"_s}, {u"3"_s}});
    board(u"b"_s, u"F"_s, {{u"1"_s}, {u"2"_s, u"0"_s, false}});
    board(u"c"_s, u"G"_s, {{u"1"_s, u"0"_s, false}});
    start();
    ASSERT_EQ(at(), u"a/1"_s);

    // Below the end of the text, Space only pages, and the selection and the read state stay as
    // they were.
    EXPECT_EQ(navigator->readMidoku({0.5, true}), SpaceResult::PageDown);
    EXPECT_EQ(navigator->readMidoku({0.994, true}), SpaceResult::PageDown);
    EXPECT_EQ(at(), u"a/1"_s);

    // At the end of the text (0.996), or with text that fits (scroller disabled): on.
    EXPECT_EQ(navigator->readMidoku({0.996, true}), SpaceResult::MovedOn);
    // Moving on marks the message it leaves, not the one it reaches: message 1 was already read,
    // so a's count stays 2 here and drops to 1 only when Space leaves message 2.
    EXPECT_EQ(at(), u"a/2"_s);
    EXPECT_EQ(countOf(u"a"_s), 2);
    EXPECT_EQ(navigator->readMidoku({0.0, false}), SpaceResult::MovedOn);
    EXPECT_EQ(at(), u"a/3"_s);
    EXPECT_EQ(countOf(u"a"_s), 1);
    // From a/3 nothing in a is left unread, so the search moves down the tree (F, a, b, G, c) to b
    // at row 2, and its first unread message is 1.
    spaceAtEnd();
    EXPECT_EQ(at(), u"b/1"_s);
    EXPECT_EQ(browser->selectedBoardRow(), 2);
    EXPECT_EQ(countOf(u"a"_s), 0);
    // Leaving board a saved it.
    EXPECT_TRUE(unreadNumbersOf(readBoard(warehouse + u"/a").body()).isEmpty());
    EXPECT_EQ(readBoard(warehouse + u"/a").header().midokuSu(), u"0"_s);
    EXPECT_EQ(alerts.beeps(), 0);

    // The last unread message of the last board: a beep, and board b's list is rebuilt.
    spaceAtEnd();
    // Message b/1 was the last unread message, and c holds none, so the navigator beeps and stays
    // on board b.
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(displayedId(), u"b"_s);
    EXPECT_EQ(list.size(), 2);
    EXPECT_TRUE(unreadNumbersOf(readBoard(warehouse + u"/b").body()).isEmpty());
    // With nothing unread anywhere below, every further Space beeps again.
    spaceAtEnd();
    EXPECT_EQ(alerts.beeps(), 2);
}

TEST_F(Reading, TavrelLiteSpaceMovesOnOnlyWhenPagingDidNotMove)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s}});
    start();
    // The position has moved from 0.3 to 0.6, so paging did its work and the reader stays on
    // message 1.
    navigator->readMidokuAfterPaging(0.3, 0.6);
    EXPECT_EQ(at(), u"a/1"_s);
    // When the position before equals the position after, paging could not move, so the navigator
    // moves on and marks message 1 read, which takes a's count from 2 to 1.
    navigator->readMidokuAfterPaging(1.0, 1.0);
    EXPECT_EQ(at(), u"a/2"_s);
    EXPECT_EQ(countOf(u"a"_s), 1);
}

TEST_F(Reading, ReturnLeavesTheMessageUnread)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s, u"0"_s, false}, {u"3"_s}});
    board(u"b"_s, u"F"_s, {{u"1"_s}});
    start();
    // Return skips the read message 2 and lands on 3, but message 1 stays unread, so the unread
    // list is 1,3 and the count stays 2.
    navigator->kyouseiHyoujiNextMessage();
    EXPECT_EQ(at(), u"a/3"_s);
    EXPECT_EQ(unreadNumbersOf(list.messageArray()), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_EQ(countOf(u"a"_s), 2);

    // Nothing below: the search goes on from the current board's first row.
    navigator->kyouseiHyoujiNextMessage();
    EXPECT_EQ(at(), u"a/1"_s);

    // Shift+Return marks read first.
    navigator->kyouseiReadedNextHatsugen();
    EXPECT_EQ(at(), u"a/3"_s);
    EXPECT_EQ(countOf(u"a"_s), 1);
}

TEST_F(Reading, ReturnOnTheFirstRowWithNothingBelowClearsTheCount)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}});
    board(u"b"_s, u"F"_s, {{u"1"_s}});
    start();
    // The only unread message is the one shown, so Return moves on to b while a's file still holds
    // message 1 unread and only the tree's count is set to 0.
    navigator->kyouseiHyoujiNextMessage();
    EXPECT_EQ(at(), u"b/1"_s);
    EXPECT_EQ(countOf(u"a"_s), 0);
    EXPECT_EQ(unreadNumbersOf(readBoard(warehouse + u"/a").body()), QStringList{u"1"_s});
}

TEST_F(Reading, BoardsWithStaleCountsAreClearedNotSearchedForever)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}});
    // The fourth argument sets the count in the tree apart from the messages the board holds, so b
    // claims 3 and c claims 2 while neither holds an unread message.
    board(u"b"_s, u"F"_s, {{u"1"_s, u"0"_s, false}}, 3); // counts 3, holds none unread
    board(u"c"_s, u"F"_s, {}, 2);                        // counts 2, holds nothing
    board(u"d"_s, u"F"_s, {{u"1"_s, u"0"_s, false}, {u"2"_s}});
    start();
    // Space marks a/1 read, finds nothing in b or c, resets their counts to 0 and lands on d/2,
    // the first unread message of d.
    spaceAtEnd();
    EXPECT_EQ(at(), u"d/2"_s);
    EXPECT_EQ(countOf(u"b"_s), 0);
    EXPECT_EQ(countOf(u"c"_s), 0);
    spaceAtEnd();
    EXPECT_EQ(alerts.beeps(), 1);

    // Entering the next board directly: none left, so a beep and no move.
    navigator->idouNextKaigishitsu();
    EXPECT_EQ(alerts.beeps(), 2);
    EXPECT_EQ(displayedId(), u"d"_s);
}

TEST_F(Reading, NextBoardSearchIncludesTheCurrentBoardButNotTheRowsAbove)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}});
    board(u"b"_s, u"F"_s, {{u"1"_s}, {u"2"_s, u"0"_s, false}});
    start();
    // Board b is at tree row 2, and message row 1 is b/2, which is read, so nothing unread lies
    // below it.
    clickBoard(2);
    clickMessages({1});
    // From the last row of b: b's own unread message above is found again from its first row.
    navigator->hyoujiNextMessage();
    EXPECT_EQ(at(), u"b/1"_s);
    // b/1 becomes read, and only a above still holds an unread message, so the search beeps
    // instead of going back to a.
    spaceAtEnd();
    // Board a above still has its unread message; the search does not wrap.
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(countOf(u"a"_s), 1);
}

TEST_F(Reading, ArrowsStepWithoutChangingReadState)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}, {u"2"_s}});
    start();
    QSignalSpy selections(browser.get(), &BoardBrowser::messageRowsSelected);
    // Right moves to the next row and centres it; at the last row it stays where it is.
    navigator->readNextHatsugen();
    EXPECT_EQ(at(), u"a/2"_s);
    EXPECT_EQ(selections.last().at(1).value<Reveal>(), Reveal::Centred);
    navigator->readNextHatsugen();
    EXPECT_EQ(at(), u"a/2"_s);
    navigator->readPreviousHatsugen();
    EXPECT_EQ(at(), u"a/1"_s);
    // Going back up reveals the row by scrolling, where going forward centred it.
    EXPECT_EQ(selections.last().at(1).value<Reveal>(), Reveal::Scroll);
    navigator->readPreviousHatsugen();
    EXPECT_EQ(at(), u"a/1"_s);
    // Stepping with the arrows never changed the read state, so both messages are still unread.
    EXPECT_EQ(unreadNumbersOf(list.messageArray()), (QStringList{u"1"_s, u"2"_s}));

    clickMessages({});
    // With no row selected there is no row to step from, so nothing gets selected.
    navigator->readNextHatsugen();
    EXPECT_EQ(at(), u"a/-"_s);
}

TEST_F(Reading, ReadingKeys)
{
    using Key = ReadingNavigator::ReadingKey;
    // Control does not stop Space from being the reading key.
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_Space, Qt::ControlModifier), Key::Space);
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_Right, Qt::NoModifier), Key::Next);
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_Left, Qt::NoModifier), Key::Previous);
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_Return, Qt::NoModifier), Key::PowerNext);
    // Enter counts the same as Return, and Shift turns it into the key that marks read before
    // moving on.
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_Enter, Qt::ShiftModifier), Key::ReadedPowerNext);
    EXPECT_EQ(ReadingNavigator::readingKey(Qt::Key_A, Qt::NoModifier), Key::None);
}

TEST_F(Reading, GoingBackReturnsToThePreviousMessageAcrossBoards)
{
    // All three messages are read, so a click changes only the history and never the counts.
    board(u"a"_s, u"F"_s, {{u"7"_s, u"0"_s, false}, {u"8"_s, u"0"_s, false}, {u"9"_s, u"0"_s, false}});
    board(u"b"_s, u"F"_s, {{u"1"_s, u"0"_s, false}});
    start();
    // Nothing was shown before the first message: going back does nothing.
    navigator->goBackDisplayedMessage();
    EXPECT_EQ(at(), u"a/7"_s);

    // Selecting row 2 (message 9) records message 7 as the place to go back to.
    clickMessages({2});
    EXPECT_EQ(browser->backPosition().maenoMessageNumber(), u"7"_s);
    clickMessages({2}); // the same message again moves nothing
    EXPECT_EQ(browser->backPosition().maenoMessageNumber(), u"7"_s);
    navigator->goBackDisplayedMessage();
    EXPECT_EQ(at(), u"a/7"_s);
    // Going back swaps the current place with the stored one, so two steps back return to message
    // 9.
    navigator->goBackDisplayedMessage();
    EXPECT_EQ(at(), u"a/9"_s);

    clickBoard(2);
    EXPECT_EQ(at(), u"b/1"_s);
    // Entering board b by clicking records board a's file path as the place to go back to.
    EXPECT_EQ(browser->backPosition().maenoMessageFullPath(), warehouse + u"/a");
    QSignalSpy label(browser.get(), &BoardBrowser::boardLabelChanged);
    navigator->goBackDisplayedMessage();
    EXPECT_EQ(at(), u"a/9"_s);
    // Going back across boards selects board a's row again and announces a's label before it shows
    // message 9.
    EXPECT_EQ(browser->selectedBoardRow(), 1);
    EXPECT_EQ(label.last().at(0).toString(), u"a:title of a"_s);
    navigator->goBackDisplayedMessage();
    EXPECT_EQ(at(), u"b/1"_s);
}

TEST_F(Reading, GoingToTheCommentedMessageLooksOnlyAbove)
{
    // The second field is the number commented on: 3 comments on "01", 4 on "99", which does not
    // exist, 5 on 6, which lies below it, and 6 on "0".
    board(u"a"_s, u"F"_s,
          {{u"1"_s}, {u"2"_s}, {u"3"_s, u"01"_s}, {u"4"_s, u"99"_s}, {u"5"_s, u"6"_s}, {u"6"_s, u"0"_s}});
    start();
    EXPECT_FALSE(navigator->canGoCommentMotoMessage()); // message 1 comments on nothing
    clickMessages({2});
    EXPECT_TRUE(navigator->canGoCommentMotoMessage());
    navigator->goCommentMotoMessage(); // "01" is message 1 by value
    EXPECT_EQ(at(), u"a/1"_s);
    clickMessages({3});
    navigator->goCommentMotoMessage(); // commented message deleted
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(at(), u"a/4"_s);
    clickMessages({4});
    navigator->goCommentMotoMessage(); // commented message is below
    EXPECT_EQ(alerts.beeps(), 2);
    clickMessages({});
    navigator->goCommentMotoMessage();
    EXPECT_EQ(alerts.beeps(), 2);
    EXPECT_FALSE(navigator->canGoCommentMotoMessage());
}
