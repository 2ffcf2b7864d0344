/*
 * Writes the displayed board's file name and the selected message number into two preferences, and
 * reads them back to select the same board and message through BoardBrowser's tree and list.
 */
#include "DisplayedPosition.h"

#include "app/browse/BoardBrowser.h"
#include "store/Preferences.h"

#include <QFileInfo>

namespace tavrel {

void DisplayedPosition::save(BoardBrowser& browser, Preferences& preferences)
{
    const KaigishitsuItem* board = browser.displayedBoard();
    const int row = browser.selectedMessageRow();
    std::optional<QString> number;
    // The number is stored only when a board is displayed and the selected row lies within its
    // list; otherwise it is stored with no value.
    if (board && row >= 0 && row < browser.list().size())
        number = browser.list().recordAt(row).number();
    preferences.set(Pref::HyoujiKaigishitsuFileName,
                    board ? std::optional<QString>(QFileInfo(board->fullPath()).fileName()) : std::nullopt);
    preferences.set(Pref::HyoujiHatsugenNumber, number);
}

bool DisplayedPosition::restore(BoardBrowser& browser, const Preferences& preferences)
{
    const std::optional<QString> name = preferences.get(Pref::HyoujiKaigishitsuFileName);
    if (!name || name->isEmpty())
        return false;
    BoardTreeModel& tree = browser.tree();
    // Forum rows give nullptr from boardAtRow and are skipped; the first board with a matching
    // file name is used.
    for (int row = 0; row < tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = tree.boardAtRow(row);
        if (!board || QFileInfo(board->fullPath()).fileName() != *name)
            continue;
        // The board is selected and clicked only when it differs from the one already selected.
        // The click comes before the message lookup, so the lookup runs against the list as it
        // stands after that click.
        if (row != browser.selectedBoardRow()) {
            browser.selectBoardRow(row, Reveal::Centred);
            browser.clickForumKaigishitsuTable();
        }
        const std::optional<QString> number = preferences.get(Pref::HyoujiHatsugenNumber);
        // A missing number, or one the list no longer has, gives -1, so the message selection is
        // left alone and the result is still true.
        if (const int message = number ? browser.list().rowOfNumber(*number) : -1; message >= 0) {
            browser.selectMessageRow(message, Reveal::Centred);
            browser.clickMessageTitleTable();
        }
        return true;
    }
    return false;
}

} // namespace tavrel
