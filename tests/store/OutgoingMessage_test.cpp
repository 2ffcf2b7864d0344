/*
 * Checks how outgoing board posts, comments and MyDesk messages are named, classified, listed,
 * converted and stored. Names are built from a forum ID and a time stamp, and their shape decides
 * whether a file is posted and whether it counts as MyDesk. Messages become property-list
 * dictionaries that round-trip through OutgoingMessageFile. Posting moves the file into
 * SentMessages without replacing anything, and OutgoingMessagePaths picks where an edited message
 * is saved and which file it came from.
 */
#include "platform/FakeSystemLog.h"
#include "store/BoardMessage.h"
#include "store/MyDeskMessage.h"
#include "store/OutgoingMessageFile.h"
#include "store/OutgoingMessageName.h"
#include "store/OutgoingMessagePaths.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::FakeSystemLog;
using tavrel::test::TempDir;

namespace {

// A minimal board message: name, title, post URL and body, with every other field left as
// constructed.
BoardMessage sampleBoardMessage()
{
    BoardMessage m;
    m.spname = QStringLiteral("taro");
    m.title = QStringLiteral("Hello");
    m.postURL = QStringLiteral("http://board.example.com/nbbin/nb_wrent/b1/");
    m.con1 = QStringLiteral("body");
    return m;
}

} // namespace

TEST(OutgoingMessageName, NamesCarryForumIdAndTimeStamp)
{
    // The stamp is month, day, hour, minute and second with two digits each. 2004-03-05 07:08:09
    // gives "0305070809", and the year is dropped.
    const QString stamp = outgoingTimeStamp(QDateTime(QDate(2004, 3, 5), QTime(7, 8, 9)));
    EXPECT_EQ(stamp, QStringLiteral("0305070809"));
    // A board post is named "forumID.stamp", and a comment is named "forumID.number-stamp".
    EXPECT_EQ(boardMessageFileName(QStringLiteral("FORUM_B001"), stamp),
              QStringLiteral("FORUM_B001.0305070809"));
    EXPECT_EQ(commentFileName(QStringLiteral("FORUM_B001"), QStringLiteral("123"), stamp),
              QStringLiteral("FORUM_B001.123-0305070809"));
    EXPECT_EQ(myDeskMessageFileName(stamp), QStringLiteral("message.0305070809"));
    // The extension runs from the last dot. "FORUM_B001.123-0305070809" gives "FORUM_B001",
    // "a.b.c" gives "a.b", and a name without a dot is returned whole.
    EXPECT_EQ(fileNameWithoutExtension(u"FORUM_B001.123-0305070809"), QStringLiteral("FORUM_B001"));
    EXPECT_EQ(fileNameWithoutExtension(u"message.0305070809"), QStringLiteral("message"));
    EXPECT_EQ(fileNameWithoutExtension(u"a.b.c"), QStringLiteral("a.b"));
    EXPECT_EQ(fileNameWithoutExtension(u"plain"), QStringLiteral("plain"));

    // Forum IDs that would make a name that is never posted, posted as MyDesk, or a path.
    for (const QString& forumID :
         {QString(), QStringLiteral("_x"), QStringLiteral(".x"), QStringLiteral("../x"),
          QStringLiteral("Messages"), QStringLiteral("-x")}) {
        SCOPED_TRACE(forumID.toStdString());
        // Each of these forum IDs yields no name at all rather than a changed one.
        EXPECT_FALSE(boardMessageFileName(forumID, stamp));
        EXPECT_FALSE(commentFileName(forumID, QStringLiteral("1"), stamp));
    }
    // A post number with a slash would make a path, so no comment name is made.
    EXPECT_FALSE(commentFileName(QStringLiteral("F"), QStringLiteral("1/2"), stamp));
}

TEST(OutgoingMessageName, ClassificationOfNames)
{
    struct Case
    {
        QStringView name;
        bool postable;
        bool myDesk;
    };
    // A leading dot or underscore makes a name unpostable. A name counts as MyDesk when its first
    // seven characters are "message" in any case, so "MESSAGEBOARD.1" qualifies and "messag" does
    // not. An empty name is postable but not MyDesk.
    const Case cases[] = {
        {u"FORUM.0101000000", true, false},
        {u"message.0101000000", true, true},
        {u"Message.x", true, true},
        {u"MESSAGEBOARD.1", true, true},
        {u"message", true, true},
        {u"messag", true, false}, // shorter than seven characters
        {u"mess", true, false},
        {u"", true, false},
        {u".message.1", false, false},
        {u"_FORUM.1.html", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toString().toStdString());
        EXPECT_EQ(isPostableFileName(c.name), c.postable);
        EXPECT_EQ(isMyDeskMessageFileName(c.name), c.myDesk);
    }
}

TEST(OutgoingMessageName, PostListsAreSortedAndSkipHiddenNames)
{
    TempDir dir;
    for (const char* name :
         {"b.2", "a.1", "B.3", "message.2", "Message.1", ".hidden", "_answer.html", "messag"})
        dir.writeFile(QLatin1String(name), "x");
    dir.makeDir(QStringLiteral("c.folder"));
    // Maps bare names to full paths inside the temporary folder, in the order given.
    const auto paths = [&](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list.append(dir.filePath(QLatin1String(name)));
        return list;
    };
    // Board posts are sorted with uppercase before lowercase ("B.3" ahead of "a.1"). MyDesk,
    // hidden and underscore names and folders are left out, and "messag" is kept as a board post.
    EXPECT_EQ(boardPostList(dir.path()), paths({"B.3", "a.1", "b.2", "messag"}));
    // The MyDesk list holds only the names starting with "message", sorted the same way.
    EXPECT_EQ(myDeskPostList(dir.path()), paths({"Message.1", "message.2"}));
}

TEST(OutgoingMessage, SavingConvertsKanaEscapesWithoutTagsAndReplacesNoBreakSpaces)
{
    BoardMessage plain = sampleBoardMessage();
    plain.useTag = false;
    // With tags off, half-width kana become full-width, a voiced pair such as "ｶﾞ" becomes one
    // "ガ", and &, ", < and > become entities. So "ﾀﾛｳ&Co" becomes "タロウ&amp;Co".
    plain.spname = QStringLiteral("ﾀﾛｳ&Co");
    plain.title = QStringLiteral("\"Re\"\u00a0<b>");
    plain.con1 = QStringLiteral("\n> quoted >\n<b>bold</b>\u00a0ｶﾞ");
    plain.email = QStringLiteral("a&b@example.com\u00a0");
    plain.convertForSaving();
    EXPECT_EQ(plain.spname, QStringLiteral("タロウ&amp;Co"));
    EXPECT_EQ(plain.title, QStringLiteral("&quot;Re&quot; &lt;b&gt;"));
    // Blanks and line breaks next to the escaped characters stay.
    EXPECT_EQ(plain.con1, QStringLiteral("\n&gt; quoted &gt;\n&lt;b&gt;bold&lt;/b&gt; ガ"));
    // The e-mail address is left out of the conversion, even its no-break space.
    EXPECT_EQ(plain.email, QStringLiteral("a&b@example.com\u00a0")); // taken as typed

    BoardMessage tagged = sampleBoardMessage();
    // The sample's useTag is left as constructed, and here the markup survives while kana and the
    // no-break space are still converted.
    tagged.con1 = QStringLiteral("<b>bold</b>\u00a0ｶﾞ");
    tagged.convertForSaving();
    EXPECT_EQ(tagged.con1, QStringLiteral("<b>bold</b> ガ"));

    MyDeskMessage desk;
    desk.toid = QStringLiteral("ABC01234");
    desk.toname = QStringLiteral("ﾊﾅｺ\u00a0");
    desk.message = QStringLiteral("<i>ﾊﾟﾝ</i>");
    desk.convertForSaving();
    // MyDesk fields get the kana and no-break-space conversion only.
    EXPECT_EQ(desk.toname, QStringLiteral("ハナコ "));
    EXPECT_EQ(desk.message, QStringLiteral("<i>パン</i>")); // no escaping for MyDesk messages
}

TEST(OutgoingMessage, BodySizeLimitCountsCp932Bytes)
{
    // The limit is 4000 CP932 bytes. 3999 ASCII letters pass, and 4000 are too long.
    EXPECT_FALSE(OutgoingMessageFile::isBodyTooLong(QString(3999, u'a')));
    EXPECT_TRUE(OutgoingMessageFile::isBodyTooLong(QString(4000, u'a')));
    // "あ" takes two bytes, so 1999 of them plus one letter make 3999 bytes and pass, while 2000 of
    // them make exactly 4000 and fail.
    EXPECT_FALSE(OutgoingMessageFile::isBodyTooLong(QString(QString(1999, u'あ') + u'a')));
    EXPECT_TRUE(OutgoingMessageFile::isBodyTooLong(QString(2000, u'あ')));
    EXPECT_FALSE(OutgoingMessageFile::isBodyTooLong(QString(3999, u'ｱ'))); // half-width: one byte each
}

TEST(OutgoingMessage, BothKindsRoundTripAndAreToldApart)
{
    TempDir dir;
    BoardMessage board = sampleBoardMessage();
    board.useTag = false;
    // Unknown keys ride along in otherKeys and must survive the round trip.
    board.otherKeys.insert(QStringLiteral("tstamp"), QStringLiteral("123"));
    const QString boardPath = dir.filePath(QStringLiteral("F.0101000000"));
    ASSERT_TRUE(OutgoingMessageFile::write(boardPath, board.toDictionary()));
    const std::optional<PlistDict> boardDict = OutgoingMessageFile::read(boardPath);
    ASSERT_TRUE(boardDict);
    // The first nine keys are written in this fixed order, whatever keys follow.
    EXPECT_EQ(
        boardDict->keys().mid(0, 9),
        (QStringList{QStringLiteral("wr_spname"), QStringLiteral("wr_email"), QStringLiteral("wr_title"),
                     QStringLiteral("wr_lurl"), QStringLiteral("PostURL"), QStringLiteral("wr_con1"),
                     QStringLiteral("wr_delkw"), QStringLiteral("UseTag"), QStringLiteral("wr_sppasswd")}));
    // The useTag flag is stored as the string "NO", not as a boolean.
    EXPECT_EQ(boardDict->string(u"UseTag"), QStringLiteral("NO"));
    EXPECT_FALSE(OutgoingMessageFile::isMyDeskMessage(*boardDict));
    EXPECT_EQ(BoardMessage::fromDictionary(*boardDict), board);
    // A dictionary without UseTag reads as tags on.
    EXPECT_TRUE(BoardMessage::fromDictionary(PlistDict()).useTag); // absent counts as on

    MyDeskMessage desk;
    desk.toid = QStringLiteral("ABC01234");
    desk.message = QStringLiteral("hi");
    desk.savedPostFilePath = dir.filePath(QStringLiteral("message.0101000000"));
    const PlistDict deskDict = desk.toDictionary();
    EXPECT_TRUE(OutgoingMessageFile::isMyDeskMessage(deskDict));
    EXPECT_EQ(MyDeskMessage::fromDictionary(deskDict), desk);
    // Only a true boolean marks a MyDesk message.
    EXPECT_FALSE(
        OutgoingMessageFile::isMyDeskMessage(PlistDict{{QStringLiteral("IsMyDeskMessage"), u"YES"}}));

    // A well-formed plist whose root is an array, not a dictionary, is not a message file, so read
    // returns nothing.
    dir.writeFile(QStringLiteral("broken"), "<plist><array/></plist>");
    EXPECT_FALSE(OutgoingMessageFile::read(dir.filePath(QStringLiteral("broken"))));
}

TEST(OutgoingMessage, MovingToSentMessagesFailsWhenTheNameIsTaken)
{
    TempDir dir;
    const QString post = dir.makeDir(QStringLiteral("Post"));
    const QString sent = dir.makeDir(QStringLiteral("SentMessages"));
    dir.writeFile(QStringLiteral("Post/F.1"), "first");
    dir.writeFile(QStringLiteral("Post/F.2"), "second");
    dir.writeFile(QStringLiteral("SentMessages/F.2"), "posted earlier");
    FakeSystemLog log;

    // A free name in SentMessages: the file moves, leaves Post, and nothing is logged.
    EXPECT_TRUE(OutgoingMessageFile::moveToSentMessages(post + QStringLiteral("/F.1"), sent, log));
    EXPECT_EQ(tavrel::test::readFile(sent + QStringLiteral("/F.1")), QByteArray("first"));
    EXPECT_FALSE(QFileInfo::exists(post + QStringLiteral("/F.1")));
    EXPECT_TRUE(log.lines().isEmpty());

    // The name is already taken in SentMessages, so the move fails. Both files keep their
    // contents, and one line naming the file is logged.
    EXPECT_FALSE(OutgoingMessageFile::moveToSentMessages(post + QStringLiteral("/F.2"), sent, log));
    EXPECT_EQ(tavrel::test::readFile(post + QStringLiteral("/F.2")), QByteArray("second"));
    EXPECT_EQ(tavrel::test::readFile(sent + QStringLiteral("/F.2")), QByteArray("posted earlier"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "Fail to move \"F.2\" file from Post folder to SentMessage Folder.")});
}

TEST(OutgoingMessage, TargetAndSourcePaths)
{
    TempDir dir;
    const QString post = dir.makeDir(QStringLiteral("Post"));
    const PlistDict dict = sampleBoardMessage().toDictionary();

    // A new message goes into Post and has no source.
    const OutgoingMessagePaths fresh = OutgoingMessagePaths::forNew(post, QStringLiteral("F.0101000000"));
    EXPECT_EQ(fresh.target, post + QStringLiteral("/F.0101000000"));
    EXPECT_TRUE(fresh.source.isEmpty());

    // An opened draft targets its queued path; a file without one is its own target.
    const QString draft = dir.filePath(QStringLiteral("Drafts/Hello"));
    PlistDict draftDict = dict;
    draftDict.insert(QStringLiteral("savedPostFilePath"), fresh.target);
    // A draft that records savedPostFilePath is saved back to that queued path, while it is still
    // read from the draft's own path.
    const OutgoingMessagePaths opened = OutgoingMessagePaths::forOpened(draft, draftDict);
    EXPECT_EQ(opened.target, fresh.target);
    EXPECT_EQ(opened.source, draft);
    const QString sentPath = dir.filePath(QStringLiteral("SentMessages/F.1"));
    // Without savedPostFilePath, the opened file is both target and source.
    const OutgoingMessagePaths sent = OutgoingMessagePaths::forOpened(sentPath, dict);
    EXPECT_EQ(sent.target, sentPath);
    EXPECT_EQ(sent.source, sentPath);

    // The same file under another spelling or through a link is the same file.
    dir.writeFile(QStringLiteral("Post/F.0101000000"), QByteArray());
    EXPECT_TRUE(
        isSameFile(post + QStringLiteral("/./F.0101000000"), post + QStringLiteral("//F.0101000000")));
    // A link to the Post folder gives a second path to the same file.
    ASSERT_TRUE(QFile::link(post, dir.filePath(QStringLiteral("PostLink"))));
    EXPECT_TRUE(isSameFile(fresh.target, dir.filePath(QStringLiteral("PostLink/F.0101000000"))));
    // The draft path names no existing file, so it does not match the target.
    EXPECT_FALSE(isSameFile(fresh.target, draft));
}
