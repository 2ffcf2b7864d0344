// Saving a message editor's message without its window: saving that never loses a message.

#include "app/compose/MessageEditorState.h"
#include "store/AtomicFile.h"
#include "store/PropertyList.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// A message dictionary with only the body key, which bodyAt reads back.
PlistDict bodyOnly(const QString& body)
{
    return PlistDict{{u"wr_con1"_s, body}};
}

// Makes every atomic write fail while it lives.
struct FailingWrites
{
    FailingWrites()
    {
        // The hook is asked at each step of an atomic write. It returns ENOSPC for the write step
        // and 0 for every other step, so only writing fails.
        AtomicFile::setFaultHook(
            [](AtomicFile::Step step) { return step == AtomicFile::Step::Write ? ENOSPC : 0; });
    }
    // Restoring the empty hook lets the later saves of the same test write normally.
    ~FailingWrites() { AtomicFile::setFaultHook({}); }
};

} // namespace

class EditorSaving : public ::testing::Test
{
protected:
    // Members are set up in declaration order, so the TempDir exists before the three folders are
    // made in it, and state gets the SentMessages folder it checks for names already used.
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
        // The builder ignores the target path it is given and returns the same body each time.
        return state.save([&](const QString&) { return bodyOnly(body); }, error);
    }
    QStringList names(const QString& folder) const
    {
        // Hidden files are listed too, so a leftover dot-file in a folder would show in the
        // compare.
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
    // A successful save clears the edited flag. The second save finds the file as its own and
    // overwrites it instead of making a new name.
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
    // The base name is taken in Post and "-2" in SentMessages, so the save moves on to "-3" and
    // leaves the older queued file alone.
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
    // The builder is called with the final target, so a dictionary that stores its own path
    // records "-4", the first name free once "-3" exists.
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
    // The draft's savedPostFilePath names the queued file, and the draft is removed only after
    // that file holds the new body.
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
    // Saving as a draft clears the edited flag, removes the Post copy this editor wrote, and
    // stores that Post path in the draft so that a later save queues it there again.
    ASSERT_TRUE(state.saveAsDraft(draft, [](const QString&) { return bodyOnly(u"draft"_s); }));
    EXPECT_FALSE(state.isEdited());
    EXPECT_TRUE(names(post).isEmpty());
    const std::optional<PlistDict> written = PropertyList::readDictionaryFile(draft);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->string(u"savedPostFilePath"), post + u"/F.1");
    EXPECT_EQ(state.paths().target, post + u"/F.1") << "the paths stay";

    // A file of that name that this editor did not write is never removed.
    MessageEditorState other(sent);
    // This Post file was written before the editor opened, so saveAsDraft leaves its bytes as they
    // were.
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
        // Both the save and the save as draft fail while the hook lives. The scope ends the hook
        // before the checks read the files.
        FailingWrites failing;
        EXPECT_FALSE(save(u"new"_s, &error));
        EXPECT_FALSE(state.saveAsDraft(drafts + u"/other", [](const QString&) { return bodyOnly(u"d"_s); }));
    }
    // The error text holds the system message for ENOSPC, so the cause reaches the caller.
    EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("No space left on device"));
    EXPECT_TRUE(state.isEdited());
    // Nothing is removed or changed: the old draft, an empty Post and a single entry in Drafts.
    EXPECT_EQ(bodyAt(draft), u"old draft"_s) << "the source stays";
    EXPECT_TRUE(names(post).isEmpty());
    EXPECT_EQ(names(drafts), QStringList{u"mine"_s});
}
