// The message list draws each row as its record is: a selected unread row still looks
// unread (bold, and in the unread title colour when that is on), and clicking a row changes
// nothing of its mark, in the list, the count or the file.

#include "app/browse/BrowserRoles.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/BrowserItemDelegate.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/ElidedLabel.h"

#include <QImage>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// The delegate's drawing options of a row, as the view hands them over when painting.
class DelegateProbe : public BrowserItemDelegate
{
public:
    using BrowserItemDelegate::BrowserItemDelegate;

    QStyleOptionViewItem optionFor(const QModelIndex& index, bool selected) const
    {
        QStyleOptionViewItem option;
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        if (selected)
            option.state |= QStyle::State_Selected;
        initStyleOption(&option, index);
        return option;
    }
};

// Pixels of `rect` that are about pure red.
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

class ReadMarks
    : public ControllerFixture
    , public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
protected:
    bool columns() const { return std::get<0>(GetParam()); }
    bool colour() const { return std::get<1>(GetParam()); }

    // Board a1: message 1 read, 2 and 3 unread; board b1: one unread message.
    void SetUp() override
    {
        preferences->set(Pref::IsHatsugenTitleColumnsView, columns());
        preferences->set(Pref::MidokuMessageTitleColor, {1, 0, 0, 1});
        preferences->set(Pref::IsSettingMidokuMessageTitleColor, colour());
        makeDataFolder();
        m_a1 = board(u"a1"_s, u"forum A"_s, {{u"1"_s, u"0"_s, false}, {u"2"_s}, {u"3"_s}});
        board(u"b1"_s, u"forum B"_s, {{u"7"_s}});
        ASSERT_TRUE(start());
        window().resize(900, 600);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    TavrelWindow& window() { return controller->window(); }
    MessageListView* list() { return window().hatsugenTitleTable(); }

    void clickMessage(int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->indexForRow(row)).center());
    }

    void clickBoard(int row)
    {
        QTreeView* tree = window().kaigishitsuTable();
        tree->selectionModel()->setCurrentIndex(controller->browser().tree().indexForRow(row),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    }

    // The whole width of the list at `row`, in the image's pixels.
    QRect rowRect(const QImage& image, int row)
    {
        const qreal scale = image.devicePixelRatio();
        const QRect rect = list()->visualRect(list()->indexForRow(row));
        return QRect(0, int(rect.top() * scale), image.width(), int(rect.height() * scale));
    }

    QString m_a1;
};

INSTANTIATE_TEST_SUITE_P(Views, ReadMarks, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Columns" : "OneColumn") +
                                    (std::get<1>(info.param) ? "Coloured" : "Plain");
                         });

TEST_P(ReadMarks, ASelectedUnreadRowIsDrawnUnreadAndASelectedReadRowRead)
{
    clickMessage(1);
    ASSERT_EQ(controller->browser().selectedMessageRow(), 1);
    const DelegateProbe probe;
    for (int column = 0; column < list()->model()->columnCount(); ++column) {
        SCOPED_TRACE(column);
        const QModelIndex unread = list()->indexForRow(1).siblingAtColumn(column);
        const QModelIndex read = list()->indexForRow(0).siblingAtColumn(column);
        EXPECT_TRUE(probe.optionFor(unread, true).font.bold());
        EXPECT_FALSE(probe.optionFor(read, true).font.bold());
        EXPECT_TRUE(probe.optionFor(unread, false).font.bold());
    }

    // With the unread colour on, the selected unread row keeps it; a selected read row and
    // the rows without it show none.
    const QImage unreadSelected = list()->viewport()->grab().toImage();
    EXPECT_EQ(redPixels(unreadSelected, rowRect(unreadSelected, 1)) > 0, colour());
    EXPECT_EQ(redPixels(unreadSelected, rowRect(unreadSelected, 2)) > 0, colour());
    EXPECT_EQ(redPixels(unreadSelected, rowRect(unreadSelected, 0)), 0);
    clickMessage(0);
    const QImage readSelected = list()->viewport()->grab().toImage();
    EXPECT_EQ(redPixels(readSelected, rowRect(readSelected, 0)), 0);
    EXPECT_EQ(redPixels(readSelected, rowRect(readSelected, 1)) > 0, colour());
}

TEST_P(ReadMarks, ClickingAnUnreadMessageLeavesItUnreadEverywhere)
{
    const QString countBefore = window().countLabel()->text();
    clickMessage(1);
    clickMessage(2);
    QTest::qWait(50);
    EXPECT_TRUE(controller->browser().list().recordAt(1).isUnread());
    EXPECT_TRUE(list()->model()->data(list()->indexForRow(1), IsBoldRole).toBool());
    EXPECT_EQ(window().countLabel()->text(), countBefore);

    // Away to board b1 and back: still unread, in the list and in the file.
    clickBoard(3);
    ASSERT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"b1"_s);
    clickBoard(1);
    ASSERT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"a1"_s);
    EXPECT_EQ(unreadNumbersOf(controller->browser().list().messageArray()), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(unreadNumbersOf(readBoard(m_a1).body()), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(window().countLabel()->text(), countBefore);
}

// With "mark read after showing" on, the window's own timer marks the shown message.
class MarkReadAfterShown : public ControllerFixture
{
protected:
    void SetUp() override
    {
        preferences->set(Pref::IsMarkReadAfterShown, true);
        preferences->set(Pref::MarkReadAfterShownSeconds, 0);
        makeDataFolder();
        board(u"a1"_s, u"forum A"_s, {{u"1"_s, u"0"_s, false}, {u"2"_s}, {u"3"_s}});
        ASSERT_TRUE(start());
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
};

TEST_F(MarkReadAfterShown, TheShownMessageBecomesReadAndIsCounted)
{
    MessageListView* list = controller->window().hatsugenTitleTable();
    const QString countBefore = controller->window().countLabel()->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->indexForRow(1)).center());
    QTRY_VERIFY_WITH_TIMEOUT(!controller->browser().list().recordAt(1).isUnread(), 2000);
    EXPECT_FALSE(list->model()->data(list->indexForRow(1), IsBoldRole).toBool());
    EXPECT_TRUE(controller->browser().list().recordAt(2).isUnread());
    EXPECT_EQ(controller->browser().displayedBoard()->midokuSuu(), 1);
    EXPECT_NE(controller->window().countLabel()->text(), countBefore);
    EXPECT_EQ(controller->window().countLabel()->text(), controller->browser().countLabelText());
}

} // namespace
} // namespace tavrel::test
