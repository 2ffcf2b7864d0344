// The timed patrol's turns, headless: the timer turned by hand, the communication and log
// cutting runs over fake transfers, the desktop's alert panel a fake that must stay silent.

#include "app/FakeLogCutPanel.h"
#include "app/logcut/LogCutRun.h"
#include "app/unattended/IntervalTimer.h"
#include "app/unattended/TimedPatrol.h"
#include "app/unattended/UnattendedAlerts.h"
#include "comm/FakeCommunicationPanel.h"
#include "comm/FakeTransfers.h"
#include "comm/MyURLEncoder.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferFailure.h"
#include "comm/TransferGate.h"
#include "comm/WarehouseHeaderSource.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeKeychain.h"
#include "platform/FakeSystemLog.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavrel::test {
namespace {

// The timer is turned by hand. It records its interval and counts its starts, so a test can tell a
// restart from no change.
class FakeIntervalTimer : public IntervalTimer
{
public:
    void start(std::chrono::milliseconds interval) override
    {
        m_interval = interval;
        m_active = true;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    std::chrono::milliseconds interval() const override { return m_interval; }
    // fire calls timedOut at once, so a turn begins inside the call and the test decides when
    // turns come.
    void fire() { timedOut(); }

    // Starts are counted over the fixture's whole life; stop does not reset the count.
    int starts = 0;

private:
    std::chrono::milliseconds m_interval{0};
    bool m_active = false;
};

class TimedPatrolTest : public ::testing::Test
{
protected:
    // The last collaborator makes a minute 1ms long. Traced through the scheduling cases: 30
    // minutes gives 30ms, 0 is raised to 1ms, and 100000 is cut to 1440ms, a day. The otherWork
    // lambda reports busy work; an empty string means none.
    TimedPatrolTest()
        : folder(DataFolder::create(parent.path()).value_or(QString()))
        , preferences(parent.filePath(u"preferences.plist"_s))
        , account(keychain)
        , headers(folder)
        , run(CommunicationRun::Collaborators{folder, account, configuration, preferences, alerts, log, panel,
                                              headers, transfers, gate, encoder})
        , logCut(LogCutRun::Collaborators{folder,
                                          preferences,
                                          configuration,
                                          alerts,
                                          log,
                                          sheet,
                                          binaryDir() + u"/tavrelsplit"_s,
                                          {},
                                          {}})
        , timed(TimedPatrol::Collaborators{preferences, run, logCut, alerts, log, timer,
                                           [this] { return otherWork; }, 1ms})
    {
        // The run calls the log cutter for the temporary log and for uncut pages. The second hook
        // gets the run's done callback, so a run ends only after its log cutting, which the
        // sheet's shown and closed counts show.
        run.setStepHooks(
            {[this] { logCut.cutTempLog(); },
             [this](std::function<void()> done) { return logCut.cutUncutPages(std::move(done)); }});
        // An ID and password are set up front, so turns are not skipped for lack of them unless a
        // test clears them.
        account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"neko-pass1"_s);
        // "daily" serves manual runs and "weekly" the timed ones; both hold empty settings.
        CommunicationSettingsFolder(folder.accessPath()).write(u"daily"_s, CommunicationSettings());
        CommunicationSettingsFolder(folder.accessPath()).write(u"weekly"_s, CommunicationSettings());
    }

    // The defaults are the "weekly" settings every 30 minutes in mode 1, which the mode cases map
    // to Junkai.
    void switchOn(const QString& name = u"weekly"_s, int minutes = 30, int mode = 1)
    {
        preferences.set(Pref::IsTimedJunkai, true);
        preferences.set(Pref::TimedJunkaiSetteiName, name);
        preferences.set(Pref::TimedJunkaiInterval, minutes);
        preferences.set(Pref::TimedJunkaiMode, mode);
        timed.applyPreferences();
    }
    // One turn and, when it started a run, that run's end with its log cutting.
    void turn()
    {
        QSignalSpy finished(&timed, &TimedPatrol::runFinished);
        timer.fire();
        // The spy exists before fire, so a runFinished sent during fire is still counted. A
        // skipped turn leaves isRunning false, and nothing waits.
        if (timed.isRunning()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }

    TempDir parent;
    DataFolder folder;
    Preferences preferences;
    ServiceConfiguration configuration;
    FakeAlertPanel desktop;
    // The timed patrol's alerts go through this wrapper over the desktop panel. It is declared
    // after desktop so that panel exists first.
    UnattendedAlerts alerts{desktop};
    FakeSystemLog log;
    FakeCommunicationPanel panel;
    FakeKeychain keychain;
    ServiceAccount account;
    WarehouseHeaderSource headers;
    TransferGate gate;
    MyURLEncoder encoder;
    FakeTransferFactory transfers;
    CommunicationRun run;
    FakeLogCutPanel sheet;
    LogCutRun logCut;
    FakeIntervalTimer timer;
    // While this holds text, turns wait, and the text goes into the log line.
    QString otherWork;
    TimedPatrol timed;
};

TEST_F(TimedPatrolTest, ThePreferencesScheduleTheTurns)
{
    const struct
    {
        const char* name;
        bool on;
        QString settings;
        int minutes;
        bool scheduled;
        std::chrono::milliseconds interval;
    } cases[] = {
        {"off by default", false, u"weekly"_s, 30, false, 0ms},
        {"on without settings", true, QString(), 30, false, 0ms},
        {"on", true, u"weekly"_s, 30, true, 30ms},
        {"less than a minute", true, u"weekly"_s, 0, true, 1ms},
        {"more than a day", true, u"weekly"_s, 100000, true, 1440ms},
        {"switched off", false, u"weekly"_s, 30, false, 0ms},
    };
    // The cases share one fixture and run in order, so "switched off" follows a scheduled state.
    EXPECT_FALSE(preferences.get(Pref::IsTimedJunkai));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.set(Pref::IsTimedJunkai, c.on);
        preferences.set(Pref::TimedJunkaiSetteiName, c.settings);
        preferences.set(Pref::TimedJunkaiInterval, c.minutes);
        timed.applyPreferences();
        EXPECT_EQ(timed.isScheduled(), c.scheduled);
        if (c.scheduled) {
            // The interval is checked only when a turn is scheduled; an unscheduled timer keeps
            // its last interval.
            EXPECT_EQ(timer.interval(), c.interval);
        }
    }
    // Taking the same values again leaves the running turn alone.
    switchOn();
    // Applying unchanged preferences must not call start again, or each apply would push the next
    // turn back.
    const int starts = timer.starts;
    timed.applyPreferences();
    EXPECT_EQ(timer.starts, starts);
}

TEST_F(TimedPatrolTest, ATurnRunsTheChosenSettingsInTheChosenModeWithoutSheetOrFocus)
{
    const struct
    {
        int stored;
        RunMode mode;
    } cases[] = {{1, RunMode::Junkai}, {2, RunMode::Jushin}, {3, RunMode::Soushin}, {7, RunMode::Junkai}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        switchOn(u"weekly"_s, 30, c.stored);
        QSignalSpy started(&timed, &TimedPatrol::runStarted);
        QSignalSpy finished(&timed, &TimedPatrol::runFinished);
        turn();
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(run.runMode(), c.mode);
        EXPECT_EQ(panel.selected, u"weekly"_s);
        // A timed run neither brings the panel to the front nor opens a sheet.
        EXPECT_EQ(panel.broughtToFront, 0);
        EXPECT_FALSE(panel.sheetVisible);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_TRUE(finished.first().at(0).toBool());
        // The last request is the logout, so each run went to its end.
        EXPECT_TRUE(transfers.urls().constLast().endsWith(u"/forum/logout.go"_s));
        EXPECT_EQ(sheet.closed, sheet.shown) << "the log cutting followed";
        // After each run the wrapper no longer diverts, so alerts are modal again.
        EXPECT_FALSE(alerts.isDiverting());
    }
    EXPECT_TRUE(desktop.alerts().isEmpty());
    EXPECT_TRUE(log.lines().contains(u"Timed patrol : weekly"_s));
}

TEST_F(TimedPatrolTest, ATurnWaitsWhileTheDataFolderIsBusy)
{
    switchOn();
    // A manual run whose login never ends.
    transfers.setResponder([](const TransferRequest&) { return std::optional<int>(); });
    const struct
    {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    } cases[] = {
        {"a patrol", [this] { run.startUnattended(u"daily"_s, RunMode::Junkai); },
         [this] { run.tsuushinStopAccess(); }},
        {"the board list download", [this] { gate.tryAcquire(); }, [this] { gate.release(); }},
        {"other work", [this] { otherWork = u"an edited message"_s; }, [this] { otherWork.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.begin();
        // Counting requests before fire shows that the waiting turn sends none.
        const qsizetype requests = transfers.requests().size();
        QSignalSpy skipped(&timed, &TimedPatrol::turnSkipped);
        QSignalSpy started(&timed, &TimedPatrol::runStarted);
        timer.fire();
        EXPECT_EQ(skipped.size(), 1);
        EXPECT_TRUE(started.isEmpty());
        EXPECT_EQ(transfers.requests().size(), requests);
        EXPECT_TRUE(timed.isScheduled()) << "the next turn comes";
        c.end();
        // Each case waits up to 200 × 10ms = 2s for the stopped run or the released gate to
        // settle, so the next case starts idle.
        for (int i = 0; i < 200 && (run.isRunActive() || gate.isBusy()); ++i)
            QTest::qWait(10);
    }
    EXPECT_TRUE(log.lines().contains(u"Timed patrol waits: an edited message"_s));
}

TEST_F(TimedPatrolTest, WithoutServiceIDOrSettingsATurnIsSkippedAndSaysSo)
{
    const struct
    {
        const char* name;
        QString settings;
        bool withID;
        QString status;
    } cases[] = {
        {"no service ID", u"weekly"_s, false, uiText(u"TimedJunkaiNoServiceID")},
        {"settings gone", u"gone"_s, true, uiText(u"TimedJunkaiNoSettings").arg(u"gone"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case clears the ID. The second keeps it but names settings that are not in the
        // folder.
        account.setNiftyIDAndPasswordForTemp(c.withID ? u"TAV00001"_s : QString(), u"pw"_s);
        switchOn(c.settings);
        // The panel is hidden first, so its being visible afterwards shows the skipped turn
        // brought it up.
        panel.visible = false;
        QSignalSpy skipped(&timed, &TimedPatrol::turnSkipped);
        timer.fire();
        EXPECT_EQ(skipped.size(), 1);
        EXPECT_EQ(panel.statusTexts.constLast(), c.status);
        EXPECT_TRUE(panel.visible);
        EXPECT_FALSE(panel.sheetVisible);
        EXPECT_TRUE(log.lines().contains(c.status));
        EXPECT_FALSE(alerts.isDiverting());
    }
    EXPECT_TRUE(transfers.requests().isEmpty());
    EXPECT_TRUE(desktop.alerts().isEmpty());
}

TEST_F(TimedPatrolTest, FailuresGoToTheStatusLineAndTheLogNotToAModalAlert)
{
    PatrolEntry board;
    board.bbsID = u"bd1"_s;
    board.jushinURL = u"http://"_s + configuration.boardHostA() + u"/nbbin/nb_wrent/"_s;
    board.urlFormat = PatrolEntry::makeUrlFormat(board.jushinURL, board.bbsID);
    CommunicationSettings settings;
    settings.junkaiArray = {board};
    CommunicationSettingsFolder(folder.accessPath()).write(u"weekly"_s, settings);
    // The page request fails.
    transfers.setResponder([](const TransferRequest& request) {
        // Page requests get result 22 and all others 0, so login and logout succeed and only the
        // board fails.
        return std::optional<int>(request.url().contains(u"wr_page"_s) ? 22 : 0);
    });
    switchOn();
    QSignalSpy finished(&timed, &TimedPatrol::runFinished);
    turn();
    ASSERT_EQ(finished.size(), 1);
    // The turn ends with false because one board failed.
    EXPECT_FALSE(finished.first().at(0).toBool());
    // The failed board is that board's failure: the run went on to its end, and its summary
    // stays in the status line; the system log names the board and curl's reason.
    EXPECT_TRUE(desktop.alerts().isEmpty());
    const RunReport& report = run.report();
    ASSERT_EQ(report.failures().size(), 1);
    EXPECT_EQ(report.failures().at(0).reason, TransferFailure::curlReason(22));
    EXPECT_EQ(panel.statusTexts.constLast(), report.summary());
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(log.lines().contains(RunReport::failureLine(report.failures().at(0))));
    EXPECT_TRUE(log.lines().contains(report.summary()));
    // After the timed run, alerts are modal again.
    alerts.runAlert({u"t"_s, u"m"_s, {}});
    EXPECT_EQ(desktop.alerts().size(), 1);
}

TEST_F(TimedPatrolTest, ARefusedLoginIsNotTriedAgainUntilTheIDOrPasswordChanges)
{
    transfers.setResponder([](const TransferRequest& request) {
        // The login answer is a page with a password field, which the run takes as a refused
        // login.
        if (request.url().endsWith(u"/forum/login"_s)) {
            QFile page(request.outputPath());
            if (page.open(QIODevice::WriteOnly))
                page.write("<form><input type=\"password\" name=\"attest_pass\"></form>");
        }
        return std::optional<int>(0);
    });
    switchOn();
    turn();
    // The one request is the login; the run stops there.
    EXPECT_EQ(transfers.requests().size(), 1);
    // Nobody is there to answer the ID sheet, and the stored password stays as it was.
    EXPECT_FALSE(panel.sheetVisible);
    EXPECT_FALSE(account.niftyPassword().isEmpty());
    const QString refused =
        uiText(u"TimedJunkaiProblem")
            .arg(uiText(u"LoginRefusedTitle"), uiText(u"LoginRefusedMessage").arg(account.niftyID()));
    EXPECT_EQ(panel.statusTexts.constLast(), refused);

    // With the same ID and password, the next turn is skipped without a request and keeps the
    // refusal text.
    QSignalSpy skipped(&timed, &TimedPatrol::turnSkipped);
    turn();
    EXPECT_EQ(skipped.size(), 1);
    EXPECT_EQ(transfers.requests().size(), 1);
    EXPECT_EQ(panel.statusTexts.constLast(), refused);

    // A new password lifts the block, so the next turn tries the login again and the count becomes
    // 2.
    account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"new password"_s);
    turn();
    EXPECT_EQ(transfers.requests().size(), 2);
    EXPECT_TRUE(desktop.alerts().isEmpty());
}

} // namespace
} // namespace tavrel::test
