// Boards changed in Warehouse by another program while the window is open: the folder's
// watcher notices, the board tree is rebuilt, and the reader stays on their board and
// message with their marks kept.

#include "app/browse/KaigishitsuItem.h"
#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/shell/WarehouseWatcher.h"

#include <QTest>
#include <QThread>

namespace tavrel::test {
namespace {

class OutsideChanges : public ControllerFixture
{
protected:
    void SetUp() override
    {
        makeDataFolder();
        board(QStringLiteral("a"), QStringLiteral("F"), {{QStringLiteral("1")}, {QStringLiteral("2")}});
        board(QStringLiteral("b"), QStringLiteral("F"),
              {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
        ASSERT_TRUE(start());
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
    void TearDown() override { controller.reset(); }

    const KaigishitsuItem* item(const QString& id) const
    {
        const BoardTreeModel& tree = controller->browser().tree();
        for (int row = 0; row < tree.flatRowCount(); ++row) {
            const KaigishitsuItem* board = tree.boardAtRow(row);
            if (board && board->kaigishitsuID() == id)
                return board;
        }
        return nullptr;
    }
    QString warehouse() const { return controller->dataFolder()->warehousePath(); }
};

TEST_F(OutsideChanges, TheTreeFollowsTheFolderAndTheReaderKeepsTheirPlaceAndMarks)
{
    ASSERT_TRUE(controller->showBoardMessage(QStringLiteral("b"), QStringLiteral("2")));
    // Saving here is no change from outside.
    ASSERT_TRUE(controller->browser().saveNowHyoujiKaigishitu());
    QTest::qWait(WarehouseWatcher::quietMilliseconds * 2);
    EXPECT_FALSE(controller->refreshChangedBoards());
    // A mark not saved yet.
    controller->marks().setThisHatsugenLocked();

    // A patrol elsewhere: two new messages on the board being read, a new board.
    QThread::msleep(5);
    board(QStringLiteral("b"), QStringLiteral("F"),
          {{QStringLiteral("1")},
           {QStringLiteral("2")},
           {QStringLiteral("3")},
           {QStringLiteral("4")},
           {QStringLiteral("5")}});
    board(QStringLiteral("c"), QStringLiteral("G"), {{QStringLiteral("1")}});
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("c")) != nullptr, 10000);

    const KaigishitsuItem* shown = controller->browser().displayedBoard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kaigishitsuID(), QStringLiteral("b"));
    EXPECT_EQ(controller->browser().list().size(), 5);
    const int selected = controller->browser().selectedMessageRow();
    ASSERT_GE(selected, 0);
    const MessageRecord& record = controller->browser().list().recordAt(selected);
    EXPECT_EQ(record.number(), QStringLiteral("2"));
    EXPECT_EQ(record.lock(), QStringLiteral("YES"));
    EXPECT_EQ(item(QStringLiteral("b"))->midokuSuu(), 5);
    EXPECT_EQ(readBoard(warehouse() + QStringLiteral("/b")).body().at(1).lock(), QStringLiteral("YES"));
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

} // namespace
} // namespace tavrel::test
