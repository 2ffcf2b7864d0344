/*
 * Resolves board IDs against the board tree's flat rows and drives the browser to show a board,
 * one of its messages, or the selected board's own settings sheet. Both lookups scan rows 0 to
 * flatRowCount()-1 and use the first board whose ID matches. Rows that give no board are skipped.
 */
#include "ui/shell/BoardCommands.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/BoardTreeModel.h"
#include "app/browse/KaigishitsuItem.h"
#include "app/browse/KobetsuKaigishitsuSettei.h"
#include "app/browse/MessageListModel.h"
#include "ui/browse/KobetsuSetteiSheet.h"

namespace tavrel {

BoardCommands::BoardCommands(const Setup& setup)
    : m_with(setup)
{}

QString BoardCommands::boardNameOf(const QString& bbsID) const
{
    for (int row = 0; row < m_with.tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = m_with.tree.boardAtRow(row);
        if (board && board->kaigishitsuID() == bbsID)
            return board->boardName();
    }
    return {};
}

bool BoardCommands::showBoardMessage(const QString& boardID, const QString& number)
{
    for (int row = 0; row < m_with.tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = m_with.tree.boardAtRow(row);
        if (!board || board->kaigishitsuID() != boardID)
            continue;
        // The board being left keeps its displayed state before the selection moves off it.
        m_with.browser.saveNowHyoujiKaigishitu();
        m_with.browser.selectBoardRow(row, Reveal::Scroll);
        // The click loads the chosen board's message list, so rowOfNumber below searches the new
        // board rather than the previous one.
        m_with.browser.clickForumKaigishitsuTable();
        // An empty or unknown number gives a negative row: the board is shown with no message
        // selected, and the call still returns true.
        if (const int message = m_with.list.rowOfNumber(number); message >= 0) {
            m_with.browser.selectMessageRow(message, Reveal::Centred);
            m_with.browser.clickMessageTitleTable();
        }
        return true;
    }
    return false;
}

void BoardCommands::orderFrontKobetsuKaigishitsuSettei()
{
    KaigishitsuItem* board = m_with.browser.selectedBoard();
    // A board without a header has no settings to edit, so no sheet appears.
    if (!board || !board->header())
        return;
    KobetsuSetteiSheet sheet(m_with.mainWindow);
    sheet.setValues(KobetsuKaigishitsuSettei::valuesFor(*board->header()));
    if (sheet.exec() != QDialog::Accepted)
        return;
    // Accepted values go to the header and to the shown message list, then the board label is
    // redrawn to match.
    KobetsuKaigishitsuSettei::apply(*board->header(), sheet.values(), m_with.list.messageArray());
    m_with.browser.updateBoardLabel();
}

} // namespace tavrel
