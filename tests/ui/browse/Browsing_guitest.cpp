// The main window driven as a user does: choosing a board and a message in the views, the
// space key paging through a message and then jumping to the next unread one, and how
// TavrelLite's reading differs. The message list is driven both as the one-column list and as
// the columns with the comment tree.

#include "app/browse/BoardTreeModel.h"
#include "app/browse/MessageThreadModel.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/BrowserItemDelegate.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Variant.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace tavrel::test {
namespace {

class Browsing : public ControllerFixture
{
protected:
    // The message list in columns (the default) or as the one-column list.
    virtual bool columnsView() const { return true; }

    void SetUp() override
    {
        preferences->set(Pref::IsHatsugenTitleColumnsView, columnsView());
        makeDataFolder();
        board(QStringLiteral("a1"), QStringLiteral("forum A"),
              {{QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("1")}});
        board(QStringLiteral("b1"), QStringLiteral("forum B"), {{QStringLiteral("7")}});
        ASSERT_TRUE(start());
        window().resize(900, 600);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    TavrelWindow& window() { return controller->window(); }

    void clickRow(QTreeView* view, const QModelIndex& index)
    {
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    }

    void clickMessage(int row)
    {
        clickRow(window().hatsugenTitleTable(), window().hatsugenTitleTable()->indexForRow(row));
    }

    QString shownText() const { return controller->window().hatsugenNaiyouTextView()->toPlainText(); }

    QString selectedNumber() const
    {
        const int row = controller->browser().selectedMessageRow();
        return row < 0 ? QString() : controller->browser().list().recordAt(row).number();
    }

    // Shows message 1 of board a1 made long enough to need several pages, and lets the view
    // settle.
    QScrollBar* showLongFirstMessage()
    {
        controller->browser().list().changeRecords({0}, [](MessageRecord& record) {
            QString text;
            for (int line = 0; line < 200; ++line)
                text += QStringLiteral("<p>line %1</p>").arg(line);
            record.setContents(text);
        });
        clickMessage(1);
        clickMessage(0);
        QTest::qWait(60);
        QScrollBar* bar = window().hatsugenNaiyouTextView()->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 1000);
        return bar;
    }

    // Scrolls so that the end is almost, but not quite, in view: the position lies between
    // 0.995 and 1.
    void scrollNearlyToTheEnd(QScrollBar* bar)
    {
        bar->setValue(bar->maximum() - 1);
        const double position = window().hatsugenNaiyouTextView()->scrollPosition();
        EXPECT_GE(position, 0.995);
        EXPECT_LT(position, 1.0);
    }

    // Shows message 1 again and scrolls halfway at once, as a late layout might: whether the
    // view is back at the start once it has settled, or still where it was scrolled.
    enum class Settled
    {
        AtTheStart,
        WhereScrolled,
        Elsewhere,
    };
    Settled settledAfterScrollingRightAfterShowing()
    {
        clickMessage(1);
        clickMessage(0);
        QScrollBar* bar = window().hatsugenNaiyouTextView()->verticalScrollBar();
        const int scrolled = bar->maximum() / 2;
        bar->setValue(scrolled);
        QTest::qWait(60);
        return bar->value() == 0          ? Settled::AtTheStart
               : bar->value() == scrolled ? Settled::WhereScrolled
                                          : Settled::Elsewhere;
    }
};

class BrowsingInBothViews
    : public Browsing
    , public ::testing::WithParamInterface<bool>
{
protected:
    bool columnsView() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Views, BrowsingInBothViews, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Columns" : "OneColumn";
                         });

TEST_P(BrowsingInBothViews, ChoosingABoardAndAMessageInTheViewsShowsIt)
{
    EXPECT_EQ(window().boardLabel()->text(), QStringLiteral("a1:title of a1"));
    clickMessage(1);
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2"))) << shownText().toStdString();

    // The second forum's board is flat row 3.
    clickRow(window().kaigishitsuTable(), controller->browser().tree().indexForRow(3));
    EXPECT_EQ(controller->browser().displayedBoardRow(), 3);
    EXPECT_EQ(window().boardLabel()->text(), QStringLiteral("b1:title of b1"));
    ASSERT_EQ(controller->browser().list().size(), 1);
    clickMessage(0);
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 7")));
}

TEST_P(BrowsingInBothViews, SpacePagesThroughALongMessageThenJumpsToTheNextUnread)
{
    // Message 1 of board a1 made long enough to need several pages.
    controller->browser().list().changeRecords({0}, [](MessageRecord& record) {
        QString text;
        for (int line = 0; line < 200; ++line)
            text += QStringLiteral("<p>line %1</p>").arg(line);
        record.setContents(text);
    });
    clickMessage(1);
    clickMessage(0);
    MessageTextView* view = window().hatsugenNaiyouTextView();
    ASSERT_TRUE(view->scroller().enabled);

    int presses = 0;
    while (selectedNumber() == u"1" && presses < 100) {
        QTest::keyClick(view, Qt::Key_Space);
        ++presses;
    }
    EXPECT_GT(presses, 2) << "the message should have been paged before moving on";
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_FALSE(controller->browser().list().recordAt(0).isUnread());
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2")));

    // Space on the short last unread message of a1 moves to the next board's unread one.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(controller->browser().displayedBoardRow(), 3);
    EXPECT_EQ(selectedNumber(), QStringLiteral("7"));
}

TEST_P(BrowsingInBothViews, WholePageSizingMakesPagingEndOnTheLastPage)
{
    controller->browser().list().changeRecords({0}, [](MessageRecord& record) {
        QString text;
        for (int line = 0; line < 97; ++line)
            text += QStringLiteral("<p>line %1</p>").arg(line);
        record.setContents(text);
    });
    MessageTextView* view = window().hatsugenNaiyouTextView();
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        preferences->set(Pref::CompletePageScrollFlag, whole);
        clickMessage(1);
        clickMessage(0);
        const int maximum = view->verticalScrollBar()->maximum();
        ASSERT_GT(maximum, view->pageHeight());
        // Without the sizing the last page is a partial one (this text is chosen so).
        EXPECT_EQ(maximum % view->pageHeight() == 0, whole) << maximum << " " << view->pageHeight();
    }
}

TEST_P(BrowsingInBothViews, MenusFollowTheSelection)
{
    QAction* commented = controller->menus().action(QStringLiteral("SousaCommentMotoMesMoveMenuTitle"));
    ASSERT_TRUE(commented);
    clickMessage(0); // comments on nothing
    EXPECT_FALSE(commented->isEnabled());
    clickMessage(1); // comments on 1
    EXPECT_TRUE(commented->isEnabled());
    commented->trigger();
    EXPECT_EQ(selectedNumber(), QStringLiteral("1"));
    EXPECT_TRUE(controller->menus().action(QStringLiteral("SousaReadMidokuMenuTitle"))->isEnabled());
}

TEST_P(BrowsingInBothViews, ShowsTheViewItWasAskedForAndSwitchesKeepingTheSelection)
{
    MessageListView* list = window().hatsugenTitleTable();
    EXPECT_EQ(list->showsColumns(), GetParam());
    EXPECT_EQ(list->isHeaderHidden(), !GetParam());
    clickMessage(1);
    QAction* item = controller->menus().action(QStringLiteral("HatsugenColumnsViewMenuTitle"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->isChecked(), GetParam());
    item->trigger();
    EXPECT_EQ(list->showsColumns(), !GetParam());
    EXPECT_EQ(preferences->get(Pref::IsHatsugenTitleColumnsView), !GetParam());
    // The message stays selected and shown, and the new view's selection says so.
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_TRUE(list->selectionModel()->isSelected(list->indexForRow(1)));
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2")));
    // Choosing in the new view still reaches the browser.
    clickMessage(0);
    EXPECT_EQ(selectedNumber(), QStringLiteral("1"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 1")));
}

TEST_P(BrowsingInBothViews, MarksFromTheListsContextMenuApplyToTheRowClicked)
{
    MessageListView* list = window().hatsugenTitleTable();
    clickMessage(0);
    const QPoint onSecond = list->visualRect(list->indexForRow(1)).center();
    std::unique_ptr<QMenu> menu(list->makeContextMenu(onSecond));
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    QStringList names;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            names.append(action->objectName());
    }
    for (const char* key :
         {"FileNewCommentMenuTitle", "SousaCommentMotoMesMoveMenuTitle", "SousaMesAttrMenuKidokuThisMesTitle",
          "SousaMesAttrMenuMidokuThisMesTitle", "SousaMesAttrMenuLockThisMesTitle",
          "SousaMesAttrMenuDeleteThisMesTitle", "SousaMesAttrMenuKaijoThisMesTitle"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(key))) << key;
    // The items are the menu bar's, enabled by the same rules: message 2 comments on 1.
    QAction* commented = controller->menus().action(QStringLiteral("SousaCommentMotoMesMoveMenuTitle"));
    EXPECT_TRUE(menu->actions().contains(commented));
    EXPECT_TRUE(commented->isEnabled());
    controller->menus().action(QStringLiteral("SousaMesAttrMenuLockThisMesTitle"))->trigger();
    EXPECT_EQ(controller->browser().list().recordAt(1).lock(), QStringLiteral("YES"));
    EXPECT_EQ(controller->browser().list().recordAt(0).lock(), QStringLiteral("NO"));
}

// Tree order in both views; in the columns a closed thread opens when reading reaches it.
class TreeBrowsing : public BrowsingInBothViews
{
protected:
    void SetUp() override
    {
        preferences->set(Pref::TitleHyoujiJun, TitleOrder::Tree);
        BrowsingInBothViews::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Views, TreeBrowsing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Columns" : "OneColumn";
                         });

TEST_P(TreeBrowsing, SpaceReadsIntoAClosedThreadAndOpensIt)
{
    MessageListView* list = window().hatsugenTitleTable();
    if (GetParam()) {
        // Message 2 is drawn under message 1, one step in.
        const QModelIndex comment = list->indexForRow(1);
        ASSERT_EQ(list->rowForIndex(comment.parent()), 0);
        const int title = MessageThreadModel::TitleColumn;
        EXPECT_GT(list->visualRect(comment.siblingAtColumn(title)).left(),
                  list->visualRect(list->indexForRow(0).siblingAtColumn(title)).left());
        list->collapse(list->indexForRow(0));
        ASSERT_FALSE(list->isExpanded(list->indexForRow(0)));
    }
    clickMessage(0);
    QTest::keyClick(window().hatsugenNaiyouTextView(), Qt::Key_Space);
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2")));
    EXPECT_TRUE(list->selectionModel()->isSelected(list->indexForRow(1)));
    EXPECT_TRUE(list->visualRect(list->indexForRow(1)).isValid());
    if (GetParam()) {
        EXPECT_TRUE(list->isExpanded(list->indexForRow(0)));
    }
}

TEST_F(Browsing, SpaceWithTheEndNearlyInViewMovesOnAndTheViewReturnsToTheStartOnceSettled)
{
    ASSERT_FALSE(isLiteVariant());
    QScrollBar* bar = showLongFirstMessage();
    // The text view goes back to the start once more after the layout has settled.
    EXPECT_EQ(settledAfterScrollingRightAfterShowing(), Settled::AtTheStart);

    scrollNearlyToTheEnd(bar);
    QTest::keyClick(window().hatsugenNaiyouTextView(), Qt::Key_Space);
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_FALSE(controller->browser().list().recordAt(0).isUnread());
}

using UnreadTitleColour = ControllerFixture;

// Pixels of the view's rendering inside `rect` that are about pure red.
int redPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 160 && c.green() < 90 && c.blue() < 90;
        }
    }
    return count;
}

TEST_F(UnreadTitleColour, TheBoardTreeDrawsUnreadRowsInThePreferredColourWhenItIsOn)
{
    makeDataFolder();
    board(QStringLiteral("a1"), QStringLiteral("forum A"),
          {{QStringLiteral("1"), QStringLiteral("0"), false}});
    board(QStringLiteral("b1"), QStringLiteral("forum B"), {{QStringLiteral("7")}});
    preferences->set(Pref::MidokuMessageTitleColor, {1, 0, 0, 1});
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        preferences->set(Pref::IsSettingMidokuMessageTitleColor, on);
        ASSERT_TRUE(start());
        TavrelWindow& window = controller->window();
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Rows: forum A, a1 (read, selected at the start), forum B, b1 (unread).
        QTreeView* view = window.kaigishitsuTable();
        const QImage image = view->viewport()->grab().toImage();
        const BoardTreeModel& tree = controller->browser().tree();
        const auto rowRect = [&](int row) {
            const qreal scale = image.devicePixelRatio();
            const QRect rect = view->visualRect(tree.indexForRow(row));
            return QRect(rect.topLeft() * scale, rect.size() * scale);
        };
        EXPECT_EQ(redPixels(image, rowRect(3)) > 0, on);
        EXPECT_EQ(redPixels(image, rowRect(2)) > 0, on);
        EXPECT_EQ(redPixels(image, rowRect(0)), 0);
        controller->terminate();
        controller.reset();
    }
}

// Pixels inside `rect` within 6 of `colour` in each channel.
int pixelsOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) <= 6 && qAbs(c.green() - colour.green()) <= 6 &&
                     qAbs(c.blue() - colour.blue()) <= 6;
        }
    }
    return count;
}

TEST_F(UnreadTitleColour, TheMessageColumnsKeepTheBackgroundOnEveryRowAndDrawUnreadRowsInTheColour)
{
    makeDataFolder();
    board(QStringLiteral("a1"), QStringLiteral("forum A"),
          {{QStringLiteral("1"), QStringLiteral("0"), false},
           {QStringLiteral("2"), QStringLiteral("1")},
           {QStringLiteral("3")},
           {QStringLiteral("4"), QStringLiteral("0"), false}});
    const QColor background(255, 230, 178);
    preferences->set(Pref::IsHatsugenTitleColumnsView, true);
    preferences->set(Pref::TextBackGroundColor, BrowserItemDelegate::toRgba(background));
    preferences->set(Pref::MidokuMessageTitleColor, {1, 0, 0, 1});
    preferences->set(Pref::IsSettingMidokuMessageTitleColor, true);
    ASSERT_TRUE(start());
    TavrelWindow& window = controller->window();
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MessageListView* list = window.hatsugenTitleTable();
    ASSERT_TRUE(list->showsColumns());
    // Nothing selected, so every row shows its own colours.
    list->selectionModel()->clearSelection();
    const QImage image = list->viewport()->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto cell = [&](int row, int column) {
        const QRect rect = list->visualRect(list->indexForRow(row).siblingAtColumn(column));
        return QRect(rect.topLeft() * scale, rect.size() * scale);
    };
    // The alternate rows' shade stays close to the chosen colour.
    const QColor alternate = list->palette().color(QPalette::AlternateBase);
    EXPECT_LE(qAbs(alternate.red() - background.red()), 16);
    EXPECT_LE(qAbs(alternate.green() - background.green()), 16);
    EXPECT_LE(qAbs(alternate.blue() - background.blue()), 16);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Odd and even rows alike stand on the chosen colour or its alternate shade.
        const QRect date = cell(row, MessageThreadModel::DateColumn);
        const QRect whole(0, date.top(), image.width(), date.height());
        const int near = pixelsOf(image, whole, background) + pixelsOf(image, whole, alternate);
        EXPECT_GT(near, whole.width() * whole.height() / 2);
        // Messages 2 and 3 are unread: red in every column.
        const bool unread = row == 1 || row == 2;
        for (int column : {MessageThreadModel::NumberColumn, MessageThreadModel::TitleColumn,
                           MessageThreadModel::NameColumn, MessageThreadModel::DateColumn})
            EXPECT_EQ(redPixels(image, cell(row, column)) > 0, unread) << column;
    }
}

// TavrelLite's windows: the same widget library with the variant switch on.
class LiteBrowsing : public Browsing
{
protected:
    void SetUp() override
    {
        setLiteVariant(true);
        Browsing::SetUp();
    }
    void TearDown() override { setLiteVariant(false); }
};

TEST_F(LiteBrowsing, ReadingABoardShowsTheTextAndSpaceReadsOnToTheNextUnread)
{
    ASSERT_TRUE(isLiteVariant());
    clickRow(window().kaigishitsuTable(), controller->browser().tree().indexForRow(3));
    EXPECT_EQ(window().boardLabel()->text(), QStringLiteral("b1:title of b1"));
    clickMessage(0);
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 7"))) << shownText().toStdString();

    // Back on a1 with a long first message: space pages through it, then moves on.
    clickRow(window().kaigishitsuTable(), controller->browser().tree().indexForRow(1));
    controller->browser().list().changeRecords({0}, [](MessageRecord& record) {
        QString text;
        for (int line = 0; line < 200; ++line)
            text += QStringLiteral("<p>line %1</p>").arg(line);
        record.setContents(text);
    });
    clickMessage(1);
    clickMessage(0);
    EXPECT_TRUE(shownText().contains(QStringLiteral("line 199")));
    MessageTextView* view = window().hatsugenNaiyouTextView();
    int presses = 0;
    while (selectedNumber() == u"1" && presses < 100) {
        QTest::keyClick(view, Qt::Key_Space);
        ++presses;
    }
    EXPECT_GT(presses, 2);
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_FALSE(controller->browser().list().recordAt(0).isUnread());
    EXPECT_TRUE(shownText().contains(QStringLiteral("message 2")));
}

TEST_F(LiteBrowsing, SpaceWithTheEndNearlyInViewPagesOnceMoreAndNoTimerMovesTheView)
{
    ASSERT_TRUE(isLiteVariant());
    QScrollBar* bar = showLongFirstMessage();
    // No second move to the start: the view stays where it was scrolled.
    EXPECT_EQ(settledAfterScrollingRightAfterShowing(), Settled::WhereScrolled);

    // Where Tavrel moves on, Lite pages: the scroller moved, so the message stays.
    scrollNearlyToTheEnd(bar);
    MessageTextView* view = window().hatsugenNaiyouTextView();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(selectedNumber(), QStringLiteral("1"));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(controller->browser().list().recordAt(0).isUnread());
    // At the end, paging moves nothing: now it reads on.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(selectedNumber(), QStringLiteral("2"));
    EXPECT_FALSE(controller->browser().list().recordAt(0).isUnread());
}

} // namespace
} // namespace tavrel::test
