// The line the find windows show when the search index steps aside: in the find panel while
// the index is built again, and over the list of all hits found without it.

#include "app/find/SearchIndex.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/find/FindPanel.h"
#include "ui/find/FindResultsWindow.h"
#include "ui/find/FindWindows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavrel::test {
namespace {

class FindIndexNoticeTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        const QString warehouse = DataFolder(makeDataFolder()).warehousePath();
        for (const QString& id : {u"neko"_s, u"tetsu"_s}) {
            BoardLogFile file;
            file.header() = makeHeader(id, u"F"_s, {});
            for (int n = 1; n <= 3; ++n) {
                MessageRecord record = makeRecord({QString::number(n)});
                record.setContents(u"窓辺で"_s + QString::number(n) + u"回目です。"_s);
                file.body().append(record);
            }
            ASSERT_TRUE(file.write(warehouse + u'/' + id));
        }
        ASSERT_TRUE(start());
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }

    FindWindows& find() { return controller->findWindows(); }

    // Lists every hit of `text`, typed into the panel as the key window.
    void findAll(const QString& text)
    {
        FindPanel* panel = find().panel();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isActiveWindow(); }));
        panel->kensakuTextField()->setEditText(text);
        QTest::mouseClick(panel->findAllButton(), Qt::LeftButton);
    }
};

} // namespace

TEST_F(FindIndexNoticeTest, PanelAndHitListSayTheIndexSteppedAside)
{
    find().orderFrontMyFindPanel();
    SearchIndex* index = find().index();
    ASSERT_TRUE(index);
    ASSERT_TRUE(index->waitUntilIdle(30000));

    findAll(u"窓辺"_s);
    FindResultsWindow* results = find().resultsWindow();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->table()->model()->rowCount(), 6);
    EXPECT_TRUE(results->noticeLabel()->isHidden());

    // The index file is emptied behind the index's back: the same hits, and one line saying
    // why they come from the board log files.
    ASSERT_TRUE(QFile::resize(index->databasePath(), 0));
    findAll(u"窓辺"_s);
    EXPECT_EQ(results->table()->model()->rowCount(), 6);
    const QString notice = index->notice();
    ASSERT_FALSE(notice.isEmpty());
    EXPECT_FALSE(results->noticeLabel()->isHidden());
    EXPECT_EQ(results->noticeLabel()->text(), index->notice());
    EXPECT_EQ(find().panel()->statusLabel()->text(), index->notice());
    EXPECT_EQ(log.lines().filter(index->notice()).size(), 1);

    // Built again, the next search uses the index, and the line goes.
    ASSERT_TRUE(index->waitUntilIdle(30000));
    findAll(u"窓辺"_s);
    EXPECT_EQ(results->table()->model()->rowCount(), 6);
    EXPECT_TRUE(index->notice().isEmpty());
    EXPECT_TRUE(results->noticeLabel()->isHidden());
    EXPECT_NE(find().panel()->statusLabel()->text(), notice);
}

} // namespace tavrel::test
