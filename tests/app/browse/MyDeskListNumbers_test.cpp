// The numbers of the MyDesk list: the MyDesk log (the log file named "message") numbers its
// messages by their place in the log, since their "Number" is only the day they were sent.

#include "app/BrowserTestSupport.h"
#include "app/browse/MessageThreadModel.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// A MyDesk record as the log cutter makes it: the day as "Number", the sender and member ID
// as "Name".
MessageRecord myDeskRecord(const QString& title, const QString& time)
{
    MessageRecord record;
    record.setNumber(u"20261213"_s);
    record.setTitle(title);
    record.setName(u"はなこ   TAV00002"_s);
    record.setDate(u"2026-12-13 "_s + time + u":00 +0900"_s);
    record.setContents(u"はなこ   TAV00002<br>\n2026/12/13 "_s + time + u"<br>\n<br>\n"_s + title);
    record.setDontRead(u"YES"_s);
    return record;
}

class MyDeskListNumbers : public ::testing::Test
{
protected:
    // Writes the records in this order to a log file named `name` and reads the list from it.
    void read(const QString& name, const QList<MessageRecord>& records)
    {
        BoardLogFile file;
        file.header() = makeHeader(name, u"MyDesk"_s, {});
        file.body() = records;
        const QString path = dir.filePath(name);
        ASSERT_TRUE(file.write(path));
        ASSERT_TRUE(list.readFromFile(path));
    }

    // Title and shown number of each row, in both models.
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < list.size(); ++row) {
            const QString number =
                thread.indexForRow(row, MessageThreadModel::NumberColumn).data().toString();
            const QString cell = list.index(row, 0).data().toString();
            EXPECT_TRUE(cell.startsWith(number + u"  "_s)) << cell.toStdString();
            EXPECT_EQ(list.shownNumber(row), number);
            shown.append(number + u' ' + list.recordAt(row).title());
        }
        return shown;
    }

    TempDir dir;
    MessageListModel list;
    MessageThreadModel thread{list};
    QAbstractItemModelTester tester{&thread, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(MyDeskListNumbers, MessagesOfOneDayAreNumberedByTheirPlaceInTheLog)
{
    read(u"message"_s, {myDeskRecord(u"a"_s, u"07:00"_s), myDeskRecord(u"b"_s, u"08:00"_s),
                        myDeskRecord(u"c"_s, u"09:06"_s), myDeskRecord(u"d"_s, u"10:00"_s)});
    EXPECT_TRUE(list.isMyDeskLog());
    const QStringList expected{u"1 a"_s, u"2 b"_s, u"3 c"_s, u"4 d"_s};
    EXPECT_EQ(rows(), expected);
    list.sortTitleArrayBangouJun();
    EXPECT_EQ(rows(), expected);
    list.sortTitleArrayTreeJun();
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(list.shownNumber(4), QString());
    EXPECT_EQ(list.shownNumber(-1), QString());
}

TEST_F(MyDeskListNumbers, APlaceStaysWithItsMessageInEveryOrder)
{
    // A log not in date order: number order moves the messages, and their numbers with them.
    read(u"message"_s, {myDeskRecord(u"c"_s, u"09:06"_s), myDeskRecord(u"a"_s, u"07:00"_s),
                        myDeskRecord(u"d"_s, u"10:00"_s), myDeskRecord(u"b"_s, u"08:00"_s)});
    EXPECT_EQ(rows(), (QStringList{u"1 c"_s, u"2 a"_s, u"3 d"_s, u"4 b"_s}));
    list.sortTitleArrayBangouJun();
    EXPECT_EQ(rows(), (QStringList{u"2 a"_s, u"4 b"_s, u"1 c"_s, u"3 d"_s}));
    list.sortTitleArrayTreeJun();
    EXPECT_EQ(rows(), (QStringList{u"2 a"_s, u"4 b"_s, u"1 c"_s, u"3 d"_s}));
}

TEST_F(MyDeskListNumbers, ABoardShowsItsMessageNumbers)
{
    // The same records in a board's log (any other name) show their "Number".
    for (const QString& name : {u"board"_s, u"messages"_s, u"Message"_s}) {
        SCOPED_TRACE(name.toStdString());
        read(name, {myDeskRecord(u"a"_s, u"07:00"_s), myDeskRecord(u"b"_s, u"08:00"_s)});
        EXPECT_FALSE(list.isMyDeskLog());
        EXPECT_EQ(rows(), (QStringList{u"20261213 a"_s, u"20261213 b"_s}));
    }
    list.clear();
    EXPECT_FALSE(list.isMyDeskLog());
}
