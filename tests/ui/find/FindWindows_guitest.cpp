// The find panel, the list of all hits, the memo window and the source view, driven through
// the main window's menus and the windows' own controls.

#include "app/find/SearchIndex.h"
#include "uitexts/UiTexts.h"
#include "ui/ControllerFixture.h"
#include "ui/find/FindPanel.h"
#include "ui/find/FindResultsWindow.h"
#include "ui/find/FindWindows.h"
#include "ui/find/MemoWindow.h"
#include "ui/browse/MessageTextView.h"
#include "ui/find/SourceViewWindow.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace tavrel::test {
namespace {

// One message to write into a board log file; contents are stored markup as written, and an empty
// memo is given as QString().
struct Text
{
    QString number;
    QString contents;
    QString title;
    QString memo;
};

// The boards are written before start(), so both are on disk when the controller starts; the main
// window is then shown at 900×600 and waited on until exposed.
class FindWindowsTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        const QString warehouse = DataFolder(makeDataFolder()).warehousePath();
        // Both neko messages contain 窓辺, only message 1 has a memo, and tetsu's one message puts
        // an image tag between its two runs of text.
        writeBoard(
            warehouse + u"/neko", u"猫"_s,
            {{u"1"_s, u"<b>1</b><br>今朝も窓辺で丸くなっていました。<br>段ボール箱です。"_s, u"窓辺の猫"_s,
              u"覚え書き：病院は火曜日"_s},
             {u"2"_s, u"食欲が落ちている気がします。<br>窓辺が好きです。"_s, u"Re:窓辺の猫"_s, QString()}});
        writeBoard(warehouse + u"/tetsu", u"鉄道"_s,
                   {{u"1"_s, u"車窓です。<img src=\"x.gif\">窓辺の席でした。"_s, u"夜行列車"_s, QString()}});
        ASSERT_TRUE(start());
        window().resize(900, 600);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    // The header's board id is the last path component, e.g. "neko" from ".../neko". The ASSERT
    // here ends only this helper, but its failure is still recorded for the test.
    static void writeBoard(const QString& path, const QString& forum, const QList<Text>& texts)
    {
        BoardLogFile file;
        file.header() = makeHeader(QFileInfo(path).fileName(), forum, {});
        for (const Text& t : texts) {
            MessageRecord record = makeRecord({t.number});
            record.setContents(t.contents);
            record.setTitle(t.title);
            record.setMemo(t.memo);
            file.body().append(record);
        }
        ASSERT_TRUE(file.write(path));
    }

    TavrelWindow& window() { return controller->window(); }
    FindWindows& find() { return controller->findWindows(); }
    // Runs the menu action found under this key directly, with no menu click or key press.
    void trigger(const char* key) { controller->menus().action(QString::fromLatin1(key))->trigger(); }

    // Types into the panel and presses a button, the panel being the key window.
    void press(QPushButton* button, const QString& text)
    {
        FindPanel* panel = find().panel();
        panel->activateWindow();
        // If the panel is not active within qWaitFor's default timeout, the helper returns here
        // and the click is never made.
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isActiveWindow(); }));
        panel->kensakuTextField()->setEditText(text);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString shownBoard() const
    {
        const KaigishitsuItem* board = controller->browser().displayedBoard();
        return board ? board->kaigishitsuID() : QString();
    }
    // Empty when no message row is selected (row -1); otherwise the number of the record at that
    // row of the browser's list.
    QString shownNumber() const
    {
        const int row = controller->browser().selectedMessageRow();
        return row < 0 ? QString() : controller->browser().list().recordAt(row).number();
    }
    QString selectedText() { return window().hatsugenNaiyouTextView()->textCursor().selectedText(); }
    // Selects the whole row through the title table's selection model, with no mouse events; `row`
    // indexes the browser's list model.
    void clickMessage(int row)
    {
        window().hatsugenTitleTable()->selectionModel()->setCurrentIndex(
            controller->browser().list().index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

} // namespace

// Next walks the hits in board and message order: neko message 1, neko message 2, then tetsu
// message 1. Prev from there goes back to neko message 2, and a string with no hit raises one
// alert and one beep.
TEST_F(FindWindowsTest, PanelFindsJapaneseTextAcrossBoardsAndSelectsIt)
{
    // Next and Prev may carry more than one shortcut, so only membership is checked for them.
    EXPECT_EQ(controller->menus().action(u"FindPanelMenuTitle"_s)->shortcut(), QKeySequence(u"Ctrl+F"_s));
    EXPECT_TRUE(
        controller->menus().action(u"FindNextMenuTitle"_s)->shortcuts().contains(QKeySequence(u"F3"_s)));
    EXPECT_TRUE(controller->menus()
                    .action(u"FindPrevMenuTitle"_s)
                    ->shortcuts()
                    .contains(QKeySequence(u"Shift+F3"_s)));

    trigger("FindPanelMenuTitle");
    FindPanel* panel = find().panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->searchText(), QString());

    const QString neko = u"neko"_s;
    press(panel->kensakuNextButton(), u"窓辺"_s);
    EXPECT_EQ(shownBoard(), neko);
    EXPECT_EQ(shownNumber(), u"1"_s);
    EXPECT_EQ(selectedText(), u"窓辺"_s);

    press(panel->kensakuNextButton(), u"窓辺"_s);
    EXPECT_EQ(shownNumber(), u"2"_s);
    EXPECT_EQ(selectedText(), u"窓辺"_s);
    press(panel->kensakuNextButton(), u"窓辺"_s);
    EXPECT_EQ(shownBoard(), u"tetsu"_s);
    // The selectionStart of 8 checked below is traced as follows: "車窓です。" takes offsets 0–4, a
    // space 5, the image 6, a space 7, so 窓辺 begins at 8.
    EXPECT_EQ(selectedText(), u"窓辺"_s);
    // "車窓です。 <img> 窓辺": the image, a link to itself between two spaces, is one character
    // of the view's text, and the selection lands exactly.
    EXPECT_EQ(window().hatsugenNaiyouTextView()->textCursor().selectionStart(), 8);
    // The view's second move to the start, once the layout has settled, leaves the hit selected.
    QTest::qWait(100);
    EXPECT_EQ(selectedText(), u"窓辺"_s);

    press(panel->kensakuPrevButton(), u"窓辺"_s);
    EXPECT_EQ(shownBoard(), neko);
    EXPECT_EQ(shownNumber(), u"2"_s);
    // Every search so far found a hit, so no alert has been raised yet.
    EXPECT_EQ(alerts.alerts().size(), 0);

    press(panel->kensakuNextButton(), u"見当たらない"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts()[0].title, uiText(u"NotFindTitle"));
    EXPECT_EQ(alerts.beeps(), 1);
    // Four searches for 窓辺 and one for 見当たらない leave two entries, so a repeated string is listed
    // once, with 窓辺 at index 0.
    EXPECT_EQ(panel->kensakuTextField()->count(), 2);
    EXPECT_EQ(panel->kensakuTextField()->itemText(0), u"窓辺"_s);

    // From the main window the menu repeats the last search.
    alerts.clear();
    clickMessage(0);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // The field's new text is not used. The menu repeats 見当たらない, which is why the beep count is 1
    // after the clear.
    panel->kensakuTextField()->setEditText(u"ignored"_s);
    trigger("FindNextMenuTitle");
    EXPECT_EQ(alerts.beeps(), 1); // "見当たらない" again

    // Reopening the panel shows the oldest search string.
    trigger("FindPanelMenuTitle");
    EXPECT_EQ(panel->searchText(), u"窓辺"_s);
}

// Find All on です lists one row per message, three in all. Column 0 holds the board, 1 the number,
// 4 the date and 5 an excerpt. Choosing a row shows the message and selects the hit.
TEST_F(FindWindowsTest, AllHitsListAndChoosingOneShowsIt)
{
    trigger("FindPanelMenuTitle");
    // The index is let finish before the search, and the result of the wait is not checked.
    find().index()->waitUntilIdle(30000);
    press(find().panel()->findAllButton(), u"です"_s);
    FindResultsWindow* results = find().resultsWindow();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->isVisible());
    QTableView* table = results->table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    const auto cell = [table](int row, int column) {
        return table->model()->index(row, column).data().toString();
    };
    EXPECT_EQ(cell(0, 1), u"1"_s);
    EXPECT_EQ(cell(2, 0), u"board tetsu"_s);
    EXPECT_EQ(cell(2, 4), u"2004-05-12 13:01"_s);
    EXPECT_TRUE(cell(1, 5).contains(u"好きです"_s)) << cell(1, 5).toStdString();

    table->setCurrentIndex(table->model()->index(2, 0));
    EXPECT_EQ(shownBoard(), u"tetsu"_s);
    EXPECT_EQ(selectedText(), u"です"_s);
    // "車窓" takes offsets 0–1, so です starts at 2.
    EXPECT_EQ(window().hatsugenNaiyouTextView()->textCursor().selectionStart(), 2);
    table->setCurrentIndex(table->model()->index(1, 0));
    EXPECT_EQ(shownBoard(), u"neko"_s);
    EXPECT_EQ(shownNumber(), u"2"_s);
    // As in the panel test, the selection is checked again once the layout has had time to settle.
    QTest::qWait(100);
    EXPECT_EQ(selectedText(), u"です"_s);
}

// The memo button's image name tells whether the shown message has a memo. Edits count only once
// recorded, and the board log file gets them only when the board is left.
TEST_F(FindWindowsTest, MemoWindowRecordsAndFollowsTheSelection)
{
    MemoWindow* memo = find().memoWindow();
    QToolButton* button = window().memoHyoujiButton();
    clickMessage(0);
    EXPECT_EQ(memo->memoTextView()->toPlainText(), u"覚え書き：病院は火曜日"_s);
    EXPECT_EQ(button->property("imageName").toString(), u"memoImageExist.tif"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(memo->isVisible());

    // Edits not recorded are dropped when another message is shown.
    memo->memoTextView()->setPlainText(u"消えるメモ"_s);
    clickMessage(1);
    EXPECT_EQ(memo->memoTextView()->toPlainText(), QString());
    EXPECT_EQ(button->property("imageName").toString(), u"memoImage.tif"_s);
    clickMessage(0);
    EXPECT_EQ(memo->memoTextView()->toPlainText(), u"覚え書き：病院は火曜日"_s);

    memo->memoTextView()->setPlainText(u"新しいメモ"_s);
    QTest::mouseClick(memo->memoRecordButton(), Qt::LeftButton);
    EXPECT_EQ(controller->browser().list().recordAt(0).memo(), u"新しいメモ"_s);
    clickMessage(1);
    memo->memoTextView()->setPlainText(u"二つ目"_s);
    QTest::mouseClick(memo->memoRecordButton(), Qt::LeftButton);
    EXPECT_EQ(button->property("imageName").toString(), u"memoImageExist.tif"_s);

    // An empty memo is recorded as the empty text.
    clickMessage(0);
    memo->memoTextView()->clear();
    QTest::mouseClick(memo->memoRecordButton(), Qt::LeftButton);
    EXPECT_EQ(button->property("imageName").toString(), u"memoImage.tif"_s);

    // The board log file gets them at the save point (leaving the board).
    const QString path = controller->browser().displayedBoard()->fullPath();
    // Before the board is left, the file still holds the original memo even though the list's
    // record was changed.
    EXPECT_EQ(readBoard(path).body()[0].memo(), u"覚え書き：病院は火曜日"_s);
    // Selecting tree row 3 leaves neko, and that is when the memos are written.
    window().kaigishitsuTable()->selectionModel()->setCurrentIndex(
        controller->browser().tree().indexForRow(3),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const BoardLogFile saved = readBoard(path);
    // The memo field stays in the record, holding the empty text, rather than being removed.
    EXPECT_TRUE(saved.body()[0].contains(MessageRecord::Memo));
    EXPECT_EQ(saved.body()[0].memo(), QString());
    EXPECT_EQ(saved.body()[1].memo(), u"二つ目"_s);

    // Memos are searched as stored, and the hit is selected in the memo window.
    trigger("FindPanelMenuTitle");
    find().panel()->kindOfFindPopupButton()->setCurrentText(uiText(u"KindOfFindPopup_Memo"));
    find().panel()->kensakuHan_iPopupButton()->setCurrentIndex(2);
    // No board row is selected before the search, yet the hit still opens neko message 2, whose
    // memo is "二つ目".
    controller->browser().selectBoardRow(-1, Reveal::None);
    press(find().panel()->kensakuNextButton(), u"つ目"_s);
    EXPECT_EQ(shownBoard(), u"neko"_s);
    EXPECT_EQ(shownNumber(), u"2"_s);
    EXPECT_EQ(memo->memoTextView()->textCursor().selectedText(), u"つ目"_s);
}

// With no message selected, the menu only beeps and creates no window. With message 0 selected, it
// shows the stored markup unchanged, titles the window "<title> " plus the NoSource text, and
// beeps no more.
TEST_F(FindWindowsTest, SourceViewShowsTheStoredMarkupOrBeeps)
{
    window().hatsugenTitleTable()->selectionModel()->clearSelection();
    ASSERT_EQ(controller->browser().selectedMessageRow(), -1);
    trigger("SourceViewMenuTitle");
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(find().sourceWindow(), nullptr);

    clickMessage(0);
    trigger("SourceViewMenuTitle");
    SourceViewWindow* source = find().sourceWindow();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isVisible());
    EXPECT_EQ(source->windowTitle(), u"窓辺の猫 "_s + uiText(u"NoSource"));
    EXPECT_EQ(source->sourceTextView()->toPlainText(),
              u"<b>1</b><br>今朝も窓辺で丸くなっていました。<br>段ボール箱です。"_s);
    EXPECT_EQ(alerts.beeps(), 1);
}

} // namespace tavrel::test
