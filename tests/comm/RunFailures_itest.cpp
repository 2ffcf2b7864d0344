// What ends a run early, against the simulated service with the real client: a wrong
// password, an answer without a session, a page cut off, a server nobody answers at, a stop
// by the user. Each says which step and board and why, and leaves the panel ready again.

#include "QueuedFiles.h"
#include "SimulatedRun.h"
#include "comm/TransferFailure.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class RunFailures : public SimulatedRun
{
protected:
    QString postURL(const QString& board) const
    {
        return u"http://" + config().boardHostA() + u"/nbbin/nb_wrent_do?bid=" + board + u"&wr_type=M";
    }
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
};

} // namespace

TEST_F(RunFailures, AWrongPasswordStopsTheRunBeforePostingAndTheRightOneGoesOn)
{
    writePatrol({RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
    const QString queued =
        writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s, postURL(u"open1"_s), u"こんにちは"_s);
    f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"neko pass 2"_s);

    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), false);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s}));
    EXPECT_EQ(storedPosts(), 0);
    EXPECT_TRUE(QFile::exists(queued));
    EXPECT_EQ(sim.adminGet(u"/state"_s).value(u"liveSessions"_s).toInt(), 0);
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    EXPECT_EQ(f.m_alerts.alerts().at(0).title, RunFixture::text(u"LoginRefusedTitle"));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"LoginRefusedMessage").arg(u"TAV00001"_s));
    EXPECT_EQ(f.m_log.lines().constLast(), u"Login refused: wrong ID or password"_s);
    // "Enter Again" (the default): the sheet, the ID kept.
    ASSERT_TRUE(f.m_panel.sheetVisible);
    EXPECT_EQ(f.m_panel.sheetValues, QStringList({u"TAV00001"_s, QString()}));

    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinSetNiftyIDPasswordForTemp(u"TAV00001"_s, u"neko pass 1"_s);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(ended.constLast().at(0).toBool());
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"login"_s, u"nb_wrent_do?bid=open1&wr_type=M"_s,
                                           u"limit0/1"_s, u"logout.go"_s}));
    EXPECT_EQ(storedPosts(), 1);
    EXPECT_FALSE(QFile::exists(queued));
    EXPECT_EQ(f.m_alerts.alerts().size(), 1);
}

TEST_F(RunFailures, ALoginAnswerWithoutASessionIsNoLogin)
{
    // An HTTP error page: curl, without "-f", still reports success.
    writePatrol({});
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"login"_s}, {u"mode"_s, u"fail"_s}, {u"times"_s, 1}});
    f.m_alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s}));
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"LoginRefusedTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"LoginNoSessionMessage").arg(u"TAV00001"_s));
    EXPECT_FALSE(f.m_panel.visible) << "Cancel leaves the panel closed";
    EXPECT_FALSE(f.m_account.isLoggedIn());
}

TEST_F(RunFailures, FailuresNameTheStepTheBoardAndTheReasonAndThePanelComesBackIdle)
{
    const QString unreachable = u"http://127.0.0.1:1/nbbin/nb_wrent/"_s;
    const struct
    {
        const char* what;
        PatrolEntry board;
        QJsonObject behaviour;
        int status;
    } cases[] = {
        {"a page cut off",
         RunFixture::board(openBase(), u"open1"_s),
         {{u"target"_s, u"board:open1"_s}, {u"mode"_s, u"abort"_s}, {u"times"_s, 1}},
         18},
        {"a server nobody answers at", RunFixture::board(unreachable, u"far1"_s), {}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writePatrol({c.board});
        if (!c.behaviour.isEmpty())
            sim.adminPost(u"/behaviour"_s, c.behaviour);
        f.m_alerts.clear();
        EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
        ASSERT_EQ(f.m_alerts.alerts().size(), 1);
        EXPECT_EQ(f.m_alerts.alerts().at(0).title, RunFixture::text(u"TsushinFailedAlertTitle"));
        EXPECT_EQ(f.m_alerts.alerts().at(0).message,
                  RunFixture::text(u"TsushinFailedMessage")
                      .arg(RunFixture::text(u"TsushinStepBoardPage").arg(c.board.bbsID, u"1"_s),
                           TransferFailure::curlReason(c.status)));
        EXPECT_TRUE(f.m_panel.visible);
        expectIdlePanel();
    }

    // The stop button during a slow page.
    writePatrol({RunFixture::board(openBase(), u"slow1"_s)});
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:slow1"_s}, {u"mode"_s, u"slow"_s}, {u"rate"_s, 8}});
    f.m_alerts.clear();
    f.m_panel.visible = false;
    f.m_run.orderFrontTsuushinPanel();
    f.m_panel.selectSettingsName(u"sim"_s);
    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinJushin();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.m_run.isTransferRunning() && f.m_panel.statusTexts.constLast().endsWith(u"slow1"_s); },
        20000));
    f.m_run.tsuushinStopAccess();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"StopTsushinAlertTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"TsushinStoppedMessage")
                  .arg(RunFixture::text(u"TsushinStepBoardPage").arg(u"slow1"_s, u"1"_s)));
    expectIdlePanel();

    // No service at all: the login says so. curl keeps its config (the service's hosts lead to
    // the simulator's port on loopback), where nobody listens any more.
    const QString curlHome = f.m_parent.makeDir(u"curl"_s);
    ASSERT_TRUE(QFile::copy(sim.curlHome() + u"/.curlrc"_s, curlHome + u"/.curlrc"_s));
    qputenv("CURL_HOME", curlHome.toLocal8Bit());
    sim.stop();
    f.m_alerts.clear();
    f.m_panel.visible = false;
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"ErrorTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"LoginFailMessage").arg(TransferFailure::curlReason(7)));
    expectIdlePanel();
}
