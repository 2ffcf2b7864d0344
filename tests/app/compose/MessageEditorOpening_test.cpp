// Opening a board message editor without its window: the refusals, the board-kind rules, and
// the fields a new message, a comment or a saved file starts with.

#include "app/compose/EditorFieldStates.h"
#include "app/compose/MessageEditorOpening.h"
#include "store/BoardLogHeader.h"
#include "store/MessageRecord.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// Fixed clock, 2004-03-05 07:08:09, which names files with the suffix 0305070809 (month, day,
// hour, minute, second).
const QDateTime kNow(QDate(2004, 3, 5), QTime(7, 8, 9));

// The default forum ID FCAT_B001 becomes the prefix of each queued file name in Post.
BoardLogHeader header(const QString& forumID = u"FCAT_B001"_s)
{
    BoardLogHeader h;
    h.setForumID(forumID);
    h.setForumName(u"Cats"_s);
    h.setBoardName(u"Kittens"_s);
    return h;
}

MessageRecord record(const QString& number, const QString& title, const QString& commentURL)
{
    MessageRecord r;
    r.setNumber(number);
    r.setTitle(title);
    r.setName(u"Hanako"_s);
    r.setCommentURL(commentURL);
    return r;
}

// Clock fixed at kNow, localized texts returned as their keys, and empty writer details, so only
// the template and the records decide the body.
MessageTemplateExpander expander()
{
    return MessageTemplateExpander({[] { return kNow; }, [](QStringView key) { return key.toString(); },
                                    [] { return WriterDetails{}; }});
}

// The writer's name, mail and link become the new message's spname, email and lurl; postFolder is
// where the target path is made.
EditorOpeningInputs inputs(const QString& postFolder, const QString& templateText = QString())
{
    return {
        {u"Taro"_s, u"taro@example.com"_s, u"http://taro.example.com/"_s}, kNow, postFolder, templateText};
}

} // namespace

// Each case switches off one refusal to show the one below it: an open editor comes before an
// edited one, and that comes before an empty post address; only when all three pass is there no
// refusal.
TEST(MessageEditorOpening, RefusalsComeInOrder)
{
    EXPECT_EQ(editorOpeningRefusal(true, true, u""), EditorRefusal::EditorOpen);
    EXPECT_EQ(editorOpeningRefusal(false, true, u""), EditorRefusal::EditorEdited);
    EXPECT_EQ(editorOpeningRefusal(false, false, u""), EditorRefusal::NothingToPostTo);
    EXPECT_EQ(editorOpeningRefusal(false, false, u"http://x/"), EditorRefusal::None);
}

// The URL decides each state. For example, http with /nbbin/ enables the link, the deletion
// password and the tag box with tags off. https drops the deletion password. /mes/ (or /mes_s/, in
// any letter case) disables the link and the tag box, turns tags on and empties the link.
// "HTTPS:x" counts as https, but a bare "https" with no colon counts as http.
TEST(MessageEditorOpening, BoardKindRules)
{
    // link, deletion password, protection password, tag box enabled, tag box on, link emptied
    const struct
    {
        QString url;
        EditorFieldStates opening;
        EditorFieldStates file; // of a file saved with tags off
    } cases[] = {
        {u"http://nbbs-a.example.com/nbbin/nb_wrent/b1/"_s,
         {true, true, true, true, false, false},
         {true, true, true, true, false, false}},
        {u"https://nbbs-a.example.com/nbbin_s/nb_wrent/b1/"_s,
         {true, false, true, true, false, false},
         {true, false, true, true, false, false}},
        {u"http://mbbs-e.example.com/mes/cf_wrent_do?bid=x"_s,
         {false, true, false, false, true, true},
         // Filling from a file, "/mes/" does not give the deletion password back.
         {false, false, false, false, true, true}},
        {u"https://mbbs-e.example.com/mes_s/CF_WRENT_do?bid=x"_s,
         {false, false, false, false, true, true},
         {false, false, false, false, true, true}},
        {u"HTTPS:x"_s, {true, false, true, true, false, false}, {true, false, true, true, false, false}},
        {u"https"_s, {true, true, true, true, false, false}, {true, true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(EditorFieldStates::forNewMessage(c.url), c.opening);
        EXPECT_EQ(EditorFieldStates::forOpenedFile(c.url, false), c.file);
    }
    // A file saved with tags on opens with useTag set, whatever its URL.
    EXPECT_TRUE(EditorFieldStates::forOpenedFile(u"http://x/nbbin/", true).useTag);
}

TEST(MessageEditorOpening, NewMessageAndCommentFields)
{
    const QString post = u"/data/TavrelFolder/Post"_s;
    const MessageRecord commented = record(u"42"_s, u"Re3:Topic"_s, u"http://nbbs/cm?wr_psq=42"_s);

    const auto message = MessageEditorOpening::newMessage(header(), u"http://nbbs/post"_s, &commented,
                                                          inputs(post, u"%FORUM/%TITLE"_s), expander());
    ASSERT_TRUE(message);
    // Target = post folder + "/" + forum ID + "." + time suffix: FCAT_B001.0305070809.
    EXPECT_EQ(message->paths.target, post + u"/FCAT_B001.0305070809");
    EXPECT_TRUE(message->paths.source.isEmpty());
    const BoardMessage& m = message->message;
    EXPECT_EQ(m.spname, u"Taro"_s);
    EXPECT_EQ(m.email, u"taro@example.com"_s);
    EXPECT_EQ(m.lurl, u"http://taro.example.com/"_s);
    EXPECT_EQ(m.postURL, u"http://nbbs/post"_s);
    EXPECT_TRUE(m.title.isEmpty());
    // A new message gets no title. Its body comes from the template, which is given the selected
    // message: "%FORUM/%TITLE" gives "Cats/Re3:Topic".
    EXPECT_EQ(m.con1, u"Cats/Re3:Topic"_s) << "the template sees the selected message";
    EXPECT_FALSE(m.useTag);

    const auto comment =
        MessageEditorOpening::comment(header(), commented, inputs(post, u"%NAME wrote"_s), expander());
    ASSERT_TRUE(comment);
    // A comment's file name puts the commented message's number and a dash before the time suffix:
    // FCAT_B001.42-0305070809.
    EXPECT_EQ(comment->paths.target, post + u"/FCAT_B001.42-0305070809");
    EXPECT_EQ(comment->message.postURL, u"http://nbbs/cm?wr_psq=42"_s);
    // The comment's title raises the reply count of the commented title by one, so Re3:Topic
    // becomes Re4:Topic. It posts to the record's comment URL.
    EXPECT_EQ(comment->message.title, u"Re4:Topic"_s);
    EXPECT_EQ(comment->message.con1, u"Hanako wrote"_s);

    // An old-style board: no link.
    const auto old = MessageEditorOpening::comment(
        header(), record(u"5"_s, u"x"_s, u"http://mbbs/mes/cf_wrent_do?bid=x"_s), inputs(post), expander());
    // A /mes/ comment URL empties the writer's link and turns tags on, as in the board-kind table.
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->message.lurl.isEmpty());
    EXPECT_TRUE(old->message.useTag);
    EXPECT_TRUE(old->message.con1.isEmpty()) << "no template, no body";

    // A forum ID that cannot make a file name in Post.
    EXPECT_FALSE(MessageEditorOpening::newMessage(header(u"../x"_s), u"http://x"_s, nullptr, inputs(post),
                                                  expander()));
    EXPECT_FALSE(MessageEditorOpening::comment(header(), record(u"1/2"_s, u"x"_s, u"http://x"_s),
                                               inputs(post), expander()));
}

TEST(MessageEditorOpening, FilledFromAFile)
{
    // Stored values hold HTML entities; whether they are decoded depends on UseTag.
    PlistDict dict{{u"wr_spname"_s, u"A&amp;B"_s},
                   {u"wr_email"_s, u"e"_s},
                   {u"wr_title"_s, u"&lt;T&gt;"_s},
                   {u"wr_lurl"_s, u"http://l/"_s},
                   {u"PostURL"_s, u"http://nbbs/post"_s},
                   {u"wr_con1"_s, u"&quot;x&quot; &amp;lt;"_s},
                   {u"wr_delkw"_s, u"d"_s},
                   {u"UseTag"_s, u"NO"_s},
                   {u"wr_sppasswd"_s, u"p"_s}};
    BoardEditorContents c = MessageEditorOpening::fromFile(dict, u"/d/Post/F.1"_s);
    EXPECT_EQ(c.message.spname, u"A&B"_s);
    EXPECT_EQ(c.message.title, u"<T>"_s);
    // With tags off each value is decoded once: "&amp;lt;" becomes "&lt;", not "<".
    EXPECT_EQ(c.message.con1, u"\"x\" &lt;"_s);
    EXPECT_EQ(c.message.lurl, u"http://l/"_s);
    EXPECT_FALSE(c.message.useTag);
    EXPECT_EQ(c.paths.target, u"/d/Post/F.1"_s);
    // With no savedPostFilePath, the opened file is both source and target.
    EXPECT_EQ(c.paths.source, u"/d/Post/F.1"_s);

    // Tags on (or absent): stored text as it is; a draft's target is its queued path.
    dict.remove(u"UseTag");
    dict.insert(u"savedPostFilePath"_s, u"/d/Post/F.2"_s);
    c = MessageEditorOpening::fromFile(dict, u"/d/Drafts/mine"_s);
    EXPECT_EQ(c.message.spname, u"A&amp;B"_s);
    EXPECT_TRUE(c.message.useTag);
    // A savedPostFilePath entry becomes the target, while the opened file stays the source.
    EXPECT_EQ(c.paths.target, u"/d/Post/F.2"_s);
    EXPECT_EQ(c.paths.source, u"/d/Drafts/mine"_s);

    // An old-style address empties the link.
    dict.insert(u"PostURL"_s, u"http://mbbs/mes/cf_wrent_do"_s);
    c = MessageEditorOpening::fromFile(dict, u"/d/Drafts/mine"_s);
    EXPECT_TRUE(c.message.lurl.isEmpty());
    // The /mes/ address also disables the deletion password, as it does for any opened file.
    EXPECT_FALSE(c.states.delkwEnabled);
}
