// The message editors without their windows: the opening refusals, the fields a new message,
// a comment or a saved file starts with, the board-kind rules, saving that never loses a
// message, the signature list rules and the autosave file.

#include "app/compose/EditorAutosave.h"
#include "app/compose/EditorFieldStates.h"
#include "app/compose/MessageEditorOpening.h"
#include "app/compose/MessageEditorState.h"
#include "app/compose/MyDeskEditorOpening.h"
#include "app/compose/SignatureList.h"
#include "platform/FakeSystemLog.h"
#include "store/AtomicFile.h"
#include "store/BoardLogHeader.h"
#include "store/MessageRecord.h"
#include "store/PropertyList.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2004, 3, 5), QTime(7, 8, 9));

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

MessageTemplateExpander expander()
{
    return MessageTemplateExpander({[] { return kNow; }, [](QStringView key) { return key.toString(); },
                                    [] { return WriterDetails{}; }});
}

EditorOpeningInputs inputs(const QString& postFolder, const QString& templateText = QString())
{
    return {
        {u"Taro"_s, u"taro@example.com"_s, u"http://taro.example.com/"_s}, kNow, postFolder, templateText};
}

PlistDict bodyOnly(const QString& body)
{
    return PlistDict{{u"wr_con1"_s, body}};
}

// Makes every atomic write fail while it lives.
struct FailingWrites
{
    FailingWrites()
    {
        AtomicFile::setFaultHook(
            [](AtomicFile::Step step) { return step == AtomicFile::Step::Write ? ENOSPC : 0; });
    }
    ~FailingWrites() { AtomicFile::setFaultHook({}); }
};

} // namespace

TEST(MessageEditorOpening, RefusalsComeInOrder)
{
    EXPECT_EQ(editorOpeningRefusal(true, true, u""), EditorRefusal::EditorOpen);
    EXPECT_EQ(editorOpeningRefusal(false, true, u""), EditorRefusal::EditorEdited);
    EXPECT_EQ(editorOpeningRefusal(false, false, u""), EditorRefusal::NothingToPostTo);
    EXPECT_EQ(editorOpeningRefusal(false, false, u"http://x/"), EditorRefusal::None);
}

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
    EXPECT_TRUE(EditorFieldStates::forOpenedFile(u"http://x/nbbin/", true).useTag);
}

TEST(MessageEditorOpening, NewMessageAndCommentFields)
{
    const QString post = u"/data/TavrelFolder/Post"_s;
    const MessageRecord commented = record(u"42"_s, u"Re3:Topic"_s, u"http://nbbs/cm?wr_psq=42"_s);

    const auto message = MessageEditorOpening::newMessage(header(), u"http://nbbs/post"_s, &commented,
                                                          inputs(post, u"%FORUM/%TITLE"_s), expander());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->paths.target, post + u"/FCAT_B001.0305070809");
    EXPECT_TRUE(message->paths.source.isEmpty());
    const BoardMessage& m = message->message;
    EXPECT_EQ(m.spname, u"Taro"_s);
    EXPECT_EQ(m.email, u"taro@example.com"_s);
    EXPECT_EQ(m.lurl, u"http://taro.example.com/"_s);
    EXPECT_EQ(m.postURL, u"http://nbbs/post"_s);
    EXPECT_TRUE(m.title.isEmpty());
    EXPECT_EQ(m.con1, u"Cats/Re3:Topic"_s) << "the template sees the selected message";
    EXPECT_FALSE(m.useTag);

    const auto comment =
        MessageEditorOpening::comment(header(), commented, inputs(post, u"%NAME wrote"_s), expander());
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->paths.target, post + u"/FCAT_B001.42-0305070809");
    EXPECT_EQ(comment->message.postURL, u"http://nbbs/cm?wr_psq=42"_s);
    EXPECT_EQ(comment->message.title, u"Re4:Topic"_s);
    EXPECT_EQ(comment->message.con1, u"Hanako wrote"_s);

    // An old-style board: no link.
    const auto old = MessageEditorOpening::comment(
        header(), record(u"5"_s, u"x"_s, u"http://mbbs/mes/cf_wrent_do?bid=x"_s), inputs(post), expander());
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
    EXPECT_EQ(c.message.con1, u"\"x\" &lt;"_s);
    EXPECT_EQ(c.message.lurl, u"http://l/"_s);
    EXPECT_FALSE(c.message.useTag);
    EXPECT_EQ(c.paths.target, u"/d/Post/F.1"_s);
    EXPECT_EQ(c.paths.source, u"/d/Post/F.1"_s);

    // Tags on (or absent): stored text as it is; a draft's target is its queued path.
    dict.remove(u"UseTag");
    dict.insert(u"savedPostFilePath"_s, u"/d/Post/F.2"_s);
    c = MessageEditorOpening::fromFile(dict, u"/d/Drafts/mine"_s);
    EXPECT_EQ(c.message.spname, u"A&amp;B"_s);
    EXPECT_TRUE(c.message.useTag);
    EXPECT_EQ(c.paths.target, u"/d/Post/F.2"_s);
    EXPECT_EQ(c.paths.source, u"/d/Drafts/mine"_s);

    // An old-style address empties the link.
    dict.insert(u"PostURL"_s, u"http://mbbs/mes/cf_wrent_do"_s);
    c = MessageEditorOpening::fromFile(dict, u"/d/Drafts/mine"_s);
    EXPECT_TRUE(c.message.lurl.isEmpty());
    EXPECT_FALSE(c.states.delkwEnabled);
}

TEST(MyDeskEditorOpening, RecipientFromTheSelectedMessage)
{
    MessageRecord r;
    r.setName(u"Hanako"_s);
    r.setContents(u"<p>text</p><span class=\"id\">[ABC01234]</span>"_s);
    MyDeskEditorContents c = MyDeskEditorOpening::newMessage(&r, kNow, u"/d/Post"_s);
    EXPECT_EQ(c.message.toid, u"ABC01234"_s);
    EXPECT_EQ(c.message.toname, u"Hanako"_s);
    EXPECT_EQ(c.paths.target, u"/d/Post/message.0305070809"_s);
    EXPECT_TRUE(c.paths.source.isEmpty());

    r.setContents(u"<p>no marker</p>"_s);
    c = MyDeskEditorOpening::newMessage(&r, kNow, u"/d/Post"_s);
    EXPECT_TRUE(c.message.toid.isEmpty());
    EXPECT_EQ(c.message.toname, u"Hanako"_s);
    c = MyDeskEditorOpening::newMessage(nullptr, kNow, u"/d/Post"_s);
    EXPECT_TRUE(c.message.toid.isEmpty());
    EXPECT_TRUE(c.message.toname.isEmpty());
}

class EditorSaving : public ::testing::Test
{
protected:
    EditorSaving()
        : post(dir.makeDir(u"Post"_s))
        , drafts(dir.makeDir(u"Drafts"_s))
        , sent(dir.makeDir(u"SentMessages"_s))
        , state(sent)
    {}

    static QString bodyAt(const QString& path)
    {
        const std::optional<PlistDict> dict = PropertyList::readDictionaryFile(path);
        return dict ? dict->string(u"wr_con1") : u"<none>"_s;
    }
    bool save(const QString& body, QString* error = nullptr)
    {
        return state.save([&](const QString&) { return bodyOnly(body); }, error);
    }
    QStringList names(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TempDir dir;
    QString post;
    QString drafts;
    QString sent;
    MessageEditorState state;
};

TEST_F(EditorSaving, SavingTwiceOverwritesItsOwnFile)
{
    state.open(OutgoingMessagePaths::forNew(post, u"F.0305070809"_s));
    state.setEdited(true);
    ASSERT_TRUE(save(u"first"_s));
    EXPECT_FALSE(state.isEdited());
    ASSERT_TRUE(save(u"second"_s));
    EXPECT_EQ(names(post), QStringList{u"F.0305070809"_s});
    EXPECT_EQ(bodyAt(post + u"/F.0305070809"), u"second"_s);
}

TEST_F(EditorSaving, TwoMessagesInOneSecondGetDistinctNames)
{
    // Another message was queued under the same name, and one was posted under the next.
    dir.writeFile(u"Post/F.0305070809"_s, PropertyList::serialize(bodyOnly(u"queued earlier"_s)));
    dir.writeFile(u"SentMessages/F.0305070809-2"_s, "posted earlier");
    state.open(OutgoingMessagePaths::forNew(post, u"F.0305070809"_s));
    ASSERT_TRUE(save(u"mine"_s));
    EXPECT_EQ(state.paths().target, post + u"/F.0305070809-3");
    EXPECT_EQ(bodyAt(post + u"/F.0305070809"), u"queued earlier"_s);
    EXPECT_EQ(bodyAt(post + u"/F.0305070809-3"), u"mine"_s);
    // From then on the distinct file is this editor's own.
    ASSERT_TRUE(save(u"mine again"_s));
    EXPECT_EQ(names(post), (QStringList{u"F.0305070809"_s, u"F.0305070809-3"_s}));
    EXPECT_EQ(bodyAt(post + u"/F.0305070809-3"), u"mine again"_s);

    // A MyDesk message's dictionary names the path it is really written to.
    MessageEditorState desk(sent);
    desk.open(OutgoingMessagePaths::forNew(post, u"F.0305070809"_s));
    ASSERT_TRUE(desk.save([](const QString& target) { return PlistDict{{u"savedPostFilePath"_s, target}}; }));
    EXPECT_EQ(desk.paths().target, post + u"/F.0305070809-4");
    const std::optional<PlistDict> written = PropertyList::readDictionaryFile(desk.paths().target);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->string(u"savedPostFilePath"), desk.paths().target);
}

TEST_F(EditorSaving, OpenedDraftIsQueuedAndLeavesDrafts)
{
    const QString draft = dir.writeFile(u"Drafts/mine"_s, "x");
    PlistDict dict = bodyOnly(u"draft"_s);
    dict.insert(u"savedPostFilePath"_s, QString(post + u"/F.1"));
    state.open(OutgoingMessagePaths::forOpened(draft, dict));
    ASSERT_TRUE(save(u"queued"_s));
    EXPECT_EQ(bodyAt(post + u"/F.1"), u"queued"_s);
    EXPECT_FALSE(QFileInfo::exists(draft));

    // A file opened in Post (or SentMessages) is written back in place.
    state.open(OutgoingMessagePaths::forOpened(post + u"/F.1", bodyOnly(u"queued"_s)));
    ASSERT_TRUE(save(u"edited"_s));
    EXPECT_EQ(names(post), QStringList{u"F.1"_s});
    EXPECT_EQ(bodyAt(post + u"/F.1"), u"edited"_s);
}

TEST_F(EditorSaving, SaveAsDraftTakesTheQueuedCopyOutOfPost)
{
    state.open(OutgoingMessagePaths::forNew(post, u"F.1"_s));
    ASSERT_TRUE(save(u"queued"_s));
    state.setEdited(true);
    const QString draft = drafts + u"/My title";
    ASSERT_TRUE(state.saveAsDraft(draft, [](const QString&) { return bodyOnly(u"draft"_s); }));
    EXPECT_FALSE(state.isEdited());
    EXPECT_TRUE(names(post).isEmpty());
    const std::optional<PlistDict> written = PropertyList::readDictionaryFile(draft);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->string(u"savedPostFilePath"), post + u"/F.1");
    EXPECT_EQ(state.paths().target, post + u"/F.1") << "the paths stay";

    // A file of that name that this editor did not write is never removed.
    MessageEditorState other(sent);
    dir.writeFile(u"Post/F.2"_s, "someone else's");
    other.open(OutgoingMessagePaths::forNew(post, u"F.2"_s));
    ASSERT_TRUE(other.saveAsDraft(drafts + u"/other", [](const QString&) { return bodyOnly(u"d"_s); }));
    EXPECT_EQ(readFile(post + u"/F.2"), QByteArray("someone else's"));
}

TEST_F(EditorSaving, AFailedWriteKeepsEveryFileAndTheEditedFlag)
{
    const QString draft = dir.writeFile(u"Drafts/mine"_s, PropertyList::serialize(bodyOnly(u"old draft"_s)));
    PlistDict dict = bodyOnly(u"old draft"_s);
    dict.insert(u"savedPostFilePath"_s, QString(post + u"/F.1"));
    state.open(OutgoingMessagePaths::forOpened(draft, dict));
    state.setEdited(true);
    QString error;
    {
        FailingWrites failing;
        EXPECT_FALSE(save(u"new"_s, &error));
        EXPECT_FALSE(state.saveAsDraft(drafts + u"/other", [](const QString&) { return bodyOnly(u"d"_s); }));
    }
    EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("No space left on device"));
    EXPECT_TRUE(state.isEdited());
    EXPECT_EQ(bodyAt(draft), u"old draft"_s) << "the source stays";
    EXPECT_TRUE(names(post).isEmpty());
    EXPECT_EQ(names(drafts), QStringList{u"mine"_s});
}

TEST(SignatureList, EntriesDuplicatesAndTheStoredForm)
{
    QList<Signature> list{{u"Home"_s, u"-- %MYHANDLE"_s, {}}, {u"Work"_s, u"Taro"_s, {}}};
    const QString title = u"Signature"_s;
    const struct
    {
        int editing;
        QString description;
        QString contents;
        bool valid;
    } cases[] = {
        {-1, u"New"_s, u"x"_s, true},  {-1, u""_s, u"x"_s, false},     {-1, u"New"_s, u""_s, false},
        {-1, title, u"x"_s, false},    {-1, u"Work"_s, u"x"_s, false}, {1, u"Work"_s, u"changed"_s, true},
        {0, u"Work"_s, u"x"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString() + " at " + std::to_string(c.editing));
        EXPECT_EQ(SignatureList::isValidEntry(list, c.editing, c.description, c.contents, title), c.valid);
    }

    SignatureList::storeEntry(list, 1, u"Office"_s, u"T. Neko"_s);
    SignatureList::storeEntry(list, -1, u"Short"_s, u"T"_s);
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    EXPECT_FALSE(SignatureList::duplicate(list, 9, u" copy"_s));
    QStringList descriptions;
    for (const Signature& s : list)
        descriptions.append(s.description);
    EXPECT_EQ(descriptions, (QStringList{u"Home"_s, u"Office"_s, u"Short"_s, u"Home copy"_s, u"Home copy2"_s,
                                         u"Home copy3"_s}));
    EXPECT_EQ(list.last().contents, u"-- %MYHANDLE"_s);

    // Other keys of an entry survive; entries that are not dictionaries are dropped.
    QVariantList stored = SignatureList::toVariant(list);
    QVariantMap first = stored.first().toMap();
    first.insert(u"Colour"_s, u"red"_s);
    stored[0] = first;
    stored.append(u"not a dictionary"_s);
    const QList<Signature> read = SignatureList::fromVariant(stored);
    ASSERT_EQ(read.size(), list.size());
    EXPECT_EQ(read.first().otherKeys.value(u"Colour"_s), QVariant(u"red"_s));
    EXPECT_EQ(SignatureList::toVariant(read).first().toMap().value(u"Colour"_s), QVariant(u"red"_s));
}

TEST(EditorAutosave, SnapshotsRoundTripAndTheFileComesAndGoes)
{
    TempDir dir;
    const QString drafts = dir.makeDir(u"Drafts"_s);
    BoardEditorSnapshot board;
    board.contents = MessageEditorOpening::fromFile(
        PlistDict{{u"wr_con1"_s, u"書きかけ"_s}, {u"PostURL"_s, u"http://m/mes/cf_wrent_do"_s}},
        u"/d/Drafts/x"_s);
    board.contents.paths.target = u"/d/Post/F.1"_s;
    board.contents.states.delkwEnabled = true;
    board.targetWritten = true;
    const auto boardBack = BoardEditorSnapshot::fromDictionary(board.toDictionary());
    ASSERT_TRUE(boardBack);
    EXPECT_EQ(boardBack->contents.message, board.contents.message);
    EditorFieldStates states = board.contents.states;
    states.clearLink = false; // the link was emptied when the editor opened
    EXPECT_EQ(boardBack->contents.states, states);
    EXPECT_EQ(boardBack->contents.paths.target, u"/d/Post/F.1"_s);
    EXPECT_EQ(boardBack->contents.paths.source, u"/d/Drafts/x"_s);
    EXPECT_TRUE(boardBack->targetWritten);
    EXPECT_FALSE(MyDeskEditorSnapshot::fromDictionary(board.toDictionary())) << "the other editor's kind";

    MyDeskEditorSnapshot desk;
    desk.contents = MyDeskEditorOpening::newMessage(nullptr, kNow, u"/d/Post"_s);
    desk.contents.message.message = u"便り"_s;
    const auto deskBack = MyDeskEditorSnapshot::fromDictionary(desk.toDictionary());
    ASSERT_TRUE(deskBack);
    EXPECT_EQ(deskBack->contents.message, desk.contents.message);
    EXPECT_FALSE(BoardEditorSnapshot::fromDictionary(PlistDict()));

    // The file is written once per interval and goes when the changes are saved or dropped.
    FakeSystemLog log;
    int snapshots = 0;
    EditorAutosave autosave(log, [&] {
        ++snapshots;
        return board.toDictionary();
    });
    autosave.setPath(EditorAutosave::messageEditorPath(drafts));
    autosave.setInterval(50);
    EXPECT_TRUE(QFileInfo(autosave.path()).fileName().startsWith(u'.'));
    EXPECT_FALSE(AtomicFile::isTemporaryName(QFileInfo(autosave.path()).fileName()))
        << "never taken for a stale temporary file";
    autosave.changed();
    autosave.changed();
    EXPECT_FALSE(EditorAutosave::pending(autosave.path()));
    QTRY_VERIFY_WITH_TIMEOUT(EditorAutosave::pending(autosave.path()).has_value(), 5000);
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(
        BoardEditorSnapshot::fromDictionary(*EditorAutosave::pending(autosave.path()))->contents.message,
        board.contents.message);
    autosave.changed();
    autosave.discard();
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(autosave.path()));
    EXPECT_EQ(snapshots, 1) << "a discarded change is not written later";
    EXPECT_TRUE(log.lines().isEmpty());
}
