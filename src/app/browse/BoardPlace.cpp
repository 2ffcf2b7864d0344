/*
 * Records the displayed board's path and the selected message's number from a BoardBrowser. After
 * a rebuild it looks for that path in the new tree and reselects the board and the message through
 * the browser's own calls.
 */
#include "BoardPlace.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/KaigishitsuItem.h"

namespace tavrel {

BoardPlace BoardPlace::of(BoardBrowser& browser)
{
    BoardPlace place;
    const KaigishitsuItem* board = browser.displayedBoard();
    if (!board)
        return place;
    place.boardPath = board->fullPath();
    // A stale last row past the end of the list leaves the number empty.
    const int row = browser.selectedMessageRow();
    const MessageListModel& list = browser.list();
    if (row >= 0 && row < list.size())
        place.messageNumber = list.recordAt(row).number();
    return place;
}

bool BoardPlace::restoreIn(BoardBrowser& browser) const
{
    if (boardPath.isEmpty())
        return false;
    BoardTreeModel& tree = browser.tree();
    for (int row = 0; row < tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = tree.boardAtRow(row);
        if (!board || board->fullPath() != boardPath)
            continue;
        // The board is chosen again only when the rebuild left another row displayed; forgetting
        // the displayed board first keeps the choice from running the save point.
        if (row != browser.displayedBoardRow()) {
            browser.noSelectMyKaigishitsuTable();
            browser.selectBoardRow(row, Reveal::Scroll);
            browser.selectForumKaigishitsuTable();
        }
        // A message no longer in the list clears the selection, and clickMessageTitleTable then
        // only clears the view.
        const int message = messageNumber.isEmpty() ? -1 : browser.list().rowOfNumber(messageNumber);
        if (message >= 0)
            browser.selectMessageRow(message, Reveal::Centred);
        else
            browser.deselectMessages();
        browser.clickMessageTitleTable();
        return true;
    }
    return false;
}

} // namespace tavrel
