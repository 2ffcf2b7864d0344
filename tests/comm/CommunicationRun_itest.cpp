/*
 * Integration tests of CommunicationRun against the simulated service, driven through
 * SimulatedRun. Each test writes a patrol list or settings and runs a command through the fixture.
 * It then reads the simulator's request log, the files left in Tmp and the alerts. The simulator
 * is steered by admin posts that clear its request log or set a behaviour, such as abort or slow,
 * for one target.
 */
#include "QueuedFiles.h"
#include "SimulatedRun.h"
#include "comm/ForumTopStep.h"
#include "comm/RunReport.h"
#include "comm/TransferFailure.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Sorted names of the plain files in Tmp, so comparisons do not depend on directory order. Hidden
// files are left out because QDir::Hidden is not given.
QStringList tmpFiles(const RunFixture& f)
{
    QStringList names = QDir(f.m_dataFolder.tmpPath()).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

TEST_F(SimulatedRun, LoginSendsTheEncodedIDAndPasswordAndLogoutTheCookies)
{
    // An empty patrol list leaves only the login and the logout in the request log.
    writePatrol({});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
    EXPECT_TRUE(f.m_account.isLoggedIn());
    const QList<QJsonObject> log = requests();
    ASSERT_EQ(log.size(), 2);
    const QJsonObject login = log.at(0);
    EXPECT_EQ(login.value(u"url"_s).toString(), u"https://" + config().memberHost() + u"/forum/login");
    EXPECT_EQ(login.value(u"member"_s).toString(), u"TAV00001"_s);
    EXPECT_TRUE(QFile(f.m_dataFolder.loginCookiesPath()).size() > 0);
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.path() + u"/nifty_Login.html"_s));
    const QJsonObject logout = log.at(1);
    EXPECT_EQ(logout.value(u"url"_s).toString(), u"http://" + config().memberHost() + u"/forum/logout.go");
    // The logout sends the login's cookies along with the member ID.
    EXPECT_TRUE(logout.value(u"cookies"_s).toBool());
    EXPECT_EQ(logout.value(u"member"_s).toString(), u"TAV00001"_s);
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.path() + u"/nifty_Logout.html"_s));
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());

    // The member's password holds spaces, so the session above proves they arrived intact. An
    // ID with "@" and "." reaches the service as typed too (no member has it: the service
    // refuses the login, and the user leaves it there).
    sim.adminPost(u"/requests/clear"_s);
    // From here the ID and password are temporary values that the service refuses.
    f.m_account.setNiftyIDAndPasswordForTemp(u"tav.user@example.jp"_s, u"two words"_s);
    // The Alternate answer is queued for the login-refused alert.
    f.m_alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"LoginRefusedTitle")}));
    // The first request of this run is the refused login. Its form fields show the ID unchanged
    // and a GET method type.
    const QJsonObject fields = requests().at(0).value(u"fields"_s).toObject();
    EXPECT_EQ(fields.value(u"attest_id"_s).toString(), u"tav.user@example.jp"_s);
    EXPECT_EQ(fields.value(u"method_type"_s).toString(), u"GET"_s);
}

TEST_F(SimulatedRun, ReceivesEveryBoardKindOverSeveralPagesByTheStopRules)
{
    // A log header of 25 for semi1 makes its fetch begin at number 26.
    f.writeBoardLog(u"semi1"_s, u"25"_s);
    writePatrol({
        RunFixture::board(openBase(), u"open1"_s),                 // all 45: pages 1-3
        RunFixture::board(semiBase(), u"semi1"_s),                 // from 26: pages 1-2
        RunFixture::board(oldBase(), u"old1"_s, u"NO"_s, u"50"_s), // limit 50: pages 1-3
        RunFixture::board(openBase(), u"prot1"_s, u"YES"_s, u"20"_s, u"mi kan"_s),
        RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s), // page 1 only
        RunFixture::board(openBase(), u"empty1"_s),                  // no numbers: page 1
    });
    // The cookie file as the login left it, read when the first page is about to be fetched.
    QByteArray loginCookies;
    // Captures the cookie file once, at the first receive status text, before any board page could
    // renew it.
    f.m_panel.onStatusText = [&](const QString& text) {
        if (loginCookies.isEmpty() && text.startsWith(RunFixture::text(u"StatusJushin")))
            loginCookies = readFile(f.m_dataFolder.loginCookiesPath());
    };
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), true);
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
    // prot1 with a limit of 20, limit0 and empty1 each stop after page 1; the logout comes last.
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"open1/1"_s, u"open1/2"_s, u"open1/3"_s, u"semi1/1"_s,
                                           u"semi1/2"_s, u"old1/1"_s, u"old1/2"_s, u"old1/3"_s, u"prot1/1"_s,
                                           u"limit0/1"_s, u"empty1/1"_s, u"logout.go"_s}));
    // There is one Tmp file per fetched page, named board.page.
    EXPECT_EQ(tmpFiles(f),
              QStringList({u"empty1.1"_s, u"limit0.1"_s, u"old1.1"_s, u"old1.2"_s, u"old1.3"_s, u"open1.1"_s,
                           u"open1.2"_s, u"open1.3"_s, u"prot1.1"_s, u"semi1.1"_s, u"semi1.2"_s}));
    for (const QJsonObject& request : requests()) {
        const QString url = request.value(u"url"_s).toString();
        SCOPED_TRACE(url.toStdString());
        if (url.contains(u"/semi1/"_s)) {
            // The https board gets the service ID as basic authentication and no cookies.
            EXPECT_TRUE(request.value(u"basicAuth"_s).toBool());
            EXPECT_FALSE(request.value(u"cookies"_s).toBool());
            EXPECT_EQ(request.value(u"member"_s).toString(), u"TAV00001"_s);
        } else if (url.contains(u"/old1/"_s)) {
            // The login's cookies reach the old-style board's host, and each answer renews them.
            EXPECT_TRUE(request.value(u"cookies"_s).toBool());
            EXPECT_EQ(request.value(u"member"_s).toString(), u"TAV00001"_s);
        } else if (url.contains(u"/prot1/"_s)) {
            const QJsonObject fields = request.value(u"fields"_s).toObject();
            // The protected board's request posts ktype and b_passwd, with the password taken from
            // the patrol entry.
            EXPECT_EQ(fields.value(u"ktype"_s).toString(), config().maru());
            EXPECT_EQ(fields.value(u"b_passwd"_s).toString(), u"mi kan"_s);
        }
    }
    // The protected board's page holds its messages, not the password form.
    EXPECT_TRUE(readFile(f.m_dataFolder.tmpPath() + u"/prot1.1"_s).contains("<!-- NO B -->"));
    // The old-style answers' cookies replaced the login's cookie file.
    EXPECT_TRUE(loginCookies.contains("Set-Cookie: NFSESSION="));
    const QByteArray cookies = readFile(f.m_dataFolder.loginCookiesPath());
    EXPECT_TRUE(cookies.contains("Set-Cookie: NFSESSION="));
    EXPECT_NE(cookies, loginCookies);
    // No next-cookies file remains after the run.
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.nextCookiesPath()));
}

TEST_F(SimulatedRun, FailedPageIsThatBoardsFailureAndTheRunGoesOnToTheLogout)
{
    writePatrol({RunFixture::board(openBase(), u"open1"_s), RunFixture::board(openBase(), u"limit0"_s)});
    // The simulator aborts every transfer of open1, so its first page fails.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:open1"_s}, {u"mode"_s, u"abort"_s}});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin), true);
    // open1 stops at its failed page 1, while limit0, with the default limit, goes on to page 2,
    // and the logout still follows.
    EXPECT_EQ(requestNames(),
              QStringList({u"login"_s, u"open1/1"_s, u"limit0/1"_s, u"limit0/2"_s, u"logout.go"_s}));
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
    // The logs are cut once even with a failed board, and the panel stays open after the failure
    // alert.
    EXPECT_EQ(f.m_cutTempLogCalls, 1);
    EXPECT_EQ(tmpFiles(f), QStringList({u"limit0.1"_s, u"limit0.2"_s}));
    EXPECT_TRUE(f.m_panel.visible);
}

TEST_F(SimulatedRun, ForumTopPagesDropABoardWithoutNewsAndKeepANewerOne)
{
    const QDateTime openLast = lastMessageMinute(u"open1"_s);
    const QDateTime limitLast = lastMessageMinute(u"limit0"_s);
    ASSERT_TRUE(openLast.isValid() && limitLast.isValid());
    // open1's log holds its listed date, so the top page shows no news and open1 is not fetched.
    // limit0's log date is a minute older, so it is fetched. prot1 has no log written and is
    // fetched too.
    f.writeBoardLog(u"open1"_s, u"45"_s, formatDateText(openLast));
    f.writeBoardLog(u"limit0"_s, u"29"_s, formatDateText(limitLast.addSecs(-60)));
    writePatrol(
        {RunFixture::board(openBase(), u"open1"_s), RunFixture::board(openBase(), u"limit0"_s),
         RunFixture::board(openBase(), u"prot1"_s, u"YES"_s, u"20"_s, u"mi kan"_s)},
        {RunFixture::forumTop(u"ftest"_s, u"http://" + config().memberHost() + u"/forum/ftest/top.go")});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), true);
    // The forum top comes right after the login and before any board page.
    EXPECT_EQ(requestNames(),
              QStringList({u"login"_s, u"top.go"_s, u"limit0/1"_s, u"prot1/1"_s, u"logout.go"_s}));
    // The date the forum top step recorded for open1 equals the one the top page lists.
    EXPECT_EQ(f.m_run.forumTopStep().boardLastDates().value(u"open1"_s), formatDateText(openLast));
    // Only the fetched forum top page is kept in its folder.
    EXPECT_EQ(QDir(f.m_dataFolder.forumTopPath()).entryList(QDir::Files), QStringList({u"ftest"_s}));
}

TEST_F(SimulatedRun, SlowBoardIsAbandonedWithTheTimeLimitWhileTheRunGoesOn)
{
    writePatrol({RunFixture::board(openBase(), u"slow1"_s),
                 RunFixture::board(openBase(), u"limit0"_s, u"NO"_s, u"0"_s)});
    // The slow behaviour on slow1 keeps its page from finishing within the run's time limit.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:slow1"_s}, {u"mode"_s, u"slow"_s}, {u"rate"_s, 8}});
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJushin, 200000), true);
    EXPECT_EQ(requestNames(), QStringList({u"login"_s, u"slow1/1"_s, u"limit0/1"_s, u"logout.go"_s}));
    // No longer silent: the time limit is named as the board's failure.
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
    // The failure names the board and page, with the reason for curl status 28, the status this
    // test takes as the time limit.
    const RunReport::Failure failure{RunFixture::text(u"TsushinStepBoardPage").arg(u"slow1"_s, u"1"_s),
                                     TransferFailure::curlReason(28)};
    EXPECT_EQ(f.m_run.report().failures(), QList<RunReport::Failure>{failure});
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/limit0.1"_s));
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.tmpPath() + u"/slow1.1"_s)) << "no half page is cut";
}

TEST_F(SimulatedRun, ProceduresRunInTmpAroundTheRunAndAFailedBeforeProcedureStopsItBeforeLogin)
{
    const QString tmp = f.m_dataFolder.tmpPath();
    // The before-procedure finds no logout page of this run yet, the after-procedure does.
    const QString before = writeScript(f.m_parent.filePath(u"before.sh"_s),
                                       "test -f ../nifty_Logout.html && echo late > before.txt\n"
                                       "echo ran >> before.txt");
    const QString after = writeScript(f.m_parent.filePath(u"after.sh"_s),
                                      "test -f ../nifty_Logout.html && echo ran > after.txt\nexit 3");
    // The failing script writes before.txt, so the case can see that it ran.
    const QString failing =
        writeScript(f.m_parent.filePath(u"failing.sh"_s), "echo ran > before.txt\nexit 1");
    const struct
    {
        const char* name;
        QString before;
        std::optional<bool> completed;
        QStringList requests;
        QStringList tmpFiles;
    } cases[] = {
        {"both run; the after-procedure's status is ignored",
         before,
         true,
         {u"login"_s, u"logout.go"_s},
         {u"after.txt"_s, u"before.txt"_s}},
        {"a failing before-procedure", failing, false, {}, {u"before.txt"_s}},
        {"a before-procedure that cannot start", f.m_parent.filePath(u"missing.sh"_s), false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the logout page before each case, so the before script cannot find the one from
        // the previous case.
        QFile::remove(f.m_dataFolder.path() + u"/nifty_Logout.html"_s);
        CommunicationSettings settings;
        settings.beforeProcedure = c.before;
        settings.afterProcedure = after;
        f.writeSettings(u"sim"_s, settings);
        sim.adminPost(u"/requests/clear"_s);
        f.m_alerts.clear();
        f.m_panel.visible = false;
        EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), c.completed);
        EXPECT_EQ(requestNames(), c.requests);
        EXPECT_EQ(tmpFiles(f), c.tmpFiles);
        if (!c.tmpFiles.isEmpty()) {
            // before.txt holding only ran shows the before script ran while no logout page existed
            // yet.
            EXPECT_EQ(readFile(tmp + u"/before.txt"_s), QByteArray("ran\n"));
        }
        // Every case sets completed, so the dereference is sound. Only a failed or missing before
        // procedure raises an alert.
        EXPECT_EQ(f.alertTitles(),
                  *c.completed ? QStringList()
                               : QStringList({RunFixture::text(u"RunBeforeDownloadErrorAlertTitle")}));
    }
}
