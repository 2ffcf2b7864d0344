#include "app/BrowserTestSupport.h"
#include "app/browse/MessageThreadModel.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QAbstractItemModelTester>
#include <QSet>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class ThreadModel : public ::testing::Test
{
protected:
    // Reads `msgs` into the flat list through a board log file, with the stored levels
    // `levels` (none: number order, every level 0).
    void read(const QList<Msg>& msgs, const QList<int>& levels = {})
    {
        BoardLogFile file;
        file.header() = makeHeader(u"b"_s, u"f"_s, msgs);
        for (const Msg& msg : msgs) {
            file.body().append(makeRecord(msg));
            file.body().last().setIndentLevel(QString::number(levels.value(file.body().size() - 1)));
        }
        const QString path = dir.filePath(u"board"_s);
        ASSERT_TRUE(file.write(path));
        ASSERT_TRUE(list.readFromFile(path));
        if (levels.isEmpty())
            list.sortTitleArrayBangouJun();
    }

    // "number(child, child ...)" for the rows below `parent`, depth first.
    QString shape(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList parts;
        for (int i = 0; i < thread.rowCount(parent); ++i) {
            const QModelIndex child = thread.index(i, MessageThreadModel::NumberColumn, parent);
            QString part = child.data().toString();
            if (thread.rowCount(child) > 0)
                part += u'(' + shape(child) + u')';
            parts.append(part);
        }
        return parts.join(u' ');
    }

    TempDir dir;
    MessageListModel list;
    MessageThreadModel thread{list};
    QAbstractItemModelTester tester{&thread, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(ThreadModel, TreeOrderBecomesTheCommentTreeAndNumberOrderAPlainList)
{
    // 5 comments on 2, 3 on 1, 4 on 2, 6 on 3.
    read({{u"1"_s}, {u"2"_s}, {u"3"_s, u"1"_s}, {u"4"_s, u"2"_s}, {u"5"_s, u"2"_s}, {u"6"_s, u"3"_s}});
    EXPECT_EQ(shape(), u"1 2 3 4 5 6"_s);
    EXPECT_FALSE(thread.hasThreads());

    list.sortTitleArrayTreeJun();
    EXPECT_EQ(numbersOf(list.messageArray()), (QStringList{u"1"_s, u"3"_s, u"6"_s, u"2"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(shape(), u"1(3(6)) 2(4 5)"_s);
    EXPECT_TRUE(thread.hasThreads());
    // Flat rows and the tree's indexes translate both ways; depths follow the levels.
    const int depths[] = {0, 1, 2, 0, 1, 1};
    for (int row = 0; row < list.size(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = thread.indexForRow(row, MessageThreadModel::DateColumn);
        EXPECT_EQ(thread.rowForIndex(index), row);
        EXPECT_EQ(index.siblingAtColumn(MessageThreadModel::NumberColumn).data().toString(),
                  list.recordAt(row).number());
        EXPECT_EQ(thread.depthOfRow(row), depths[row]);
    }
    EXPECT_FALSE(thread.indexForRow(6).isValid());
    EXPECT_EQ(thread.rowForIndex(list.index(0, 0)), -1);

    list.sortTitleArrayBangouJun();
    EXPECT_EQ(shape(), u"1 2 3 4 5 6"_s);
}

TEST_F(ThreadModel, ARowHangsUnderTheNearestRowAboveWithALowerLevel)
{
    // Levels as a list saved in tree order may hold them, for messages whose commented message
    // is gone: tree order keeps them, and so does the tree.
    read({{u"10"_s}, {u"20"_s}, {u"30"_s}, {u"40"_s}}, {0, 2, 1, 0});
    list.sortTitleArrayTreeJun();
    EXPECT_EQ(shape(), u"10(20 30) 40"_s);
    EXPECT_EQ(thread.depthOfRow(1), 1);
}

TEST_F(ThreadModel, ColumnsShowTheFieldsAndChangedRecordsAreRedrawnInTheirPlace)
{
    read({{u"1"_s}, {u"2"_s, u"1"_s}, {u"3"_s, u"1"_s, false}});
    list.changeRecords({2}, [](MessageRecord& record) { record.setLock(u"YES"_s); });
    list.sortTitleArrayTreeJun();
    const QModelIndex third = thread.indexForRow(2);
    EXPECT_EQ(third.siblingAtColumn(MessageThreadModel::TitleColumn).data().toString(),
              u"title 3    (Locked)"_s);
    EXPECT_EQ(third.siblingAtColumn(MessageThreadModel::NameColumn).data().toString(), u"name 3"_s);
    EXPECT_EQ(third.siblingAtColumn(MessageThreadModel::DateColumn).data().toString(), u"2004/05/12 13:03"_s);
    EXPECT_EQ(MessageThreadModel::shortDate(u"not a date"_s), u"not a date"_s);
    EXPECT_FALSE(third.data(IsBoldRole).toBool());
    EXPECT_TRUE(
        thread.indexForRow(1).siblingAtColumn(MessageThreadModel::DateColumn).data(IsBoldRole).toBool());
    EXPECT_EQ(thread.headerData(MessageThreadModel::DateColumn, Qt::Horizontal).toString(),
              uiText(u"HatsugenColumnDate"));

    QSignalSpy changed(&thread, &QAbstractItemModel::dataChanged);
    list.changeRecords({0, 2}, [](MessageRecord& record) { record.setDontRead(u"NO"_s); });
    // The flat list reports rows 0 to 2; here row 0 is at the top and rows 1 and 2 under it:
    // one signal for each parent, each over whole rows of that parent.
    ASSERT_EQ(changed.size(), 2);
    QSet<int> rows;
    for (const QList<QVariant>& signal : changed) {
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        EXPECT_EQ(from.parent(), to.parent());
        EXPECT_EQ(from.column(), MessageThreadModel::NumberColumn);
        EXPECT_EQ(to.column(), MessageThreadModel::DateColumn);
        for (int place = from.row(); place <= to.row(); ++place)
            rows.insert(thread.rowForIndex(thread.index(place, 0, from.parent())));
    }
    EXPECT_EQ(rows, (QSet<int>{0, 1, 2}));
    EXPECT_FALSE(thread.indexForRow(0).data(IsBoldRole).toBool());
}
