/*
 * Tests MyDeskPageMerge::merge on an AppendableBoardLog: a first cut fills the log from a page
 * built by pageOf, and a later cut merges a second page. The log's titles, the count merge returns
 * and midokuSu are then checked. The main test runs each case with the log held in memory and
 * again with it written and read back, where the stored records stay kept as bytes, so matching is
 * checked on both forms.
 */
#include "logcutter/MyDeskPageMerge.h"
#include "store/AppendableBoardLog.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime firstCut(QDate(2010, 3, 4), QTime(5, 6));
// A second clock on the same day, so the case with a date lacking minutes checks that a repeat is
// still recognised when cut at another time.
const QDateTime laterCut(QDate(2010, 3, 4), QTime(22, 41));

struct Message
{
    QString sender;
    QString member;
    QString date;
    QString text;
};

const Message stored{u"田中"_s, u"ABC01234"_s, u"2004/05/12 13:45"_s,
                     u"会議のお知らせ<br>\n明日十時からです。"_s};

// Each message is a row with the sender link, member ID and date, followed by a row with the text.
// The expected titles show the text up to its first <br> becoming the title.
QString pageOf(const QList<Message>& messages)
{
    QString page = u"<html><body><table>\n"_s;
    for (const Message& m : messages)
        page += u"<tr><td><a class=\"classname\" href=\"/p\">"_s + m.sender + u"</a></td>\n<td>"_s +
                m.member + u"\n</td>\n<td width=\"70%\">"_s + m.date +
                u"</td></tr>\n<tr><td class=\"jpsystem\">"_s + m.text + u"</td></tr>\n"_s;
    return page + u"</table></body></html>"_s;
}

// The MyDesk log as the first cut of `first` leaves it, held in memory or read back from its
// file (whose records are then kept as bytes); `read` marks every record read.
AppendableBoardLog storedLog(const QList<Message>& first, bool fromFile, bool read, test::TempDir& dir)
{
    AppendableBoardLog log;
    log.file().header() = BoardLogHeader::newFileHeader();
    MyDeskPageMerge::merge(log, pageOf(first), firstCut);
    // Marks every record read and sets midokuSu to 0, so the merge is also checked against a log
    // the user has read.
    if (read) {
        for (MessageRecord& record : log.file().body())
            record.setDontRead(u"NO"_s);
        log.file().header().setMidokuSu(u"0"_s);
    }
    if (!fromFile)
        return log;
    const QString path = dir.filePath(u"message"_s);
    EXPECT_TRUE(log.write(path));
    std::optional<AppendableBoardLog> back = AppendableBoardLog::read(path);
    EXPECT_TRUE(back);
    // Read back, the records sit in keptRecordList rather than in the body, which this checks
    // before the merge.
    EXPECT_EQ(back ? back->keptRecordList().size() : 0, first.size()) << "records kept as bytes";
    return back ? std::move(*back) : AppendableBoardLog();
}

QStringList titles(const AppendableBoardLog& log)
{
    QStringList out;
    // Kept records come first, each parsed on its own, and an unreadable one gives an empty title.
    // The body records follow, so appended messages come after the stored ones.
    for (qsizetype i = 0; i < log.keptRecordList().size(); ++i)
        out.append(log.keptRecord(i).value_or(MessageRecord()).title());
    for (const MessageRecord& record : log.file().body())
        out.append(record.title());
    return out;
}

} // namespace

TEST(MyDeskPageMerge, AMessageTheLogHoldsIsNotAddedAgain)
{
    const Message partialDate{u"高橋"_s, u"XYZ98765"_s, u"2004/05/12 13時"_s, u"時刻だけ<br>\n分がない"_s};
    struct Case
    {
        const char* name;
        QList<Message> first; // what the log holds
        bool read;            // the user has read them
        QList<Message> page;  // the page cut now
        QStringList titles;   // the log's titles afterwards
    };
    // Copies a message and applies one change, so each case differs from the stored one in a
    // single field.
    auto with = [](Message m, auto change) {
        change(m);
        return m;
    };
    // A message counts as held only when sender name, member ID, date and text all match; a change
    // in any one adds a record. A message that appears twice on one page is added once.
    const Case cases[] = {
        {"the same message again", {stored}, false, {stored}, {u"会議のお知らせ"_s}},
        {"the same message again, read by now", {stored}, true, {stored}, {u"会議のお知らせ"_s}},
        {"same sender and date, another text",
         {stored},
         false,
         {with(stored, [](Message& m) { m.text = u"会議のお知らせ<br>\n十一時に変わりました。"_s; })},
         {u"会議のお知らせ"_s, u"会議のお知らせ"_s}},
        {"same sender and text, another date",
         {stored},
         false,
         {with(stored, [](Message& m) { m.date = u"2004/05/12 13:46"_s; })},
         {u"会議のお知らせ"_s, u"会議のお知らせ"_s}},
        {"another sender's name, same date and text",
         {stored},
         false,
         {with(stored, [](Message& m) { m.sender = u"田中 花子"_s; })},
         {u"会議のお知らせ"_s, u"会議のお知らせ"_s}},
        {"another sender's member ID, same date and text",
         {stored},
         false,
         {with(stored, [](Message& m) { m.member = u"ABC09999"_s; })},
         {u"会議のお知らせ"_s, u"会議のお知らせ"_s}},
        {"a stored message and a new one",
         {stored},
         false,
         {partialDate, stored},
         {u"会議のお知らせ"_s, u"時刻だけ"_s}},
        {"a new message twice on one page", {}, false, {partialDate, partialDate}, {u"時刻だけ"_s}},
        {"a date without minutes, cut again at another time",
         {partialDate},
         false,
         {partialDate},
         {u"時刻だけ"_s}},
        {"an empty log", {}, false, {stored}, {u"会議のお知らせ"_s}},
    };
    for (const bool fromFile : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (fromFile ? " (records kept as bytes)" : " (records in memory)"));
            test::TempDir dir;
            AppendableBoardLog log = storedLog(c.first, fromFile, c.read, dir);
            const int unreadBefore = log.file().header().midokuSu().toInt();
            const int added = MyDeskPageMerge::merge(log, pageOf(c.page), laterCut);
            EXPECT_EQ(titles(log), c.titles);
            // The count added equals the new titles, so one stored plus one new gives 1. midokuSu
            // grows by that count, so a read log with nothing added stays at 0.
            EXPECT_EQ(added, c.titles.size() - c.first.size());
            EXPECT_EQ(log.file().header().midokuSu(), QString::number(unreadBefore + added));
        }
    }
}

TEST(MyDeskPageMerge, APageWithoutMessagesChangesNothing)
{
    test::TempDir dir;
    AppendableBoardLog log = storedLog({stored}, true, false, dir);
    const QByteArray before = log.serialize();
    // A page without message rows returns 0 and leaves the serialized log byte for byte as it was.
    EXPECT_EQ(MyDeskPageMerge::merge(log, u"<html><body>エラー</body></html>"_s, laterCut), 0);
    EXPECT_EQ(log.serialize(), before);
}
