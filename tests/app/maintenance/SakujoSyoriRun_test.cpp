/*
 * Tests the deletion run and the folder emptying against fakes and a temporary warehouse folder.
 * The run fixture writes boards with a delete flag and a thirty-day limit. It wires the run to a
 * save hook that itself marks B1's first record, a rebuild hook that checks the panel is still
 * shown, and a fixed clock. The first test starts the run, is refused a second start, asks to exit
 * early, then waits for runEnded and checks the event order, the panel, the log, the files left
 * and the counts. The folder tests drive emptyFolder through queued alert answers and a trash fake
 * that can refuse.
 */
#include "app/BrowserTestSupport.h"
#include "app/FakeSakujoSyoriPanel.h"
#include "app/maintenance/FolderEmptying.h"
#include "app/maintenance/SakujoSyoriRun.h"
#include "store/DateText.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavrel;
using namespace tavrel::test;

namespace {

class SakujoSyoriRunTest : public ::testing::Test
{
protected:
    SakujoSyoriRunTest()
        : warehouse(dir.makeDir(u"Warehouse"_qs))
    {}

    // A board whose read messages are all older than its limit: everything read goes.
    QString board(const QString& id, const QList<Msg>& msgs)
    {
        BoardLogHeader header = makeHeader(id, u"forum"_qs, msgs);
        // The delete flag and the day limit are both needed for expiry to apply; with the fixed
        // clock below, every read message counts as past the limit.
        header.setDeleteFlag(u"YES"_qs);
        header.setDeleteDay(u"30"_qs);
        return writeBoard(warehouse + u'/' + id, header, msgs);
    }

    std::unique_ptr<SakujoSyoriRun> makeRun()
    {
        return std::make_unique<SakujoSyoriRun>(SakujoSyoriRun::Collaborators{
            warehouse,
            u"："_qs,
            log,
            panel,
            [this] {
                // Recorded so the test can prove the save point runs before any board is read and
                // before the rebuild.
                events.append(u"save"_qs);
                // What the save point writes is what the run reads.
                BoardLogFile saved = readBoard(warehouse + u"/B1"_qs);
                // The run must read the boards after this save: B1's record 1, marked DEL here, is
                // expected to be gone afterwards.
                saved.body()[0].setLock(u"DEL"_qs);
                EXPECT_TRUE(saved.write(warehouse + u"/B1"_qs));
            },
            [this] {
                events.append(u"rebuild"_qs);
                // The rebuild runs while the sheet is still shown; the panel is hidden only after
                // it.
                EXPECT_TRUE(panel.visible);
            },
            [] { return QDateTime(QDate(2004, 8, 1), QTime(0, 0), japanTime()); },
        });
    }

    TempDir dir;
    QString warehouse;
    FakeSystemLog log;
    FakeSakujoSyoriPanel panel;
    QStringList events;
};

TEST_F(SakujoSyoriRunTest, SavesFirstRunsOverEveryBoardThenRebuildsAndCloses)
{
    // Records given with "0" and false are the read ones. B1 loses record 1, marked DEL by the
    // save hook, and record 2, which is read. B2 loses its only record, and B3 keeps its record.
    board(u"B1"_qs, {{u"1"_qs}, {u"2"_qs, u"0"_qs, false}, {u"3"_qs}});
    board(u"B2"_qs, {{u"1"_qs, u"0"_qs, false}});
    board(u"B3"_qs, {{u"1"_qs}});
    log.setDetailEnabled(true);
    auto run = makeRun();

    run->orderFrontSakujoSyoriPanel();
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(run->isPanelOpen());
    QSignalSpy ended(run.get(), &SakujoSyoriRun::runEnded);
    ASSERT_TRUE(run->sakujoSyoriStart());
    EXPECT_TRUE(run->isRunning());
    EXPECT_FALSE(panel.buttonsEnabled);
    // A second start while running is refused and must not disturb the run under way.
    EXPECT_FALSE(run->sakujoSyoriStart()) << "one run at a time";
    // Asking to exit during a run does not close the sheet; it closes only once the run ends.
    run->sakujoSyoriExit();
    EXPECT_TRUE(panel.visible) << "the sheet stays while the run works";
    // wait spins the event loop, which lets the run do its work and emit runEnded.
    ASSERT_TRUE(ended.wait(10000));

    EXPECT_EQ(events, (QStringList{u"save"_qs, u"rebuild"_qs}));
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(run->isRunning());
    EXPECT_EQ(panel.statusTexts, (QStringList{u"B1"_qs, u"B2"_qs, u"B3"_qs}));
    // Progress only grows and finishes at 100.
    EXPECT_TRUE(std::is_sorted(panel.progress.begin(), panel.progress.end()));
    EXPECT_EQ(panel.progress.last(), 100);
    EXPECT_EQ(log.lines(),
              (QStringList{u"Delete Message : B1"_qs, u"Delete Message : B2"_qs, u"Delete Message : B3"_qs}));

    // B1 lost the record the save point marked and the read one; B2 its read one.
    EXPECT_EQ(numbersOf(readBoard(warehouse + u"/B1"_qs).body()), QStringList{u"3"_qs});
    // With only record 3 left, B1's header count is expected to be 1.
    EXPECT_EQ(readBoard(warehouse + u"/B1"_qs).header().midokuSu(), u"1"_qs);
    EXPECT_TRUE(readBoard(warehouse + u"/B2"_qs).body().isEmpty());
    EXPECT_EQ(numbersOf(readBoard(warehouse + u"/B3"_qs).body()), QStringList{u"1"_qs});
    // runEnded carries the counts as its first argument. B1 and B2 were rewritten, giving 2
    // written, and B3 gives 1 unchanged. Removed records are 2 from B1 plus 1 from B2, giving 3.
    const ExpiryDeletion::RunCounts counts = ended.first().first().value<ExpiryDeletion::RunCounts>();
    EXPECT_EQ(counts.written, 2);
    EXPECT_EQ(counts.unchanged, 1);
    EXPECT_EQ(counts.removedRecords, 3);
}

TEST_F(SakujoSyoriRunTest, ExitClosesWithoutDoingAnything)
{
    const QString path = board(u"B1"_qs, {{u"1"_qs, u"0"_qs, false}});
    // The bytes are kept so the test can show an exit before any start leaves the board untouched.
    const QByteArray before = readFile(path);
    auto run = makeRun();
    run->orderFrontSakujoSyoriPanel();
    run->sakujoSyoriExit();
    EXPECT_FALSE(panel.visible);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(readFile(path), before);
}

class FolderEmptyingTest : public ::testing::Test
{
protected:
    TempDir dir;
    FakeAlertPanel alerts;
    FakeTrash trash;
    FakeSystemLog log;
    FolderEmptying emptying{alerts, trash, log};
};

TEST_F(FolderEmptyingTest, AsksWithTheCountThenMovesEveryEntryToTheTrash)
{
    const QString post = dir.makeDir(u"Post"_qs);
    for (const char* name : {"message1", "message2", ".hidden"})
        dir.writeFile(u"Post/"_qs + QLatin1StringView(name), "x");

    // Declined: nothing moves.
    alerts.queueAnswer(AlertAnswer::Alternate);
    // The Alternate answer declines, so nothing is moved and 0 is returned.
    EXPECT_EQ(emptying.emptyFolder(FolderEmptying::Folder::Post, post), 0);
    ASSERT_EQ(alerts.alerts().size(), 1);
    // The question states how many entries would go, here 3, counting the dot file.
    EXPECT_TRUE(alerts.alerts().first().message.contains(u'3'))
        << alerts.alerts().first().message.toStdString();
    // Two buttons mean the user is offered a choice.
    EXPECT_EQ(alerts.alerts().first().buttons.size(), 2);
    EXPECT_TRUE(trash.paths().isEmpty());
    EXPECT_EQ(FolderEmptying::entries(post).size(), 3);

    // Accepted: all three, the dot-name too.
    EXPECT_EQ(emptying.emptyFolder(FolderEmptying::Folder::Post, post), 3);
    // The expected order is by name, so the dot entry comes first.
    EXPECT_EQ(trash.paths(),
              (QStringList{post + u"/.hidden"_qs, post + u"/message1"_qs, post + u"/message2"_qs}));
    EXPECT_TRUE(FolderEmptying::entries(post).isEmpty());

    // An empty folder is only reported.
    alerts.clear();
    EXPECT_EQ(emptying.emptyFolder(FolderEmptying::Folder::Post, post), 0);
    ASSERT_EQ(alerts.alerts().size(), 1);
    // An empty folder gets a single-button notice instead of a question.
    EXPECT_EQ(alerts.alerts().first().buttons.size(), 1);
}

TEST_F(FolderEmptyingTest, EntriesTheTrashRefusesStayAndAreReported)
{
    const QString sent = dir.makeDir(u"SentMessages"_qs);
    dir.writeFile(u"SentMessages/m1"_qs, "x");
    trash.setRefuse(true);
    // Nothing went to the trash, so 0 is returned. The question and a failure report make two
    // alerts, and the failure is also logged once.
    EXPECT_EQ(emptying.emptyFolder(FolderEmptying::Folder::SentMessages, sent), 0);
    EXPECT_EQ(alerts.alerts().size(), 2);
    EXPECT_TRUE(QFile::exists(sent + u"/m1"_qs));
    EXPECT_EQ(log.lines().size(), 1);
}

} // namespace
