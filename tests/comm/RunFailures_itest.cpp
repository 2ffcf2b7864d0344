// What goes wrong in a run, against the simulated service with the real client: a wrong
// password, a login the service answers with an error, board pages answered with an error,
// cut off, refused for their password or on a server nobody answers at, a stop by the user.
// A login that fails ends the run and says why; a failed board is that board's failure, named
// with the reason while the run goes on to the other boards and the logout.

#include "QueuedFiles.h"
#include "SimulatedRun.h"
#include "comm/RunReport.h"
#include "comm/TransferFailure.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTest>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Helpers over SimulatedRun that read the simulator's admin interface, the panel, the run report
// and the Tmp folder after a run.
class RunFailures : public SimulatedRun
{
protected:
    // New-style post URL for a board on the configured board host.
    QString postURL(const QString& board) const
    {
        return u"http://" + config().boardHostA() + u"/nbbin/nb_wrent_do?bid=" + board + u"&wr_type=M";
    }
    // Number of posts the simulator has stored. A post that goes through raises it by one.
    int storedPosts() const { return int(sim.adminGet(u"/posts"_s).value(u"posts"_s).toArray().size()); }
    // The panel as it is when it opens.
    void expectIdlePanel() const
    {
        EXPECT_TRUE(f.m_panel.commandsEnabled);
        EXPECT_EQ(f.m_panel.statusTexts.constLast(), RunFixture::text(u"Status"));
        EXPECT_EQ(f.m_panel.progress.constLast(), 0);
        EXPECT_EQ(f.m_run.runState(), RunState::Idle);
        EXPECT_FALSE(f.m_gate.isBusy());
    }
    // The panel after a run with failures: open, ready for the next run, with the summary.
    void expectSummaryInThePanel() const
    {
        EXPECT_TRUE(f.m_panel.visible);
        EXPECT_TRUE(f.m_panel.commandsEnabled);
        EXPECT_EQ(f.m_panel.statusTexts.constLast(), f.m_run.report().summary());
        EXPECT_EQ(f.m_panel.progress.constLast(), 0);
        EXPECT_FALSE(f.m_gate.isBusy());
    }
    // Sorted, so the comparison does not depend on directory listing order.
    QStringList tmpFiles() const
    {
        QStringList names = QDir(f.m_dataFolder.tmpPath()).entryList(QDir::Files);
        names.sort();
        return names;
    }
    // Step label for a board page as the panel, the report and the alerts name it.
    static QString boardPage(const QString& board, int page)
    {
        return RunFixture::text(u"TsushinStepBoardPage").arg(board, QString::number(page));
    }
};

} // namespace

// The wrong password makes the login the only request: the queued post stays on disk, nothing is
// stored and no session is left open. Giving the right password restarts the run, which logs in,
// posts, fetches, logs out and removes the post file.
TEST_F(RunFailures, AWrongPasswordStopsTheRunBeforePostingAndTheRightOneGoesOn)
{
    writePatrol({RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
    const QString queued =
        writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s, postURL(u"open1"_s), u"こんにちは"_s);
    f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"neko pass 2"_s);

    // run() reports false for a run that ends at the login.
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), false);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s}));
    EXPECT_EQ(storedPosts(), 0);
    EXPECT_TRUE(QFile::exists(queued));
    // The refused login leaves no live session on the simulator.
    EXPECT_EQ(sim.adminGet(u"/state"_s).value(u"liveSessions"_s).toInt(), 0);
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    EXPECT_EQ(f.m_alerts.alerts().at(0).title, RunFixture::text(u"LoginRefusedTitle"));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"LoginRefusedMessage").arg(u"TAV00001"_s));
    EXPECT_EQ(f.m_log.lines().constLast(), u"Login refused: wrong ID or password"_s);
    // "Enter Again" (the default): the sheet, the ID kept.
    ASSERT_TRUE(f.m_panel.sheetVisible);
    EXPECT_EQ(f.m_panel.sheetValues, QStringList({u"TAV00001"_s, QString()}));

    // The spy is attached before the new password is given, because that call starts the run whose
    // runEnded the test waits for. A first argument of true means success.
    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinSetNiftyIDPasswordForTemp(u"TAV00001"_s, u"neko pass 1"_s);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(ended.constLast().at(0).toBool());
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"login"_s, u"nb_wrent_do?bid=open1&wr_type=M"_s,
                                           u"limit0/1"_s, u"logout.go"_s}));
    EXPECT_EQ(storedPosts(), 1);
    EXPECT_FALSE(QFile::exists(queued));
    // Still only the alert from the refused login, so the second run added none.
    EXPECT_EQ(f.m_alerts.alerts().size(), 1);
}

TEST_F(RunFailures, ALoginAnsweredWithAServerErrorIsNoRefusalAndOffersNothingToRemove)
{
    // Stored in the keyring: a refusal would offer to remove them.
    f.m_keychain.addGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName(),
                                    "TAV00001");
    f.m_keychain.addGenericPassword(ServiceAccount::passwordServiceName(),
                                    ServiceAccount::passwordAccountName(), "neko pass 1");
    f.m_account.readFromKeychain();
    writePatrol({});
    // The simulator fails only the next login ("times" 1), so the following run succeeds with the
    // same stored values.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"login"_s}, {u"mode"_s, u"fail"_s}, {u"times"_s, 1}});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s}));
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    const AlertRequest& alert = f.m_alerts.alerts().at(0);
    EXPECT_EQ(alert.title, RunFixture::text(u"ErrorTitle"));
    // The message carries the reason text for HTTP 500.
    EXPECT_EQ(alert.message, RunFixture::text(u"LoginFailMessage").arg(RunReport::httpReason(500)));
    EXPECT_EQ(alert.buttons, QStringList({RunFixture::text(u"OK")}));
    EXPECT_FALSE(f.m_panel.sheetVisible);
    EXPECT_FALSE(f.m_account.isLoggedIn());
    // Both keychain items and the account's password are untouched, because a server error is not
    // handled as a refusal.
    EXPECT_EQ(f.m_keychain.items().size(), 2);
    EXPECT_EQ(f.m_account.niftyPassword(), u"neko pass 1"_s);

    // The next run logs in with the same stored values.
    f.m_alerts.clear();
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
}

// One pass answers with 500 and one with 404. Each pass rewrites the patrol list and clears the
// simulator's request log and the alerts, so the checks see only that pass.
TEST_F(RunFailures, ABoardPageAnsweredWithAnErrorIsThatBoardsFailureAndNothingOfItIsCut)
{
    const struct
    {
        const char* mode;
        int status;
    } cases[] = {{"fail", 500}, {"notfound", 404}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        writePatrol({RunFixture::board(openBase(), u"open1"_s),
                     RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
        sim.adminPost(u"/requests/clear"_s);
        // Only the first request for open1 fails, and limit0 is answered normally.
        sim.adminPost(u"/behaviour"_s,
                      {{u"target"_s, u"board:open1"_s}, {u"mode"_s, QLatin1String(c.mode)}, {u"times"_s, 1}});
        f.m_alerts.clear();
        // Log cuts are counted per pass, since the counter carries over between passes.
        const int cutsBefore = f.m_cutTempLogCalls;
        EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
        EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"open1/1"_s, u"limit0/1"_s, u"logout.go"_s}));
        // The error page left Tmp: the log cutting never sees it.
        EXPECT_EQ(tmpFiles(), QStringList({u"limit0.1"_s}));
        // Log cutting ran once, for limit0's page only.
        EXPECT_EQ(f.m_cutTempLogCalls, cutsBefore + 1);
        const RunReport::Failure failure{boardPage(u"open1"_s, 1), RunReport::httpReason(c.status)};
        EXPECT_EQ(f.m_run.report().failures(), QList<RunReport::Failure>{failure});
        // limit0 is the one fetched board and brings 20 new messages, so the failed board adds to
        // neither count.
        EXPECT_EQ(f.m_run.report().boardsFetched(), 1);
        EXPECT_EQ(f.m_run.report().newMessages(), 20);
        ASSERT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
        // The same failure line goes into the alert and into the log.
        EXPECT_TRUE(f.m_alerts.alerts().at(0).message.contains(RunReport::failureLine(failure)));
        EXPECT_TRUE(f.m_log.lines().contains(RunReport::failureLine(failure)));
        expectSummaryInThePanel();
    }
}

TEST_F(RunFailures, APageCutOffEndsOnlyItsBoardTheNextIsFetchedAndTheRunLogsOut)
{
    writePatrol({RunFixture::board(openBase(), u"open1"_s),
                 RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
    // The simulator cuts off the first open1 page partway through.
    sim.adminPost(u"/behaviour"_s,
                  {{u"target"_s, u"board:open1"_s}, {u"mode"_s, u"abort"_s}, {u"times"_s, 1}});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"open1/1"_s, u"limit0/1"_s, u"logout.go"_s}));
    EXPECT_EQ(sim.adminGet(u"/state"_s).value(u"liveSessions"_s).toInt(), 0) << "logged out";
    EXPECT_EQ(tmpFiles(), QStringList({u"limit0.1"_s})) << "no half page is cut";
    // The reason is TransferFailure's text for the client's code 18.
    const RunReport::Failure failure{boardPage(u"open1"_s, 1), TransferFailure::curlReason(18)};
    EXPECT_EQ(f.m_run.report().failures(), QList<RunReport::Failure>{failure});
    EXPECT_EQ(f.m_cutTempLogCalls, 1);
    expectSummaryInThePanel();
}

TEST_F(RunFailures, RefusedBoardPasswordsAndServersNobodyAnswersAtAreNamedAndTheRunGoesOn)
{
    // prot1 is given a wrong board password, and far1 points at port 1 on loopback instead of the
    // simulator.
    writePatrol({RunFixture::board(openBase(), u"prot1"_s, u"YES"_s, u"20"_s, u"wrong"_s),
                 RunFixture::board(u"http://127.0.0.1:1/nbbin/nb_wrent/"_s, u"far1"_s),
                 RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
    // The server elsewhere is only that board's trouble.
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"prot1/1"_s, u"limit0/1"_s, u"logout.go"_s}));
    EXPECT_EQ(tmpFiles(), QStringList({u"limit0.1"_s})) << "the password form is not cut";
    EXPECT_EQ(f.m_run.report().failures(),
              QList<RunReport::Failure>(
                  {{boardPage(u"prot1"_s, 1), RunFixture::text(u"RunReasonBoardPasswordRefused")},
                   {boardPage(u"far1"_s, 1), TransferFailure::curlReason(7)}}));
    // Failed boards still count as a finished run, not a stopped one.
    EXPECT_EQ(f.m_run.report().ending(), RunReport::Ending::Finished);
    expectSummaryInThePanel();
}

TEST_F(RunFailures, StopDuringASlowPageEndsTheTransferWithinASecondAndThePanelSaysSo)
{
    writePatrol({RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s),
                 RunFixture::board(openBase(), u"slow1"_s)});
    // Slow mode keeps slow1's page arriving, so the transfer is still running when the stop comes.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:slow1"_s}, {u"mode"_s, u"slow"_s}, {u"rate"_s, 8}});
    f.m_run.orderFrontTsuushinPanel();
    f.m_panel.selectSettingsName(u"sim"_s);
    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinJushin();
    // Waits until a transfer is running and the status names slow1, then lets part of the page
    // arrive before stopping.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.m_run.isTransferRunning() && f.m_panel.statusTexts.constLast().endsWith(u"slow1"_s); },
        20000));
    // Some of the page has come.
    QTest::qWait(1500);
    // Time from the stop call to runEnded must stay under one second.
    QElapsedTimer clock;
    clock.start();
    f.m_run.tsuushinStopAccess();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(ended.constLast().at(0).toBool());
    EXPECT_FALSE(f.m_run.isTransferRunning());
    // Not a silent close: the panel stays and says the run was stopped, the alert which step.
    EXPECT_TRUE(f.m_panel.visible);
    EXPECT_EQ(f.m_run.report().ending(), RunReport::Ending::Stopped);
    EXPECT_EQ(f.m_panel.statusTexts.constLast(), f.m_run.report().summary());
    EXPECT_EQ(f.m_run.report().boardsFetched(), 1);
    // The only alert is the stop alert, and it names the step that was running.
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"StopTsushinAlertTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"TsushinStoppedMessage").arg(boardPage(u"slow1"_s, 1)));
    EXPECT_TRUE(f.m_panel.commandsEnabled);
    EXPECT_EQ(f.m_run.runState(), RunState::Idle);
    EXPECT_FALSE(f.m_gate.isBusy());
    // The last request is the interrupted page, so no logout follows a stop.
    EXPECT_EQ(requestNames().constLast(), u"slow1/1"_s) << "a stop sends nothing further";
}

TEST_F(RunFailures, NoServiceAtAllTheLoginSaysSoAndThePanelComesBackIdle)
{
    // curl keeps its config (the service's hosts lead to the simulator's port on loopback),
    // where nobody listens any more.
    writePatrol({RunFixture::board(openBase(), u"open1"_s)});
    // The simulator's curl config is copied into a fresh CURL_HOME, so the client still sends the
    // service hosts to the loopback port. Then the simulator is stopped, leaving the login nothing
    // to connect to.
    const QString curlHome = f.m_parent.makeDir(u"curl"_s);
    ASSERT_TRUE(QFile::copy(sim.curlHome() + u"/.curlrc"_s, curlHome + u"/.curlrc"_s));
    qputenv("CURL_HOME", curlHome.toLocal8Bit());
    sim.stop();
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"ErrorTitle")}));
    // The login failure message carries TransferFailure's text for code 7, and the panel returns
    // to its opening state instead of showing a summary.
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"LoginFailMessage").arg(TransferFailure::curlReason(7)));
    expectIdlePanel();
}
