// The recipient of a reply from the MyDesk message editor: the sender of a record of the
// MyDesk log, as the log cutter cuts it from the service's MyDesk message page, or the member
// ID marked in a board message.

#include "app/compose/MyDeskEditorOpening.h"
#include "logcutter/MyDeskPage.h"
#include "store/MemberID.h"
#include "store/MessageRecord.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace tavrel {
void PrintTo(const MyDeskRecipient& r, std::ostream* out)
{
    *out << '{' << r.id.toStdString() << ", " << r.name.toStdString() << '}';
}
} // namespace tavrel

namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));

// A MyDesk message page as the service sends it: the sender's link, the cell with the
// member ID, the date cell and the text cell.
QString myDeskPage(const QString& sender, const QString& memberID, const QString& text)
{
    return u"<html><body><table class=\"message\" border=\"0\" width=\"100%\">\n"
           u"<tr><th>差出人</th><td><a class=\"classname\" href=\"/forum/profile.go?id="_s +
           memberID + u"\">"_s + sender + u"</a></td><td class=\"memberid\">"_s + memberID +
           u"\n</td></tr>\n<tr><th>日時</th><td width=\"70%\">2026/12/13 09:06</td><td></td></tr>\n"
           u"<tr><th>本文</th><td class=\"jpsystem\">"_s +
           text + u"</td><td></td></tr>\n</table></body></html>"_s;
}

MessageRecord cut(const QString& sender, const QString& memberID)
{
    const QList<MessageRecord> records =
        MyDeskPage::messages(myDeskPage(sender, memberID, u"オフ会のお知らせ<br>\n来月です。"_s), kNow);
    EXPECT_EQ(records.size(), 1);
    return records.value(0);
}

MessageRecord record(const QString& name, const QString& contents)
{
    MessageRecord r;
    r.setName(name);
    r.setContents(contents);
    return r;
}

} // namespace

TEST(MyDeskReply, TheSenderOfACutMyDeskMessage)
{
    const struct
    {
        QString sender;
        QString memberID;
        MyDeskRecipient expected;
    } cases[] = {
        {u"はなこ"_s, u"TAV00002"_s, {u"TAV00002"_s, u"はなこ"_s}},
        {u"山田 太郎"_s, u"ABC01234"_s, {u"ABC01234"_s, u"山田 太郎"_s}},
        {u"sysop"_s, u"SYSOP_01"_s, {u"SYSOP_01"_s, u"sysop"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memberID.toStdString());
        const MessageRecord r = cut(c.sender, c.memberID);
        EXPECT_EQ(MyDeskEditorOpening::recipientOf(r, MessageSource::MyDeskLog), c.expected);

        // A new message to that sender.
        const MyDeskEditorContents opened =
            MyDeskEditorOpening::newMessage(&r, MessageSource::MyDeskLog, kNow, u"/d/Post"_s);
        EXPECT_EQ(opened.message.toid, c.expected.id);
        EXPECT_EQ(opened.message.toname, c.expected.name);
        EXPECT_EQ(opened.paths.target, u"/d/Post/message.1213093000"_s);
    }
}

TEST(MyDeskReply, RecordsThatNameNoSender)
{
    const struct
    {
        const char* what;
        MessageRecord record;
        MessageSource source;
        MyDeskRecipient expected;
    } cases[] = {
        {"a MyDesk record whose first line has no member ID",
         record(u"はなこ"_s, u"はなこ<br>\n本文"_s),
         MessageSource::MyDeskLog,
         {QString(), u"はなこ"_s}},
        {"a MyDesk record whose first line is an ID alone",
         record(u"TAV00002"_s, u"TAV00002<br>\n本文"_s),
         MessageSource::MyDeskLog,
         {QString(), u"TAV00002"_s}},
        {"a MyDesk record ending in no member ID",
         record(u"はなこ   はな子"_s, u"はなこ   はな子<br>\n本文"_s),
         MessageSource::MyDeskLog,
         {QString(), u"はなこ   はな子"_s}},
        {"a MyDesk record without text",
         record(u"はなこ"_s, QString()),
         MessageSource::MyDeskLog,
         {QString(), u"はなこ"_s}},
        // The board path is as before: the ID is marked in the text, the name is the record's.
        {"a board message with the ID marker",
         record(u"Hanako"_s, u"<p>text</p><span class=\"id\">[ABC01234]</span>"_s),
         MessageSource::Board,
         {u"ABC01234"_s, u"Hanako"_s}},
        {"a board message without the marker whose first line looks like a sender line",
         record(u"Hanako"_s, u"はなこ   TAV00002<br>\n本文"_s),
         MessageSource::Board,
         {QString(), u"Hanako"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MyDeskEditorOpening::recipientOf(c.record, c.source), c.expected);
    }
}

TEST(MyDeskReply, MemberIDs)
{
    const struct
    {
        QString id;
        bool valid;
    } cases[] = {
        {u"TAV00002"_s, true},      {u"abc01234"_s, true},
        {u"SYSOP_01"_s, true},      {u"a-b"_s, true},
        {QString(), false},         {u" TAV00002"_s, false},
        {u"TAV 00002"_s, false},    {u"-TAV"_s, false},
        {u"はなこ"_s, false},       {u"ＴＡＶ００００２"_s, false},
        {u"TAV/0002"_s, false},     {QString(64, u'A'), true},
        {QString(65, u'A'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(isMemberID(c.id), c.valid);
    }
}
