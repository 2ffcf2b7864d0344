// The main window as a new user meets it: it fits a small screen, its rows suit Japanese
// text, a message's header reads as on the service's page, it comes back as it was left, its
// bar leaves the reading keys alone, dialogs show their titles, Ctrl+W and the context
// menus work.

#include "app/browse/MessageThreadModel.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/TitleBarWidth.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/KobetsuSetteiSheet.h"
#include "ui/browse/ListFont.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/Stepper.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/TVLSyomeiSettei.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QSlider>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Fixture for the main-window tests: each test builds its boards, then starts the controller and
// shows the window, and reaches widgets through the controller's window and browser, so every
// helper here needs start() to have succeeded.
class MainWindow : public ControllerFixture
{
protected:
    // Board a1 in forum A with messages 1 and 2 (2 comments on 1), board b1 in forum B with 7.
    void makeBoards()
    {
        makeDataFolder();
        // The second message lists "1" after its own number; as the comment above says, that makes
        // message 2 a comment on message 1.
        board(QStringLiteral("a1"), QStringLiteral("forum A"),
              {{QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("1")}});
        board(QStringLiteral("b1"), QStringLiteral("forum B"), {{QStringLiteral("7")}});
    }

    // Starts and shows the window, at `size` unless that is invalid (the window's own size).
    void startAndShow(QSize size = QSize(900, 600))
    {
        ASSERT_TRUE(start());
        // An invalid QSize, such as the default-constructed one the restore test passes, leaves
        // the window at the size it came up with, so a restored frame is not overwritten before it
        // is checked.
        if (size.isValid())
            window().resize(size);
        window().show();
        // Waiting until the window is exposed lets layout settle before tests read widths, heights
        // and geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    TavrelWindow& window() { return controller->window(); }

    void clickMessage(int row)
    {
        MessageListView* list = window().hatsugenTitleTable();
        // ClearAndSelect with Rows replaces any earlier selection with the whole row, so the
        // browser's selected message follows as after a user's click.
        list->selectionModel()->setCurrentIndex(list->indexForRow(row), QItemSelectionModel::ClearAndSelect |
                                                                            QItemSelectionModel::Rows);
    }

    QString selectedNumber() const
    {
        const int row = controller->browser().selectedMessageRow();
        // A negative row means no message is selected, and an empty string is returned instead of
        // reading a record.
        return row < 0 ? QString() : controller->browser().list().recordAt(row).number();
    }

    QString shownText() const { return controller->window().hatsugenNaiyouTextView()->toPlainText(); }

    // Replaces the contents of message `row` of the displayed board.
    void setContents(int row, const QString& contents)
    {
        // changeRecords takes a list of rows and a callback applied to each record; here one row
        // gets its contents replaced.
        controller->browser().list().changeRecords(
            {row}, [&](MessageRecord& record) { record.setContents(contents); });
    }
};

TEST_F(MainWindow, AWindowOf800By600HoldsTheWholeBarWithLongLabels)
{
    makeDataFolder();
    QList<Msg> many;
    for (int n = 1; n <= 120; ++n)
        many.append({QString::number(n)});
    // 120 messages give the count label a three-digit count before the long texts below are set by
    // hand.
    board(QStringLiteral("a1"), QStringLiteral("フォーラム"), many);
    // The window starts larger than 800x600 and is then shrunk, so the bar must give up room
    // rather than hold the window wide.
    startAndShow({1100, 740});
    // A long board title and a count of six-digit numbers that grows while the window is up.
    window().boardLabel()->setText(
        QStringLiteral("a1:@nifty：フォーラム：とても長い名前のフォーラム：さらに長い名前の会議室です"));
    window().countLabel()->setText(QStringLiteral("123456件の発言（未読123456）"));
    window().resize(800, 600);
    // A short wait lets the resize and relayout be processed before sizes are read.
    QTest::qWait(20);
    // A minimum size hint of at most 800 proves the long texts do not force the window wider.
    EXPECT_LE(window().minimumSizeHint().width(), 800);
    EXPECT_EQ(window().size(), QSize(800, 600));

    // Every control of the bar lies inside the bar, whole; the count too.
    QWidget* bar = window().boardLabel()->parentWidget();
    // Only direct children of the bar are checked; each must lie horizontally within 0 to width -
    // 1.
    for (QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_GE(control->geometry().left(), 0);
        EXPECT_LE(control->geometry().right(), bar->width() - 1);
        // The board label is left out of the minimum-size check because it is expected to be
        // narrower than its hint, as the check after the loop asserts.
        if (control != window().boardLabel()) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width());
        }
    }
    const QLabel* count = window().countLabel();
    // The count label must be at least as wide as its whole text's advance, so it is never cut
    // off.
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
    // The board label elides instead.
    EXPECT_LT(window().boardLabel()->width(), window().boardLabel()->sizeHint().width());

    // A count growing later takes its room from the board label, not from the window.
    window().countLabel()->setText(QStringLiteral("1234567件の発言（未読1234567）"));
    // After the count grows by a digit on each number, the window must keep its width of 800.
    QTest::qWait(20);
    EXPECT_EQ(window().width(), 800);
    EXPECT_LE(window().minimumSizeHint().width(), 800);
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
}

// The height of one line of `text` in `font`, fallback fonts included.
qreal lineHeight(const QString& text, const QFont& font)
{
    // QTextLayout shapes with font fallback, so the line height includes any fallback font used
    // for characters the given font lacks.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.height();
}

// The family that draws the last two characters of `text` in `font`.
QString familyOfEnd(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Takes the glyph runs of the last two characters and reports the family of the first; for
    // "cat food 2" those are the space and the 2. No runs yields an empty string.
    const QList<QGlyphRun> runs = layout.glyphRuns(int(text.size()) - 2, 2);
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

TEST_F(MainWindow, EveryListRowIsAsHighAsJapaneseTextAndOneFamilyDrawsTheDigits)
{
    // Skipped rather than failed, since every check below needs a font that covers Japanese.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        GTEST_SKIP() << "no font with Japanese is installed";
    makeDataFolder();
    const QString path = board(QStringLiteral("a1"), QStringLiteral("forum"),
                               {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
    // The first row all ASCII, the others Japanese.
    std::optional<BoardLogFile> file = BoardLogFile::read(path);
    ASSERT_TRUE(file);
    const QString titles[][2] = {{u"bob"_s, u"cat food 2"_s},
                                 {u"はなこ"_s, u"キャットフードの選び方"_s},
                                 {u"ねこ太郎"_s, u"猫の日向ぼっこ2"_s}};
    for (int i = 0; i < 3; ++i) {
        file->body()[i].setName(titles[i][0]);
        file->body()[i].setTitle(titles[i][1]);
    }
    ASSERT_TRUE(file->write(path));
    startAndShow();

    // The columns action toggles the list between one column and columns; the loop checks both
    // layouts, triggering it at the end of each pass.
    QAction* columns = controller->menus().action(QStringLiteral("HatsugenColumnsViewMenuTitle"));
    for (int pass = 0; pass < 2; ++pass) {
        MessageListView* list = window().hatsugenTitleTable();
        SCOPED_TRACE(list->showsColumns() ? "columns" : "one column");
        const QFont font = list->font();
        // QFontInfo gives the family actually matched for the list's font, which must support
        // Japanese.
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            << family.toStdString();
        // Row 0 is all ASCII, yet it must be as tall as a line of either Japanese title, and rows
        // 1 and 2 must equal it, so every row has one height.
        const int first = list->visualRect(list->indexForRow(0)).height();
        EXPECT_GE(first, lineHeight(titles[1][1], font));
        EXPECT_GE(first, lineHeight(titles[2][1], font));
        for (int row = 1; row < 3; ++row)
            EXPECT_EQ(list->visualRect(list->indexForRow(row)).height(), first) << row;
        // The digits after Latin text and after Japanese text come from the same family.
        EXPECT_EQ(familyOfEnd(titles[0][1], font), familyOfEnd(titles[2][1], font));
        // The digit family must also be the list font's own family, not a fallback.
        EXPECT_EQ(familyOfEnd(titles[0][1], font), family);
        columns->trigger();
    }
}

TEST_F(MainWindow, AMessagesHeaderReadsAsOnThePageAndItsActionBlockStaysUnseen)
{
    makeBoards();
    startAndShow();
    const QString block =
        u"<b><!-- NO B -->2<!-- NO E --></b><!-- PNO=1 -->\n<b><!-- TI B -->キャットフードの選び方<!-- TI E "
        u"--></b>\n"
        "<!-- NN B -->通りすがり<!-- NN E --> <span class=\"id\">[TAV00002]</span>\n"
        "<!-- DAT B -->2026/12/03(木) 10:00<!-- DAT E -->\n"
        "<div style=\"position:absolute;visibility:hidden;\">このユーザーへのアクション<br>\n"
        "<a href=\"http://member.example.com/send\">メッセージを送る</a></div>\n"
        "<!-- CON B -->\n皆さんこんにちは。<br>\n二行目です。\n<!-- CON E -->"_s;
    // Runs with the action-block removal preference off and then on; the hidden block must stay
    // out of the shown text either way.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        preferences->set(Pref::KonoUserHenoActionJokyo, removed);
        setContents(1, block);
        // Selecting row 0 first makes the selection actually change, so row 1 is shown again with
        // its new contents.
        clickMessage(0);
        clickMessage(1);
        const QStringList lines = shownText().split(u'\n');
        // Stops the pass before indexing lines that are not there, printing the shown text on
        // failure.
        ASSERT_GE(lines.size(), 4) << shownText().toStdString();
        // The comment markers and bold tags add no text: the number and title share the first
        // line, and name, id and date the second.
        EXPECT_EQ(lines[0].trimmed(), u"2 キャットフードの選び方"_s);
        EXPECT_EQ(lines[1].trimmed(), u"通りすがり [TAV00002] 2026/12/03(木) 10:00"_s);
        EXPECT_EQ(lines[2].trimmed(), u"皆さんこんにちは。"_s);
        EXPECT_EQ(lines[3].trimmed(), u"二行目です。"_s);
        EXPECT_FALSE(shownText().contains(u"アクション"_s));
        EXPECT_FALSE(shownText().contains(u"メッセージを送る"_s));
    }
}

TEST_F(MainWindow, TheShownBoardTheMessageTheFrameAndTheColumnsComeBackAtTheNextStart)
{
    makeBoards();
    startAndShow();
    // Board b1 is flat row 3; message 7 on it.
    ASSERT_TRUE(controller->showBoardMessage(QStringLiteral("b1"), QStringLiteral("7")));
    window().setGeometry(40, 50, 720, 560);
    QHeaderView* header = window().hatsugenTitleTable()->header();
    header->resizeSection(MessageThreadModel::NameColumn, 123);
    header->moveSection(header->visualIndex(MessageThreadModel::DateColumn), 0);
    // The controller is terminated and then destroyed, so the next start builds a new one from
    // what this run left behind.
    controller->terminate();
    controller.reset();

    // An invalid size keeps the window at its restored size, which is then compared with the
    // 720x560 set before.
    startAndShow(QSize());
    EXPECT_EQ(controller->browser().displayedBoardRow(), 3);
    EXPECT_EQ(selectedNumber(), QStringLiteral("7"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 7")));
    EXPECT_EQ(window().size(), QSize(720, 560));
    header = window().hatsugenTitleTable()->header();
    EXPECT_EQ(header->sectionSize(MessageThreadModel::NameColumn), 123);
    EXPECT_EQ(header->visualIndex(MessageThreadModel::DateColumn), 0);
    controller->terminate();
    controller.reset();

    // A board that is gone leaves the first board shown, as on a first start.
    QFile::remove(DataFolder(preferences->get(Pref::TVLFolderPath).value()).warehousePath() + u"/b1");
    ASSERT_TRUE(start());
    // Row 1 is a1, the first board under forum A, and its first message, 1, is selected.
    EXPECT_EQ(controller->browser().displayedBoardRow(), 1);
    EXPECT_EQ(selectedNumber(), QStringLiteral("1"));
}

TEST_F(MainWindow, AClickOnTheBarLeavesSpaceToReading)
{
    makeBoards();
    startAndShow();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    MessageTextView* text = window().hatsugenNaiyouTextView();
    text->setFocus();
    clickMessage(0);
    // Neither the slider click nor the checkbox click may take focus from the text view.
    QTest::mouseClick(window().zoomSlider(), Qt::LeftButton, {}, window().zoomSlider()->rect().center());
    QTest::mouseClick(window().useOriginalColorCheck(), Qt::LeftButton);
    // Unchecking undoes the click's toggle, so the colour option is left as before.
    window().useOriginalColorCheck()->setChecked(false);
    EXPECT_EQ(QApplication::focusWidget(), text);
    // Read after the click, since the click itself may move the slider.
    const int zoomAfterClick = window().zoomSlider()->value();
    // Space on the focused text view must advance reading to message 2 and leave the slider where
    // it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_EQ(window().zoomSlider()->value(), zoomAfterClick);
}

TEST_F(MainWindow, MarkingAllBoardsReadKeepsTheShownMessageSelected)
{
    makeBoards();
    startAndShow();
    clickMessage(1);
    ASSERT_TRUE(shownText().contains(QStringLiteral("message 2")));
    // The mark-all-read action is looked up by its object name and triggered directly.
    controller->menus().action(QStringLiteral("SousaMesAttrMenuKidokuAllBoardTitle"))->trigger();
    EXPECT_FALSE(controller->browser().list().recordAt(1).isUnread());
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    MessageListView* list = window().hatsugenTitleTable();
    // Exactly one row, row 1, must still be selected after marking read.
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->indexForRow(1)));
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2")));
}

TEST_F(MainWindow, AlertsAndTheBoardSettingsSheetAreWideEnoughForTheirTitlesAndSteppers)
{
    makeBoards();
    startAndShow();
    DesktopAlertPanel panel(&window());
    const QString title = QStringLiteral("Communication stopped while receiving");
    int width = 0;
    int needed = 0;
    // The zero-delay timer fires once runAlert's modal loop is running; it measures the active
    // modal box and closes it so runAlert returns. With no box, both values stay 0 and the check
    // below fails.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        width = box->width();
        needed = titleBarWidth(*box);
        box->close();
    });
    panel.runAlert({title, QStringLiteral("No."), {QStringLiteral("OK")}});
    // Needing more than 150 pixels shows the title's width was really measured.
    EXPECT_GT(needed, 150);
    EXPECT_GE(width, needed);

    KobetsuSetteiSheet sheet(&window());
    // The second value, "30", fills the days field: one up gives 31, and two downs then give 29.
    sheet.setValues(
        {true, QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("f"), QStringLiteral("b")});
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_GE(sheet.width(), titleBarWidth(sheet));
    Stepper* stepper = sheet.daysStepper();
    // The stepper's arrows are whole and stand as high as the days field.
    for (QToolButton* arrow : {stepper->upButton(), stepper->downButton()}) {
        EXPECT_GE(arrow->width(), 12);
        EXPECT_GE(arrow->height(), 8);
    }
    // The stepper may be up to 2 pixels shorter than the days field.
    EXPECT_GE(stepper->height(), sheet.daysText()->height() - 2);
    QTest::mouseClick(stepper->upButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.daysText()->text(), QStringLiteral("31"));
    QTest::mouseClick(stepper->downButton(), Qt::LeftButton);
    QTest::mouseClick(stepper->downButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.daysText()->text(), QStringLiteral("29"));
}

TEST_F(MainWindow, CtrlWClosesTheWindowInFrontButNeverTheMainWindow)
{
    makeBoards();
    startAndShow();
    // editors() may be null, and the signature window is reached through it.
    ASSERT_TRUE(controller->editors());
    controller->editors()->orderSyomeiSetteiWindow();
    QWidget* signatures = &controller->editors()->syomeiSettei();
    QApplication::setActiveWindow(signatures);
    ASSERT_TRUE(QTest::qWaitForWindowActive(signatures));
    // validateMenus updates which menu actions are enabled for the active window before the key is
    // sent.
    controller->validateMenus();
    QTest::keyClick(signatures, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(signatures->isVisible());

    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    controller->validateMenus();
    // The close-window action is disabled while the main window is in front, so Ctrl+W leaves it
    // shown and quits stays 0.
    EXPECT_FALSE(controller->menus().action(QStringLiteral("CloseWindowMenuTitle"))->isEnabled());
    QTest::keyClick(&window(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(quits, 0);
}

TEST_F(MainWindow, TheTextsContextMenuCopiesAndOpensLinksAndOffersTheMessageCommands)
{
    makeBoards();
    startAndShow();
    setContents(0, QStringLiteral("<p><a href=\"http://www.example.com/x\">LINK</a> and text</p>"));
    clickMessage(1);
    clickMessage(0);
    MessageTextView* text = window().hatsugenNaiyouTextView();
    QTextCursor cursor(text->document());
    // Position 2 lies inside "LINK", so its cursor rectangle's centre is on the link.
    cursor.setPosition(2);
    const QPoint onLink = text->cursorRect(cursor).center();
    // The test owns the returned menu, and unique_ptr deletes it at the end of the scope.
    std::unique_ptr<QMenu> menu(text->makeContextMenu(onLink));
    QAction* copyLink = menu->findChild<QAction*>(QStringLiteral("CopyLinkMenuTitle"));
    ASSERT_TRUE(copyLink);
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("OpenLinkMenuTitle")));
    copyLink->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://www.example.com/x"));
    // The message commands appear in this menu as the very actions of the shared menus.
    EXPECT_TRUE(
        menu->actions().contains(controller->menus().action(QStringLiteral("FileNewCommentMenuTitle"))));

    // Away from the link: no link items; copy follows the selection.
    cursor.movePosition(QTextCursor::End);
    // A point 40 pixels below the end of the text is off any link.
    std::unique_ptr<QMenu> plain(text->makeContextMenu(text->cursorRect(cursor).center() + QPoint(0, 40)));
    EXPECT_FALSE(plain->findChild<QAction*>(QStringLiteral("OpenLinkMenuTitle")));
    QAction* copy = plain->findChild<QAction*>(QStringLiteral("CopyMenuTitle"));
    ASSERT_TRUE(copy);
    // With no selection, copy is present but disabled.
    EXPECT_FALSE(copy->isEnabled());
    text->selectAll();
    // After selectAll, copy puts the plain text on the clipboard, which holds "LINK and text".
    std::unique_ptr<QMenu> selected(text->makeContextMenu(QPoint(1, 1)));
    ASSERT_TRUE(selected->findChild<QAction*>(QStringLiteral("CopyMenuTitle")));
    selected->findChild<QAction*>(QStringLiteral("CopyMenuTitle"))->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("LINK and text")));
}

} // namespace
} // namespace tavrel::test
