/*
 * Keeps the board tree model, the message list model and the selected rows in step while the user
 * moves between boards and messages. Choosing a board first runs the save point on the board the
 * list holds. It then reads the newly selected board's file into the list, resets the message
 * selection and the labels, and can show the first message. `m_displayedBoardRow` marks the board
 * whose file the list came from, and only that board is written back; `m_selectedBoardRow` is just
 * the tree's selection. A file that cannot be read goes through the damaged-file choices, which
 * may rebuild the tree and pick a restored backup.
 */
#include "BoardBrowser.h"

#include "app/browse/BoardColor.h"
#include "app/browse/BoardTreeBuilder.h"
#include "app/browse/MessageOrder.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/BoardLogFile.h"
#include "store/KeyedAlert.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

#include <algorithm>

namespace tavrel {

// The title order is read once here; after that it changes only through selectTitleHyoujiJun,
// which also stores it back in the preferences.
BoardBrowser::BoardBrowser(BoardTreeModel& tree, MessageListModel& list, BoardTreeBuilder& builder,
                           Preferences& preferences, SystemLog& log, AlertPanel& alerts,
                           QString actionToThisUser, QObject* parent)
    : QObject(parent)
    , m_tree(tree)
    , m_list(list)
    , m_builder(builder)
    , m_preferences(preferences)
    , m_log(log)
    , m_alerts(alerts)
    , m_actionToThisUser(std::move(actionToThisUser))
    , m_defaultTitleHyoujiJun(preferences.get(Pref::TitleHyoujiJun))
{
    // Both models get the same unread-title colour, so the tree and the list mark unread items
    // alike.
    const UnreadTitleColor unread{preferences.get(Pref::IsSettingMidokuMessageTitleColor),
                                  preferences.get(Pref::MidokuMessageTitleColor)};
    m_tree.setUnreadTitleColor(unread);
    m_list.setUnreadTitleColor(unread);
}

void BoardBrowser::makeTableNow(const QString& warehousePath)
{
    // The rows of the old tree mean nothing in the new one: a save through them could write
    // one board's messages into another board's file.
    m_displayedBoardRow = -1;
    m_selectedBoardRow = -1;
    m_tree.setKaigishitsuArray(m_builder.makeBrowseKaigishitsuTable(warehousePath));
    // Only row 1 or nothing is chosen here; with one row or none, the board choice below finds no
    // board and empties the list.
    if (m_tree.flatRowCount() > 1)
        selectBoardRow(1, Reveal::None);
    else
        selectBoardRow(-1, Reveal::None);
    // The save point does nothing on this call because the displayed row was already set to -1
    // above.
    clickForumKaigishitsuTable();
}

void BoardBrowser::clickForumKaigishitsuTable()
{
    chooseBoard(true);
}

void BoardBrowser::selectForumKaigishitsuTable()
{
    chooseBoard(false);
}

void BoardBrowser::chooseBoard(bool showMessage)
{
    // The save must come before the displayed row changes, since it writes to the displayed board
    // and the list is replaced right after.
    saveNowHyoujiKaigishitu();
    // A forum row or no row gives nullptr from selectedBoard, so nothing counts as displayed; it
    // is set before reading so that takeDamagedBoard can reset it.
    m_displayedBoardRow = selectedBoard() ? m_selectedBoardRow : -1;
    makeBrowseMessageTable();
    deselectMessages();
    emit messageListScrollRequested(0);
    emit messageCleared();
    updateBoardLabel();
    if (showMessage) {
        // With an empty list no row is selected, and clickMessageTitleTable then finds row -1 and
        // only clears the view.
        if (m_list.size() > 0)
            selectMessageRow(0, Reveal::None);
        clickMessageTitleTable();
    }
    hyoujiNowKaigishitsuhatsugenSuu();
}

void BoardBrowser::noSelectMyKaigishitsuTable()
{
    // With no displayed board, the next board choice skips the save point.
    m_displayedBoardRow = -1;
    selectBoardRow(-1, Reveal::None);
}

void BoardBrowser::makeBrowseMessageTable()
{
    const KaigishitsuItem* board = selectedBoard();
    QString error;
    // A board that cannot be read is never shown as an empty one: the user hears of it and
    // chooses; only a backup put in its place is read again (each uses one up).
    while (board && !m_list.readFromFile(board->fullPath(), &error))
        board = takeDamagedBoard(board->fullPath(), error);
    // With no readable board the list is emptied, and trimming against size 0 drops every selected
    // row and sets the last row to -1.
    if (!board) {
        m_list.clear();
        trimMessageSelection();
        emit messageCleared();
        return;
    }
    // The order is applied after each read, because a freshly read list is in file order.
    m_list.applyOrder(m_defaultTitleHyoujiJun);
    if (m_preferences.get(Pref::IsUseBoardOriginalColorSet))
        setBoardOriginalColor();
    trimMessageSelection();
}

const KaigishitsuItem* BoardBrowser::takeDamagedBoard(QString path, const QString& error)
{
    const DamagedBoardFile::Choice choice = m_builder.damagedFiles().offer(path, error);
    // The board stays selected, so that moving on to the next board passes it, but nothing
    // of it is shown.
    m_displayedBoardRow = -1;
    if (choice == DamagedBoardFile::Choice::Kept)
        return nullptr;
    // The folder changed: the tree is built again, and a restored board chosen again.
    m_selectedBoardRow = -1;
    m_tree.setKaigishitsuArray(m_builder.makeBrowseKaigishitsuTable(QFileInfo(path).path()));
    // Every choice but Restored selects row -1, so selectedBoard gives nullptr and the caller's
    // loop ends with no board.
    const int row = choice == DamagedBoardFile::Choice::Restored ? m_tree.rowForFullPath(path) : -1;
    selectBoardRow(row, Reveal::Centred);
    // The restored board becomes the displayed one, so a later save point writes to the restored
    // file.
    m_displayedBoardRow = m_selectedBoardRow;
    return selectedBoard();
}

void BoardBrowser::selectTitleHyoujiJun(int popUpIndex)
{
    // The message's Number is taken before reordering, because its row moves when the order
    // changes.
    const int row = m_lastSelectedMessageRow;
    std::optional<QString> remembered;
    if (row >= 0 && row < m_list.size() && m_list.recordAt(row).contains(MessageRecord::Number))
        remembered = m_list.recordAt(row).number();

    // Any index other than 0 means tree order.
    const TitleOrder order = popUpIndex == 0 ? TitleOrder::Bangou : TitleOrder::Tree;
    // Choosing the order already in use reorders nothing and keeps the selection; only the lookup
    // below runs.
    if (order != m_defaultTitleHyoujiJun) {
        m_defaultTitleHyoujiJun = order;
        m_preferences.set(Pref::TitleHyoujiJun, order);
        deselectMessages();
        emit messageCleared();
        m_list.applyOrder(order);
    }
    if (!remembered)
        return;
    const int found = m_list.rowOfNumber(*remembered);
    // When the remembered number is gone, nothing is reselected and the view stays cleared.
    if (found < 0)
        return;
    selectMessageRow(found, Reveal::Centred);
    clickMessageTitleTable();
}

MessageDisplayOptions BoardBrowser::displayOptions() const
{
    MessageDisplayOptions options;
    options.konoUserHenoActionJokyo = m_preferences.get(Pref::KonoUserHenoActionJokyo);
    options.actionToThisUser = m_actionToThisUser;
    options.useBoardOriginalColor = m_preferences.get(Pref::IsUseBoardOriginalColorSet);
    options.fontFamily = m_preferences.get(Pref::HyoujiMessageUseFont);
    // With no stored zoom the message view uses a factor of 1.0.
    options.zoom = m_preferences.get(Pref::TextBrowserBairitsu).value_or(1.0);
    return options;
}

void BoardBrowser::clickMessageTitleTable()
{
    // A stale row at or past the end of the list counts as none; the memo window is then told -1
    // and the view stays cleared.
    const int row = m_lastSelectedMessageRow < m_list.size() ? m_lastSelectedMessageRow : -1;
    emit memoMessageChanged(row);
    emit messageCleared();
    if (row < 0)
        return;
    const KaigishitsuItem* board = selectedBoard();
    const MessageRecord& record = m_list.recordAt(row);
    // The back position is noted even when build gives nothing; with no selected board its path is
    // empty.
    m_backPosition.noteShown(board ? board->fullPath() : QString(), record.number());
    const std::optional<MessageDisplay> display =
        MessageDisplayBuilder::build(record, board ? board->header() : nullptr, displayOptions());
    if (display)
        emit messageShown(*display);
}

void BoardBrowser::setBoardOriginalColor()
{
    const KaigishitsuItem* board = selectedBoard();
    // With no selected board the colour text is empty, which is not six hex digits, so the
    // preference colour is used.
    const QString colour = board ? board->header()->value(BoardLogHeader::BodyTagBGColor) : QString();
    emit messageBackgroundChanged(
        BoardColor::messageBackground(colour, m_preferences.get(Pref::TextBackGroundColor)));
}

void BoardBrowser::setTVLBGColor(const RgbaColor& color)
{
    emit viewBackgroundChanged(color);
    m_tree.reloadData();
    m_list.reloadData();
    m_preferences.set(Pref::TextBackGroundColor, color);
    clickMessageTitleTable();
}

bool BoardBrowser::saveNowHyoujiKaigishitu()
{
    const KaigishitsuItem* board = displayedBoard();
    // With no displayed board or an empty path there is no file to write.
    if (!board || board->fullPath().isEmpty())
        return false;
    // Only a list read from this very file goes back into it: a board whose file could not be
    // read shows an empty list, and writing that would wipe the file.
    if (m_list.sourcePath() != board->fullPath())
        return false;
    BoardLogFile file;
    file.header() = *board->header();
    file.body() = m_list.messageArray();
    // The copy that is written is sorted by number whatever order the list shows.
    MessageOrder::sortTitleArrayBangouJunOnArray(file.body());
    file.otherRootKeys() = m_list.otherRootKeys();
    QString error;
    // On failure the function returns before boardSaved, so listeners only hear of files that were
    // written.
    if (!file.write(board->fullPath(), &error)) {
        // The file stays as it was; the user learns why the changes were not kept.
        m_log.log(u"Could not save the board : " + error);
        showOkAlertText(m_alerts, u"SaveKaigishitsuErrorTitle",
                        uiText(u"SaveKaigishitsuErrorMessage") + u"\n\n" + error);
        return false;
    }
    emit boardSaved(board->fullPath());
    return true;
}

QString BoardBrowser::countLabelText() const
{
    // Only -1 gives an empty label; a forum row set as displayed still gets the count, with an
    // unread number of 0.
    if (m_displayedBoardRow == -1)
        return {};
    const KaigishitsuItem* board = displayedBoard();
    return QString::number(m_list.size()) + uiText(u"KenNoMessage") + uiText(u"Kakko") + uiText(u"MidokuSu") +
           QString::number(board ? board->midokuSuu() : 0) + uiText(u"KakkoToji");
}

void BoardBrowser::hyoujiNowKaigishitsuhatsugenSuu()
{
    emit countLabelChanged(countLabelText());
}

void BoardBrowser::setSelectedBoardRow(int row)
{
    // A row with no item in the tree becomes -1, so selectedBoard never looks up a row that is not
    // there.
    m_selectedBoardRow = m_tree.itemAtRow(row) ? row : -1;
}

void BoardBrowser::setSelectedMessageRows(const QList<int>& rows, int lastRow)
{
    // Rows outside the list are dropped, then sorted and made unique; for example rows {5, 2, 5,
    // 40} over 10 messages with lastRow 40 give {2, 5}, and the last row falls back to 5, the
    // highest kept.
    QList<int> kept;
    for (int row : rows) {
        if (row >= 0 && row < m_list.size())
            kept.append(row);
    }
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    m_selectedMessageRows = kept;
    if (kept.contains(lastRow))
        m_lastSelectedMessageRow = lastRow;
    else
        m_lastSelectedMessageRow = kept.isEmpty() ? -1 : kept.last();
}

void BoardBrowser::selectBoardRow(int row, Reveal reveal)
{
    m_selectedBoardRow = m_tree.itemAtRow(row) ? row : -1;
    emit boardRowSelected(m_selectedBoardRow, reveal);
}

void BoardBrowser::selectMessageRow(int row, Reveal reveal)
{
    // A row outside the list clears the whole selection instead of keeping the old one.
    if (row < 0 || row >= m_list.size()) {
        deselectMessages();
        return;
    }
    m_selectedMessageRows = {row};
    m_lastSelectedMessageRow = row;
    emit messageRowsSelected(m_selectedMessageRows, reveal);
}

void BoardBrowser::deselectMessages()
{
    m_selectedMessageRows.clear();
    m_lastSelectedMessageRow = -1;
    emit messageRowsSelected(m_selectedMessageRows, Reveal::None);
}

void BoardBrowser::trimMessageSelection()
{
    const int size = m_list.size();
    // Rows at or past the new size are dropped; for example size 3 turns {1, 4} into {1}, and a
    // last row of 4 falls back to 1.
    m_selectedMessageRows.removeIf([&](int r) { return r >= size; });
    if (m_lastSelectedMessageRow >= size)
        m_lastSelectedMessageRow = m_selectedMessageRows.isEmpty() ? -1 : m_selectedMessageRows.last();
    // A list read again is new to the views, which lose their selection with it: they get the
    // kept one back, so that what is selected and what is shown stay one message.
    QList<int> rows = m_selectedMessageRows;
    // The last selected row is moved to the end of the signalled rows; when it is -1 or not among
    // them, the order stays ascending.
    if (rows.removeOne(m_lastSelectedMessageRow))
        rows.append(m_lastSelectedMessageRow);
    emit messageRowsSelected(rows, Reveal::None);
}

void BoardBrowser::updateBoardLabel()
{
    const KaigishitsuItem* board = displayedBoard();
    emit boardLabelChanged(board ? board->kaigishitsuTitle() : QString());
}

} // namespace tavrel
