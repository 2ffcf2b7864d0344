/*
 * Carries out the find panel's searches: it reads the kind, options, scope and search string from
 * FindViews, walks the displayed message list through BoardBrowser, and, when the scope is all
 * boards, either asks a BoardHitSource which board to go to or steps through the tree rows one by
 * one. Every search first calls takeSearchString, which also grows the history. findText searches
 * ranges of message or memo texts and findWhole tests whole titles or names. A hit is shown by
 * selecting its board and message as a click would and then selecting the found range. A miss
 * beeps and runs an alert that quotes the string.
 */
#include "MyFindController.h"

#include "app/browse/BoardBrowser.h"
#include "app/find/FindViews.h"
#include "app/browse/MessageDisplay.h"
#include "platform/AlertPanel.h"
#include "uitexts/UiTexts.h"

#include <limits>

namespace tavrel {

MyFindController::MyFindController(BoardBrowser& browser, FindViews& views, AlertPanel& alerts,
                                   QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_views(views)
    , m_alerts(alerts)
{}

void MyFindController::orderFrontMyFindPanel()
{
    // QStringList::value gives an empty string when the history is empty, so the field is cleared
    // then.
    m_views.setSearchFieldText(m_kensakuMojiretsuArray.value(0));
    m_views.orderFrontFindPanel();
}

FindOptions MyFindController::options() const
{
    FindOptions options;
    options.ignoreCase = m_views.ignoreCase();
    // Item 1 is anchored and item 2 is literal; any other index, 0 or out of range, falls to
    // Plain.
    switch (m_views.comparisonItem()) {
    case 1:
        options.comparison = FindComparison::Anchored;
        break;
    case 2:
        options.comparison = FindComparison::Literal;
        break;
    default:
        options.comparison = FindComparison::Plain;
        break;
    }
    return options;
}

FindScope MyFindController::scope() const
{
    // Item 0 is this message and item 1 is this board; any other index searches all boards.
    switch (m_views.scopeItem()) {
    case 0:
        return FindScope::ThisMessage;
    case 1:
        return FindScope::ThisBoard;
    default:
        return FindScope::AllBoards;
    }
}

void MyFindController::findNext()
{
    // A panel title that maps to no kind makes the search do nothing, with no beep or alert.
    const std::optional<FindKind> kind = findKindForTitle(m_views.kindTitle());
    if (!kind)
        return;
    switch (*kind) {
    case FindKind::Message:
        findNextMessage();
        break;
    case FindKind::Memo:
        findNextMemo();
        break;
    case FindKind::Title:
        findNextTitle();
        break;
    case FindKind::Name:
        findNextHandle();
        break;
    }
}

void MyFindController::findPrev()
{
    const std::optional<FindKind> kind = findKindForTitle(m_views.kindTitle());
    if (!kind)
        return;
    switch (*kind) {
    case FindKind::Message:
        findPrevMessage();
        break;
    case FindKind::Memo:
        findPrevMemo();
        break;
    case FindKind::Title:
        findPrevTitle();
        break;
    case FindKind::Name:
        findPrevHandle();
        break;
    }
}

std::optional<FindKind> MyFindController::kind() const
{
    return findKindForTitle(m_views.kindTitle());
}

std::optional<QList<FindHit>> MyFindController::findAll()
{
    const std::optional<FindKind> chosen = kind();
    // The conditions short-circuit, so takeSearchString, and with it the history, runs only when a
    // kind and a hit source exist.
    if (!chosen || !m_hitSource || !takeSearchString())
        return std::nullopt;
    m_browser.saveNowHyoujiKaigishitu();
    const TextFinder finder(m_kensakuString, options());
    return m_hitSource->allHits(m_browser.tree(), m_browser.defaultTitleHyoujiJun(), *chosen, finder);
}

bool MyFindController::showFindHit(const FindHit& hit, FindKind kind)
{
    const int board = m_browser.tree().rowForFullPath(hit.boardPath);
    if (board < 0) {
        m_alerts.beep();
        return false;
    }
    // The board is reselected only when it is not both displayed and selected, so a hit in the
    // board at hand does not reload its list.
    if (m_browser.displayedBoardRow() != board || m_browser.selectedBoardRow() != board) {
        m_browser.selectBoardRow(board, Reveal::Scroll);
        m_browser.selectForumKaigishitsuTable();
    }
    // The message at its place in the list, or, if the list changed since, by its number.
    const MessageListModel& list = m_browser.list();
    // The stored place is trusted only while the record there still has the hit's number. For
    // example, with place 5 and number 120, if row 5 now holds 121, rowOfNumber(120) looks the
    // message up instead.
    int row = hit.place < list.size() && list.recordAt(hit.place).number() == hit.number
                  ? hit.place
                  : list.rowOfNumber(hit.number);
    if (row < 0) {
        m_alerts.beep();
        return false;
    }
    // Titles and names match whole, so only message and memo hits carry a range to select.
    const bool ranged = kind == FindKind::Message || kind == FindKind::Memo;
    showHit(row, kind, ranged ? std::optional<TextRange>(hit.range) : std::nullopt);
    return true;
}

void MyFindController::findNextMessage()
{
    findText(FindKind::Message, false);
}

void MyFindController::findPrevMessage()
{
    findText(FindKind::Message, true);
}

void MyFindController::findNextMemo()
{
    findText(FindKind::Memo, false);
}

void MyFindController::findPrevMemo()
{
    findText(FindKind::Memo, true);
}

void MyFindController::findNextTitle()
{
    findWhole(FindKind::Title, false);
}

void MyFindController::findPrevTitle()
{
    findWhole(FindKind::Title, true);
}

void MyFindController::findNextHandle()
{
    findWhole(FindKind::Name, false);
}

void MyFindController::findPrevHandle()
{
    findWhole(FindKind::Name, true);
}

bool MyFindController::takeSearchString()
{
    // When the panel is not key, the field is not read and the previous m_kensakuString is
    // searched again.
    if (m_views.findPanelIsKey()) {
        m_kensakuString = m_views.searchFieldText();
        // An empty field searches nothing and is no entry for the list.
        if (!m_kensakuString.isEmpty() &&
            !m_kensakuMojiretsuArray.contains(m_kensakuString, Qt::CaseSensitive)) {
            m_kensakuMojiretsuArray.append(m_kensakuString);
            emit historyChanged();
        }
    }
    return !m_kensakuString.isEmpty();
}

QString MyFindController::searchedText(int row, FindKind kind) const
{
    const MessageRecord& record = m_browser.list().recordAt(row);
    // Memo, title and name come from the stored record. The message text is built as the viewer
    // shows it, with the selected board's header and the display options, so hit ranges fit the
    // shown text.
    if (kind != FindKind::Message)
        return storedFindText(record, kind);
    const KaigishitsuItem* board = m_browser.selectedBoard();
    return MessageDisplayBuilder::shownText(record, board ? board->header() : nullptr,
                                            m_browser.displayOptions());
}

void MyFindController::findText(FindKind kind, bool backward)
{
    if (!takeSearchString())
        return;
    const TextFinder finder(m_kensakuString, options());
    const FindScope range = scope();
    int board = m_browser.selectedBoardRow();
    // Backward with no selected board fails at once; forward goes on from the selected message
    // row.
    if (backward && board < 0) {
        notFound();
        return;
    }
    int row = m_browser.selectedMessageRow();

    // The first range lies in the selected message only: after the start of its selection
    // (so a hit may overlap the one selected), or backward up to that start. Every message
    // after it is searched whole.
    const TextRange selection =
        kind == FindKind::Message ? m_views.messageSelection() : m_views.memoSelection();
    std::optional<TextRange> first;
    // For example, with a selection at location 10 of length 3: forward searches from 11 on, so a
    // hit may overlap the selection; backward searches {0, 10}, ending before it. With no
    // selection the whole current message is searched.
    if (selection.length > 0) {
        first = backward ? TextRange{0, selection.location}
                         : TextRange{selection.location + 1, std::numeric_limits<int>::max()};
    }

    for (;;) {
        while (row >= 0 && row < m_browser.list().size()) {
            const QString text = searchedText(row, kind);
            const TextRange searched = first.value_or(TextRange{0, text.size()});
            // The selection range applies only to the first message visited; every later message
            // gets its whole text.
            first.reset();
            // Empty texts are skipped without calling the finder.
            if (!text.isEmpty()) {
                if (const std::optional<TextRange> hit = finder.find(text, searched, backward)) {
                    showHit(row, kind, hit);
                    return;
                }
            }
            // With ThisMessage scope, the search ends after the one message whether or not it
            // matched.
            if (range == FindScope::ThisMessage) {
                notFound();
                return;
            }
            row += backward ? -1 : 1;
        }
        // The range is also dropped here in case the loop never ran, so it cannot carry over to
        // the next board.
        first.reset();
        // Only AllBoards leaves the board. nextBoard selects the new board, which makes
        // m_browser.list() hold its messages for the loop below.
        if (range != FindScope::AllBoards || !nextBoard(board, backward, kind, finder)) {
            notFound();
            return;
        }
        row = backward ? m_browser.list().size() - 1 : 0;
    }
}

void MyFindController::findWhole(FindKind kind, bool backward)
{
    if (!takeSearchString())
        return;
    const TextFinder finder(m_kensakuString, options());
    const FindScope range = scope();
    int board = m_browser.selectedBoardRow();
    if (backward && board < 0) {
        notFound();
        return;
    }
    // The neighbouring message first (row 0 when none is selected).
    int row = m_browser.selectedMessageRow() + (backward ? -1 : 1);
    for (;;) {
        while (row >= 0 && row < m_browser.list().size()) {
            if (finder.find(storedFindText(m_browser.list().recordAt(row), kind))) {
                showHit(row, kind, std::nullopt);
                return;
            }
            // The break leads to the check below, which ends in notFound because the scope is not
            // AllBoards.
            if (range == FindScope::ThisMessage)
                break;
            row += backward ? -1 : 1;
        }
        if (range != FindScope::AllBoards || !nextBoard(board, backward, kind, finder)) {
            notFound();
            return;
        }
        row = backward ? m_browser.list().size() - 1 : 0;
    }
}

bool MyFindController::nextBoard(int& board, bool backward, FindKind kind, const TextFinder& finder)
{
    // The hit source names the next board holding a hit, so boards without one are skipped.
    // Without a hit source, the search steps one row and stops at either end of the tree.
    if (m_hitSource) {
        const std::optional<int> next =
            m_hitSource->nextBoardRow(m_browser.tree(), board, backward, kind, finder);
        if (!next)
            return false;
        board = *next;
    } else {
        board += backward ? -1 : 1;
        if (board < 0 || board >= m_browser.tree().flatRowCount())
            return false;
    }
    // Selecting the board and its table loads that board's list, which the caller searches next.
    m_browser.selectBoardRow(board, Reveal::Scroll);
    m_browser.selectForumKaigishitsuTable();
    return true;
}

void MyFindController::showHit(int row, FindKind kind, std::optional<TextRange> range)
{
    // The message is shown first, as a click would show it, and the range is selected afterwards,
    // so the selection lands in the text the message view now holds.
    m_browser.selectMessageRow(row, Reveal::Scroll);
    m_browser.clickMessageTitleTable();
    if (!range)
        return;
    if (kind == FindKind::Message)
        m_views.selectMessageRange(*range);
    else
        m_views.selectMemoRange(*range);
}

void MyFindController::notFound()
{
    m_alerts.beep();
    // The alert text is the search string placed between two UI texts.
    m_alerts.runAlert({uiText(u"NotFindTitle"),
                       uiText(u"NotFindMessage1") + m_kensakuString + uiText(u"NotFindMessage2"),
                       {uiText(u"OK")}});
}

} // namespace tavrel
