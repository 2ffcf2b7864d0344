// The editors' autosave: snapshots that round-trip and the file that comes and goes.

#include "app/compose/EditorAutosave.h"
#include "app/compose/MessageEditorOpening.h"
#include "app/compose/MyDeskEditorOpening.h"
#include "platform/FakeSystemLog.h"
#include "store/AtomicFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2004, 3, 5), QTime(7, 8, 9));

} // namespace

// Builds a board snapshot from a saved-file dictionary and a MyDesk snapshot from a new message,
// round-trips each through its dictionary, then drives an EditorAutosave whose snapshot callback
// returns the board snapshot's dictionary.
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
    // The round trip must return every field state except clearLink, so the expected value starts
    // from the snapshot's own states and lowers that one flag.
    EditorFieldStates states = board.contents.states;
    states.clearLink = false; // the link was emptied when the editor opened
    EXPECT_EQ(boardBack->contents.states, states);
    EXPECT_EQ(boardBack->contents.paths.target, u"/d/Post/F.1"_s);
    EXPECT_EQ(boardBack->contents.paths.source, u"/d/Drafts/x"_s);
    EXPECT_TRUE(boardBack->targetWritten);
    // A dictionary written by the board editor is refused by the MyDesk snapshot's reader, and an
    // empty dictionary is refused by the board's, so fromDictionary checks the kind before it
    // fills anything.
    EXPECT_FALSE(MyDeskEditorSnapshot::fromDictionary(board.toDictionary())) << "the other editor's kind";

    MyDeskEditorSnapshot desk;
    desk.contents = MyDeskEditorOpening::newMessage(nullptr, MessageSource::Board, kNow, u"/d/Post"_s);
    desk.contents.message.message = u"便り"_s;
    const auto deskBack = MyDeskEditorSnapshot::fromDictionary(desk.toDictionary());
    ASSERT_TRUE(deskBack);
    EXPECT_EQ(deskBack->contents.message, desk.contents.message);
    EXPECT_FALSE(BoardEditorSnapshot::fromDictionary(PlistDict()));

    // The file is written once per interval and goes when the changes are saved or dropped.
    FakeSystemLog log;
    int snapshots = 0;
    // The callback counts each snapshot request; the test expects one request for two changes
    // inside one interval.
    EditorAutosave autosave(log, [&] {
        ++snapshots;
        return board.toDictionary();
    });
    autosave.setPath(EditorAutosave::messageEditorPath(drafts));
    autosave.setInterval(50);
    // The autosave file name starts with a dot and is not a name AtomicFile treats as its own
    // temporary file.
    EXPECT_TRUE(QFileInfo(autosave.path()).fileName().startsWith(u'.'));
    EXPECT_FALSE(AtomicFile::isTemporaryName(QFileInfo(autosave.path()).fileName()))
        << "never taken for a stale temporary file";
    autosave.changed();
    autosave.changed();
    // Straight after the changes nothing is on disk yet; the write waits for the interval to pass,
    // and QTRY polls for it for up to 5000 ms.
    EXPECT_FALSE(EditorAutosave::pending(autosave.path()));
    QTRY_VERIFY_WITH_TIMEOUT(EditorAutosave::pending(autosave.path()).has_value(), 5000);
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(
        BoardEditorSnapshot::fromDictionary(*EditorAutosave::pending(autosave.path()))->contents.message,
        board.contents.message);
    autosave.changed();
    // A change followed by discard removes the file. The wait of 100 is longer than the interval
    // of 50, so an unwanted write would have happened by then.
    autosave.discard();
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(autosave.path()));
    EXPECT_EQ(snapshots, 1) << "a discarded change is not written later";
    // An empty log shows that no step of writing or removing failed.
    EXPECT_TRUE(log.lines().isEmpty());
}
