// The MyDesk list: the message list of the MyDesk log numbers its messages 1 to n (their
// "Number" is only the day they were sent), in columns and as the one-column list, and the
// count above it is shown whole beside the service's long MyDesk title.

#include "ui/ControllerFixture.h"
#include "ui/MyDeskLog.h"
#include "ui/browse/TavrelWindow.h"

#include <QLabel>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

class MyDeskList : public ControllerFixture
{
protected:
    // The data folder: the MyDesk log and a board "b1" with messages 7 and 9.
    void SetUp() override
    {
        writeMyDeskLog(makeDataFolder());
        board(u"b1"_s, u"forum B"_s, {{u"7"_s}, {u"9"_s}});
    }

    void startAndShow(bool columns, QSize size)
    {
        controller.reset();
        preferences->set(Pref::IsHatsugenTitleColumnsView, columns);
        ASSERT_TRUE(start());
        window().resize(size);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    TavrelWindow& window() { return controller->window(); }

    // The number each row of the shown list starts with.
    QStringList shownNumbers() const
    {
        const QAbstractItemModel* model = controller->window().hatsugenTitleTable()->model();
        QStringList numbers;
        for (int row = 0; row < controller->browser().list().size(); ++row) {
            const QString text = controller->window()
                                     .hatsugenTitleTable()
                                     ->indexForRow(row)
                                     .siblingAtColumn(0)
                                     .data()
                                     .toString();
            numbers.append(text.section(u"  "_s, 0, 0).trimmed());
        }
        EXPECT_EQ(model->rowCount() > 0, !numbers.isEmpty());
        return numbers;
    }
};

TEST_F(MyDeskList, TheMyDeskListNumbersItsMessagesByTheirPlaceInTheLog)
{
    for (const bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "in columns" : "as one column");
        startAndShow(columns, {900, 600});
        ASSERT_TRUE(controller->showBoardMessage(u"message"_s, QString()));
        EXPECT_EQ(controller->browser().list().recordAt(0).number(), u"20040512"_s) << "the day, as stored";
        EXPECT_EQ(shownNumbers(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

        // A board's list shows its message numbers.
        ASSERT_TRUE(controller->showBoardMessage(u"b1"_s, QString()));
        EXPECT_EQ(shownNumbers(), (QStringList{u"7"_s, u"9"_s}));
    }
}

TEST_F(MyDeskList, TheCountIsShownWholeBesideTheLongMyDeskTitle)
{
    // Wide, a small screen's width, and as narrow as the window goes.
    for (const int width : {1100, 800, 1}) {
        SCOPED_TRACE(width);
        startAndShow(true, {width, 600});
        ASSERT_TRUE(controller->showBoardMessage(u"message"_s, QString()));
        QTest::qWait(20);
        const QLabel* count = window().countLabel();
        EXPECT_EQ(count->text(), controller->browser().countLabelText());
        EXPECT_FALSE(count->text().isEmpty());
        EXPECT_TRUE(count->isVisible());
        EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()))
            << "the count is not cut";
        // The board label gives way instead, and the window still fits a small screen.
        EXPECT_TRUE(window().boardLabel()->text().contains(kMyDeskLogTitle));
        if (width > 1)
            EXPECT_EQ(window().width(), width);
        else
            EXPECT_LE(window().width(), 800);
    }
}

} // namespace
} // namespace tavrel::test
