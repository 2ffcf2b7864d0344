/*
 * Unit tests of CommunicationRun with a FakeTransferFactory in place of the transfer client, and a
 * RunFixture holding the data folder, account, panel, alerts, log and gate. Each test writes the
 * settings file daily and sets a responder that decides, per request, what is written to its
 * output path and which exit status comes back. A nullopt status keeps the transfer running until
 * it is stopped. Each test then runs a command and checks the request order, the files left in
 * Tmp, the run report and the alerts.
 */
#include "FakeTransfers.h"
#include "QueuedFiles.h"
#include "RunFixture.h"
#include "comm/ForumTopPage.h"
#include "comm/ReceiveStep.h"
#include "comm/RunReport.h"
#include "comm/TransferFailure.h"
#include "store/UncutPages.h"
#include "support/QtPrinters.h"
#include "text/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Base URLs of an open board host and an old-style board host; board IDs are appended to them.
const QString kOpenBase = u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s;
const QString kOldBase = u"http://mes-e.example.com/mes/cf_wrent/"_s;

// A board page holding these message numbers.
QByteArray boardPage(int first, int last)
{
    // Numbers run from last down to first, newest first. A first number above the last gives a
    // page with no markers.
    QByteArray page = "<html><body>\n";
    for (int n = last; n >= first; --n)
        page += "<!-- BEGIN --><!-- NO B -->" + QByteArray::number(n) + "<!-- NO E --><!-- END -->\n";
    return page + "</body></html>\n";
}

// ASSERT inside a void helper only returns from the helper, so a failed open skips the write and
// fails the test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "board/page" for board page requests, the last path piece for others.
QStringList requestNames(const QStringList& urls)
{
    QStringList names;
    for (const QString& url : urls) {
        // A page URL holds /wr_page=N/ after the board ID. So the piece three from the end is the
        // board, and the page is the digits after the nine characters of /wr_page=. For example,
        // .../nb_wrent/bd1/wr_page=2/wr_type=M gives bd1/2. Other URLs drop any query.
        const qsizetype page = url.indexOf(u"/wr_page=");
        names.append(page < 0 ? url.section(u'/', -1).section(u'?', 0, 0)
                              : url.section(u'/', -3, -3) + u'/' + url.mid(page + 9).section(u'/', 0, 0));
    }
    return names;
}

class CommunicationRunTest : public ::testing::Test
{
protected:
    // f takes the transfer factory, so transfers must be declared before f, as it is.
    CommunicationRunTest()
        : f(transfers)
    {}

    // Writes the daily settings with these boards and forum tops, and with everything else left at
    // its default.
    void writePatrol(const QList<PatrolEntry>& boards, const QList<ForumTopEntry>& tops = {})
    {
        CommunicationSettings settings;
        settings.junkaiArray = boards;
        settings.forumTopDownloadArray = tops;
        f.writeSettings(u"daily"_s, settings);
    }

    // Board pages come from `pages` (board ID → page number → numbers, first and last); a
    // page with no entry answers `missingStatus`.
    void servePages(const QHash<QString, QList<QPair<int, int>>>& pages, int missingStatus = 0)
    {
        // The board and page come from the -o output name board.page. For example, bd1.2 is page 2
        // of bd1 and is served from the list's second pair. A first number of 0 serves a page
        // without numbers.
        transfers.setResponder([pages, missingStatus](const TransferRequest& request) -> std::optional<int> {
            const QString output = request.value(u"-o"_s).value_or(QString());
            const qsizetype dot = output.lastIndexOf(u'.');
            const QString board = output.left(dot);
            if (!pages.contains(board))
                return 0; // login, logout, top pages
            const int page = output.mid(dot + 1).toInt();
            const QList<QPair<int, int>>& list = pages.value(board);
            // Pages past the list's end answer missingStatus without writing any file.
            if (page > list.size())
                return missingStatus;
            const QPair<int, int> numbers = list.at(page - 1);
            writeFile(request.outputPath(), numbers.first > 0 ? boardPage(numbers.first, numbers.second)
                                                              : QByteArray("<html>no numbers</html>"));
            return 0;
        });
    }

    FakeTransferFactory transfers;
    RunFixture f;
};

} // namespace

TEST_F(CommunicationRunTest, EmptyPatrolListStillLogsInAndOutAndCutsLogs)
{
    // With no boards, a run is only the login and the logout, yet the logs are still cut once.
    writePatrol({});
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    ASSERT_EQ(transfers.requests().size(), 2);
    EXPECT_EQ(transfers.requests().at(0).url(),
              u"https://" + f.m_configuration.memberHost() + u"/forum/login");
    EXPECT_EQ(transfers.requests().at(0).workingDirectory, f.m_dataFolder.path());
    EXPECT_EQ(transfers.requests().at(1).url(),
              u"http://" + f.m_configuration.memberHost() + u"/forum/logout.go");
    EXPECT_EQ(f.m_cutTempLogCalls, 1);
    EXPECT_FALSE(f.m_panel.visible);
    EXPECT_EQ(f.m_run.runState(), RunState::LoggedOut);
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
    // The summary goes to the status line (before the panel closed) and the system log.
    const QString summary = f.m_run.report().summary();
    // All four counts are zero for a run with nothing fetched or sent.
    EXPECT_EQ(summary, RunFixture::text(u"RunSummaryFinished")
                           .arg(RunFixture::text(u"RunSummaryCounts").arg(u"0"_s, u"0"_s, u"0"_s, u"0"_s)));
    EXPECT_EQ(f.m_log.lines(), QStringList({u"Login"_s, u"Logout"_s, summary}));
    EXPECT_EQ(f.m_panel.statusTexts.constLast(), summary);
    EXPECT_FALSE(f.m_gate.isBusy());
}

TEST_F(CommunicationRunTest, PagesStopByTheRulesOfEachBoard)
{
    // known's log header is 90, so number 91 is the first one wanted.
    f.writeBoardLog(u"known"_s, u"90"_s);
    writePatrol({
        RunFixture::board(kOpenBase, u"limit50"_s, u"NO"_s, u"50"_s), // pages 1-3 by the limit
        RunFixture::board(kOpenBase, u"limit0"_s, u"NO"_s, u"0"_s),   // page 1 only
        RunFixture::board(kOpenBase, u"known"_s),                     // reaches number 91 on page 2
        RunFixture::board(kOpenBase, u"repeat"_s),                    // page 2 repeats page 1
        RunFixture::board(kOpenBase, u"empty"_s),                     // first page without numbers
        RunFixture::board(kOpenBase, u"all"_s),                       // every page to number 1
    });
    // Each pair is the first and last number of a page, 20 per page. limit50 stops after page 3,
    // as 3 × 20 reaches 50. known stops on page 2, which holds 91. repeat stops when page 2 brings
    // no new number. empty stops at its first page, and all stops at the page holding number 1.
    servePages({
        {u"limit50"_s, {{181, 200}, {161, 180}, {141, 160}, {121, 140}}},
        {u"limit0"_s, {{181, 200}, {161, 180}}},
        {u"known"_s, {{101, 120}, {81, 100}, {61, 80}}},
        {u"repeat"_s, {{101, 120}, {101, 120}, {81, 100}}},
        {u"empty"_s, {{0, 0}, {81, 100}}},
        {u"all"_s, {{21, 40}, {1, 20}}},
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    const QStringList expected = {
        u"login"_s,   u"limit50/1"_s, u"limit50/2"_s, u"limit50/3"_s, u"limit0/1"_s,
        u"known/1"_s, u"known/2"_s,   u"repeat/1"_s,  u"repeat/2"_s,  u"empty/1"_s,
        u"all/1"_s,   u"all/2"_s,     u"logout.go"_s,
    };
    QStringList got;
    // Same naming as requestNames, except that the query of other URLs is kept.
    for (const QString& url : transfers.urls()) {
        const qsizetype page = url.indexOf(u"/wr_page=");
        got.append(page < 0 ? url.section(u'/', -1)
                            : url.section(u'/', -3, -3) + u'/' + url.mid(page + 9).section(u'/', 0, 0));
    }
    EXPECT_EQ(got, expected);
    // A run without failures ends with progress at 100.
    EXPECT_EQ(f.m_panel.progress.constLast(), 100.0);
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/limit50.3"_s));
}

TEST_F(CommunicationRunTest, TimeLimitIsThatBoardsFailureItRotatesCookiesAndTheRunGoesOn)
{
    writePatrol({RunFixture::board(kOldBase, u"slow"_s), RunFixture::board(kOpenBase, u"next"_s)});
    // The slow board writes a new cookie dump to nextCookiesPath, then fails with 28. The login
    // cookie file afterwards has that dump's 36 bytes (17 for the status line, 17 for the cookie
    // line, 2 for the blank line), so the cookies rotate even on a failed page.
    transfers.setResponder([this](const TransferRequest& request) -> std::optional<int> {
        if (request.url().contains(u"/slow/"_s)) {
            writeFile(f.m_dataFolder.nextCookiesPath(), "HTTP/1.1 200 OK\r\nSet-Cookie: s=2\r\n\r\n");
            return 28;
        }
        if (request.url().contains(u"/next/"_s))
            writeFile(request.outputPath(), boardPage(1, 5));
        return 0;
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    // Four requests: the login, the slow page, next's page and the logout.
    EXPECT_EQ(transfers.requests().size(), 4);
    EXPECT_EQ(QFile(f.m_dataFolder.loginCookiesPath()).size(), 36);
    // No longer silent: the board's failure is named at the end.
    ASSERT_EQ(f.m_run.report().failures().size(), 1);
    EXPECT_EQ(f.m_run.report().failures().at(0),
              (RunReport::Failure{RunFixture::text(u"TsushinStepBoardPage").arg(u"slow"_s, u"1"_s),
                                  TransferFailure::curlReason(28)}));
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
    // Only next counts as fetched, with its five messages.
    EXPECT_EQ(f.m_run.report().boardsFetched(), 1);
    EXPECT_EQ(f.m_run.report().newMessages(), 5);
}

TEST_F(CommunicationRunTest, AFailedPageIsThatBoardsFailureAndTheRunGoesOnToTheLogout)
{
    // A page that is taken for a protected board's password form.
    const QString passwordForm = u"<form><input type=\"password\" name=\"b_passwd\"></form>"_s;
    // Each case makes bd1's page 2 fail in one way, by curl exit status, HTTP status and page
    // body, and gives the reason the report must show. An HTTP status of 0 leaves only curl's
    // reason.
    const struct
    {
        const char* what;
        int exitStatus;
        int httpStatus;
        QByteArray page;
        QString reason;
    } cases[] = {
        {"an error page (curl without -f calls it success)", 0, 500, "<h1>500 Internal Server Error</h1>",
         RunReport::httpReason(500)},
        {"a page not found", 0, 404, "<h1>404 Not Found</h1>", RunReport::httpReason(404)},
        {"an HTTP error under -f", 22, 503, QByteArray(), RunReport::httpReason(503)},
        {"an HTTP error of unknown status", 22, 0, QByteArray(), TransferFailure::curlReason(22)},
        {"a page cut off", 18, 200, "<!-- BEGIN --><!-- NO B -->2", TransferFailure::curlReason(18)},
        {"the password form of a protected board", 0, 200, passwordForm.toLatin1(),
         RunFixture::text(u"RunReasonBoardPasswordMissing")},
    };
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s), RunFixture::board(kOpenBase, u"bd2"_s)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.m_alerts.clear();
        const int cutsBefore = f.m_cutTempLogCalls;
        // bd1's page 1 comes; its page 2 fails; bd2 comes whole.
        transfers.setResponder([&c](const TransferRequest& request) -> std::optional<int> {
            const QString output = request.value(u"-o"_s).value_or(QString());
            if (output == u"bd1.2"_s) {
                if (!c.page.isEmpty())
                    writeFile(request.outputPath(), c.page);
                return c.exitStatus;
            }
            if (output.startsWith(u"bd"_s))
                writeFile(request.outputPath(), output == u"bd1.1"_s ? boardPage(21, 40) : boardPage(1, 7));
            return 0;
        });
        // Only bd1's page 2 gets the case's HTTP status; every other request answers 200.
        transfers.setHttpStatus([&c](const TransferRequest& request) {
            return request.url().contains(u"/bd1/wr_page=2/"_s) ? c.httpStatus : 200;
        });
        EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
        // The factory keeps the requests of earlier cases, so only the last five URLs belong to
        // this one.
        EXPECT_EQ(requestNames(transfers.urls().mid(transfers.urls().size() - 5)),
                  QStringList({u"login"_s, u"bd1/1"_s, u"bd1/2"_s, u"bd2/1"_s, u"logout.go"_s}));
        // The failed board leaves nothing to cut: no error page, no page before the gap.
        EXPECT_FALSE(QFile::exists(f.m_dataFolder.tmpPath() + u"/bd1.1"_s));
        EXPECT_FALSE(QFile::exists(f.m_dataFolder.tmpPath() + u"/bd1.2"_s));
        EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/bd2.1"_s));
        // Each case cuts the logs exactly once.
        EXPECT_EQ(f.m_cutTempLogCalls, cutsBefore + 1);

        const RunReport& report = f.m_run.report();
        const RunReport::Failure failure{RunFixture::text(u"TsushinStepBoardPage").arg(u"bd1"_s, u"2"_s),
                                         c.reason};
        EXPECT_EQ(report.failures(), QList<RunReport::Failure>{failure});
        EXPECT_EQ(report.boardsFetched(), 1);
        EXPECT_EQ(report.newMessages(), 7);
        EXPECT_EQ(report.ending(), RunReport::Ending::Finished);
        // Said in the alert, the status line and the system log; the panel stays, idle.
        EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
        // The alert's message is the summary followed by the failure lines, while the log ends
        // with the plain summary.
        EXPECT_EQ(f.m_alerts.alerts().at(0).message, report.summaryWithFailures());
        EXPECT_TRUE(report.summaryWithFailures().endsWith(RunReport::failureLine(failure)));
        EXPECT_TRUE(f.m_log.lines().contains(RunReport::failureLine(failure)));
        EXPECT_EQ(f.m_log.lines().constLast(), report.summary());
        // After a run with failures, the panel stays visible with its commands enabled, and
        // progress goes back to 0.
        EXPECT_TRUE(f.m_panel.visible);
        EXPECT_TRUE(f.m_panel.commandsEnabled);
        EXPECT_EQ(f.m_panel.statusTexts.constLast(), report.summary());
        EXPECT_EQ(f.m_panel.progress.constLast(), 0);
        EXPECT_FALSE(f.m_gate.isBusy());
    }
}

TEST_F(CommunicationRunTest, NoConnectionToTheServiceEndsTheRunEarlyButItStillLogsOutAndCuts)
{
    // far is a board on a host outside the service. Status 7 marks a host that cannot be reached,
    // for far and for bd2 alike.
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s),
                 RunFixture::board(u"http://127.0.0.1:1/nbbin/nb_wrent/"_s, u"far"_s),
                 RunFixture::board(kOpenBase, u"bd2"_s), RunFixture::board(kOpenBase, u"bd3"_s)});
    // A board elsewhere that cannot be reached is only that board's failure; the service's own
    // host that cannot be reached makes every further request useless.
    transfers.setResponder([](const TransferRequest& request) -> std::optional<int> {
        const QString output = request.value(u"-o"_s).value_or(QString());
        if (output == u"far.1"_s || output == u"bd2.1"_s)
            return 7;
        if (output == u"bd1.1"_s)
            writeFile(request.outputPath(), boardPage(1, 3));
        return 0;
    });
    // The run still counts as completed. bd3 is never requested, since bd2 is on the service's own
    // host, and only the logout follows.
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    EXPECT_EQ(requestNames(transfers.urls()),
              QStringList({u"login"_s, u"bd1/1"_s, u"far/1"_s, u"bd2/1"_s, u"logout.go"_s}));
    EXPECT_EQ(f.m_cutTempLogCalls, 1);
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/bd1.1"_s));
    const RunReport& report = f.m_run.report();
    // EndedEarly and the TsushinFailedAlertTitle alert set this apart from a run that only had
    // board failures.
    EXPECT_EQ(report.ending(), RunReport::Ending::EndedEarly);
    ASSERT_EQ(report.failures().size(), 2);
    // Only the item of far's failure is checked, not its reason.
    EXPECT_EQ(report.failures().at(0).item, RunFixture::text(u"TsushinStepBoardPage").arg(u"far"_s, u"1"_s));
    EXPECT_EQ(report.failures().at(1),
              (RunReport::Failure{RunFixture::text(u"TsushinStepBoardPage").arg(u"bd2"_s, u"1"_s),
                                  TransferFailure::curlReason(7)}));
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"TsushinFailedAlertTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message, report.summaryWithFailures());
    EXPECT_TRUE(report.summary().startsWith(RunFixture::text(u"RunSummaryEndedEarly").arg(QString())));
}

TEST_F(CommunicationRunTest, AFailedPostOrForumTopPageIsThatItemsFailureAndTheRestGoesOn)
{
    f.m_preferences.set(Pref::HatsugenIntervalTime, 0.0);
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s)},
                {RunFixture::forumTop(u"fneko"_s, u"http://member.example.com/forum/fneko/top.go"_s)});
    const QString postURL = u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=bd1&wr_type=M"_s;
    // Four queued posts: fa is cut off with 18, fb is answered with 500, fc is addressed to a host
    // outside the service, and fd goes through.
    const QString cutOff = writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s, postURL, u"one"_s);
    const QString answered500 =
        writeBoardPost(f.m_dataFolder.postPath(), u"fb.1211090002"_s, postURL, u"two"_s);
    const QString elsewhere = writeBoardPost(f.m_dataFolder.postPath(), u"fc.1211090003"_s,
                                             u"http://evil.test/nbbin/nb_wrent_do?bid=bd1"_s, u"three"_s);
    const QString sent = writeBoardPost(f.m_dataFolder.postPath(), u"fd.1211090004"_s, postURL, u"four"_s);
    // Post answers go to outputs named _<name>.html, so the responder tells the posts apart by
    // output name.
    transfers.setResponder([](const TransferRequest& request) -> std::optional<int> {
        const QString output = request.value(u"-o"_s).value_or(QString());
        if (output == u"_fa.1211090001.html"_s)
            return 18;
        if (output == u"bd1.1"_s)
            writeFile(request.outputPath(), boardPage(1, 2));
        return 0;
    });
    transfers.setHttpStatus([](const TransferRequest& request) {
        const QString output = request.value(u"-o"_s).value_or(QString());
        return output == u"_fb.1211090002.html"_s || output == u"fneko"_s ? 500 : 200;
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJunkai), true);
    // Only three posts are requested, because fc is refused before any request. The forum top
    // comes after the posts and before the pages.
    EXPECT_EQ(requestNames(transfers.urls()),
              QStringList({u"login"_s, u"nb_wrent_do"_s, u"nb_wrent_do"_s, u"nb_wrent_do"_s, u"top.go"_s,
                           u"bd1/1"_s, u"logout.go"_s}));
    // Only the post that went through left Post.
    EXPECT_TRUE(QFile::exists(cutOff));
    EXPECT_TRUE(QFile::exists(answered500));
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_FALSE(QFile::exists(sent));
    const RunReport& report = f.m_run.report();
    const auto post = [](const char16_t* name) {
        return RunFixture::text(u"TsushinStepPost").arg(QString::fromUtf16(name));
    };
    EXPECT_EQ(report.failures(),
              QList<RunReport::Failure>(
                  {{post(u"fa.1211090001"), TransferFailure::curlReason(18)},
                   {post(u"fb.1211090002"), RunReport::httpReason(500)},
                   {post(u"fc.1211090003"), RunFixture::text(u"RunReasonPostOutsideService")},
                   {RunFixture::text(u"TsushinStepForumTop").arg(u"fneko"_s), RunReport::httpReason(500)}}));
    // Only fd counts as sent.
    EXPECT_EQ(report.messagesSent(), 1);
    EXPECT_EQ(report.boardsFetched(), 1);
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.forumTopPath() + u"/fneko"_s)) << "the error page is not kept";
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunFailuresAlertTitle")}));
}

TEST_F(CommunicationRunTest, StopDuringAPageOrTheLoginEndsTheRunWithItsAlert)
{
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s)});
    // Once the transfer hangs on a board page, once on the login.
    for (const QString& hangOn : {u"/wr_page=1/"_s, u"/forum/login"_s}) {
        SCOPED_TRACE(hangOn.toStdString());
        f.m_alerts.clear();
        // hangOn is captured by value, since the loop variable changes between iterations.
        transfers.setResponder([hangOn](const TransferRequest& request) -> std::optional<int> {
            if (request.url().contains(hangOn))
                return std::nullopt; // runs until terminated
            return 0;
        });
        f.m_run.orderFrontTsuushinPanel();
        QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
        f.m_run.tsuushinJushin();
        // Waits until the hanging transfer is under way, so the stop is pressed during it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.m_run.isTransferRunning() && transfers.urls().constLast().contains(hangOn); },
            5000));
        // Another command cannot start meanwhile.
        f.m_run.tsuushinJunkai();
        EXPECT_EQ(f.m_alerts.beeps(), 1);
        // The stop ends the run without sending the logout, and the gate is released.
        f.m_run.tsuushinStopAccess();
        // The panel stays and says that the run was stopped.
        EXPECT_TRUE(f.m_panel.visible);
        ASSERT_TRUE(ended.wait(5000));
        EXPECT_TRUE(f.m_panel.visible);
        EXPECT_EQ(f.m_run.report().ending(), RunReport::Ending::Stopped);
        EXPECT_EQ(f.m_panel.statusTexts.constLast(), f.m_run.report().summary());
        // A stop is told as one, with the step it interrupted.
        EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"StopTsushinAlertTitle")}));
        const QString step = hangOn.contains(u"login"_s)
                                 ? RunFixture::text(u"TsushinStepLogin")
                                 : RunFixture::text(u"TsushinStepBoardPage").arg(u"bd1"_s, u"1"_s);
        EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"TsushinStoppedMessage").arg(step));
        EXPECT_TRUE(f.m_panel.commandsEnabled);
        EXPECT_FALSE(transfers.urls().constLast().contains(u"logout"_s));
        EXPECT_FALSE(f.m_gate.isBusy());
    }
}

TEST_F(CommunicationRunTest, MissingPasswordOrFailedLoginSendsNothingFurther)
{
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s)});
    // An empty password makes the panel show the ID and password sheet on opening.
    f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, QString());
    f.m_run.orderFrontTsuushinPanel();
    EXPECT_TRUE(f.m_panel.sheetVisible);
    // The sheet is answered with an empty password too, so the run has no password and sends
    // nothing.
    f.m_run.tsuushinSetNiftyIDPasswordForTemp(u"TAV00001"_s, QString());
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_TRUE(transfers.requests().isEmpty());
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"NotIDAndPasswordTitle")}));
    EXPECT_FALSE(f.m_panel.visible);
    EXPECT_EQ(f.m_run.runState(), RunState::Idle);

    f.m_alerts.clear();
    f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"wrong"_s);
    // The failing login, with exit status 22, is the only request, and its message names curl's
    // reason.
    transfers.setResponder([](const TransferRequest&) { return std::optional<int>(22); });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(transfers.requests().size(), 1);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"ErrorTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"LoginFailMessage").arg(TransferFailure::curlReason(22)));
    EXPECT_FALSE(f.m_account.isLoggedIn());
    EXPECT_FALSE(f.m_gate.isBusy());

    // The service answers a wrong password with its login form and curl ends with 0.
    f.m_alerts.clear();
    // A login answered by a page with the attest_pass field counts as refused, even at exit status
    // 0.
    transfers.setResponder([](const TransferRequest& request) {
        writeFile(request.outputPath(), "<form><input type=\"password\" name=\"attest_pass\"></form>");
        return std::optional<int>(0);
    });
    // The queued Alternate answer goes to the refused-login alert.
    f.m_alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_EQ(transfers.requests().size(), 2);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"LoginRefusedTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"LoginRefusedMessage").arg(u"TAV00001"_s));
    EXPECT_FALSE(f.m_account.isLoggedIn());
    EXPECT_FALSE(f.m_panel.visible);
}

TEST_F(CommunicationRunTest, PanelOpeningDropsCookiesAndTheSheetAnswers)
{
    writePatrol({});
    // Cookie files left from an earlier run are deleted when the panel opens.
    writeFile(f.m_dataFolder.loginCookiesPath(), "old");
    writeFile(f.m_dataFolder.nextCookiesPath(), "old");
    // With no ID and no password, the sheet is shown on opening.
    f.m_account.setNiftyIDAndPasswordForTemp(QString(), QString());
    f.m_run.orderFrontTsuushinPanel();
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.loginCookiesPath()));
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.nextCookiesPath()));
    EXPECT_TRUE(f.m_panel.visible);
    EXPECT_TRUE(f.m_panel.commandsEnabled);
    EXPECT_EQ(f.m_panel.statusTexts.constLast(), RunFixture::text(u"Status"));
    EXPECT_EQ(f.m_panel.settingsNames, QStringList({u"daily"_s}));
    ASSERT_TRUE(f.m_panel.sheetVisible);

    // The keychain answer closes the sheet but keeps the panel open, and stores two items.
    f.m_run.tsuushinSetNiftyIDPasswordForKeychain(u"me"_s, u"pw"_s);
    EXPECT_FALSE(f.m_panel.sheetVisible);
    EXPECT_TRUE(f.m_panel.visible);
    EXPECT_EQ(f.m_keychain.items().size(), 2);

    // Opening again while visible only brings it to the front; cancel closes it.
    f.m_run.orderFrontTsuushinPanel();
    EXPECT_EQ(f.m_panel.broughtToFront, 1);
    f.m_run.tsuushinCancelNiftyIDPassword();
    EXPECT_FALSE(f.m_panel.visible);
    // Cancelling the sheet closes the panel and leaves the run Stopped, not Idle.
    EXPECT_EQ(f.m_run.runState(), RunState::Stopped);
}

TEST_F(CommunicationRunTest, UnsafeBoardIDsAreSkippedAndLogged)
{
    // The ID holding .. and a slash and the ID starting with a dash are both skipped before any
    // request, so only good is fetched.
    writePatrol({RunFixture::board(kOpenBase, u"../evil"_s), RunFixture::board(kOpenBase, u"-K"_s),
                 RunFixture::board(kOpenBase, u"good"_s)});
    servePages({{u"good"_s, {{1, 3}}}});
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    // Login, good's single page and the logout.
    EXPECT_EQ(transfers.requests().size(), 3);
    EXPECT_EQ(transfers.requests().at(1).value(u"-o"_s), u"good.1"_s);
    EXPECT_EQ(f.m_log.lines().filter(u"Skipped board"_s).size(), 2);
}

TEST_F(CommunicationRunTest, ForumTopPagesDropBoardsWithoutNews)
{
    // The markers come from the configuration, so the blocks built below carry the same markers
    // that the forum top page is read by.
    const ForumTopPage::Markers markers = ForumTopPage::Markers::from(f.m_configuration);
    f.writeBoardLog(u"same"_s, u"50"_s, u"2024-05-12 13:45:00 +0900"_s);
    f.writeBoardLog(u"newer"_s, u"50"_s, u"2024-05-12 13:45:00 +0900"_s);
    writePatrol({RunFixture::board(kOpenBase, u"same"_s), RunFixture::board(kOpenBase, u"newer"_s),
                 RunFixture::board(kOpenBase, u"unlisted"_s)},
                {RunFixture::forumTop(u"fneko"_s, u"http://member.example.com/forum/fneko/top.go"_s)});
    writeFile(f.m_dataFolder.forumTopPath() + u"/stale"_s, "left from the last run");
    // One board block as the top page lists it: a link ending in the board ID, then the label, a
    // full-width colon and the last date between the markers.
    const auto block = [&](const QString& id, const QString& date) -> QString {
        return u"<!-- BBS BEGIN --><a href=\"" + kOpenBase + id + u"\">x</a>" + markers.start +
               markers.label + u"\uFF1A" + date + markers.end + u"<!-- BBS END -->\n";
    };
    // same's listed minute equals its log date, so it is dropped. newer's is a minute later, so it
    // is fetched. unlisted is fetched because the top page does not list it.
    const QString top = block(u"same"_s, u"2024/05/12 13:45"_s) + block(u"newer"_s, u"2024/05/12 13:46"_s);
    transfers.setResponder([&](const TransferRequest& request) -> std::optional<int> {
        if (request.url().endsWith(u"top.go"_s))
            writeFile(request.outputPath(), encoding::encodeCp932Lossy(top));
        else if (request.url().contains(u"wr_page"_s))
            writeFile(request.outputPath(), boardPage(51, 52));
        return 0;
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJunkai), true);
    const QStringList urls = transfers.urls();
    EXPECT_FALSE(urls.join(u' ').contains(u"/same/"_s));
    EXPECT_TRUE(urls.contains(kOpenBase + u"newer/wr_page=1/wr_type=M"));
    EXPECT_TRUE(urls.contains(kOpenBase + u"unlisted/wr_page=1/wr_type=M"));
    // The forum top request runs in the forum top folder; the stale file there is gone after the
    // run.
    EXPECT_EQ(transfers.requests().at(1).workingDirectory, f.m_dataFolder.forumTopPath());
    EXPECT_EQ(QDir(f.m_dataFolder.forumTopPath()).entryList(QDir::Files), QStringList({u"fneko"_s}));
}

TEST_F(CommunicationRunTest, SendOnlyNeverTouchesForumTopsOrBoards)
{
    writePatrol({RunFixture::board(kOpenBase, u"bd1"_s)},
                {RunFixture::forumTop(u"fneko"_s, u"http://member.example.com/forum/fneko/top.go"_s)});
    writeFile(f.m_dataFolder.forumTopPath() + u"/kept"_s, "x");
    // Soushin only sends, and with nothing queued that leaves just the login and the logout.
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinSoushin), true);
    EXPECT_EQ(transfers.requests().size(), 2);
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.forumTopPath() + u"/kept"_s));
}

TEST_F(CommunicationRunTest, UnreadableSettingsStartNoRun)
{
    f.m_run.orderFrontTsuushinPanel();
    // With daily removed, new is selected, but new is a plist array rather than a dictionary, so
    // the settings cannot be read.
    QFile::remove(f.m_dataFolder.accessPath() + u"/daily"_s);
    writeFile(f.m_dataFolder.accessPath() + u"/new"_s,
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    writeFile(f.m_dataFolder.tmpPath() + u"/old.1"_s, "x");
    f.m_panel.setSettingsNames({u"new"_s});
    f.m_run.tsuushinJunkai();
    EXPECT_TRUE(transfers.requests().isEmpty());
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    // The alert names the unreadable settings file in parentheses.
    EXPECT_TRUE(f.m_alerts.alerts().at(0).message.endsWith(u" (new)"_s));
    EXPECT_TRUE(f.m_panel.commandsEnabled);
    EXPECT_FALSE(f.m_gate.isBusy());
    // Tmp is emptied at the command, even though no run starts.
    EXPECT_FALSE(QFile::exists(f.m_dataFolder.tmpPath() + u"/old.1"_s));
}

TEST_F(CommunicationRunTest, PagesLeftUncutAreCutFirstAndNeverEmptiedFromTmp)
{
    // In each case the uncut list may be emptied and the stop may be pressed before the cutting
    // ends.
    struct Case
    {
        const char* name;
        bool cutAll;        // the cut of the pages left over gets through
        bool stopMeanwhile; // the panel's stop is pressed while they are being cut
        QStringList tmpAfter;
    };
    const Case cases[] = {
        {"cut: Tmp is emptied and the run goes on", true, false, {}},
        {"still uncut: they stay, the run goes on", false, false, {u".UncutPages"_s, u"bd1.3"_s}},
        {"stopped meanwhile: no run", false, true, {u".UncutPages"_s, u"bd1.3"_s, u"old.1"_s}},
    };
    writePatrol({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype requestsBefore = transfers.requests().size();
        writeFile(f.m_dataFolder.tmpPath() + u"/old.1"_s, "cut before");
        writeFile(f.m_dataFolder.tmpPath() + u"/bd1.3"_s, "not cut");
        // bd1.3 is recorded as uncut; old.1 is not.
        ASSERT_TRUE(UncutPages(f.m_dataFolder.tmpPath()).write({u"bd1.3"_s}));
        std::function<void()> finishCutting;
        CommunicationRun::StepHooks hooks;
        hooks.cutTempLog = [] {};
        // The hook keeps the done callback instead of calling it, so the test decides when the
        // cutting ends.
        hooks.cutUncutPages = [&](std::function<void()> done) {
            finishCutting = std::move(done);
            return true;
        };
        f.m_run.setStepHooks(hooks);

        f.m_run.orderFrontTsuushinPanel();
        f.m_panel.selectSettingsName(u"daily"_s);
        QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
        f.m_run.tsuushinJushin();
        // Nothing happens until the cutting has ended; Tmp is as it was.
        ASSERT_TRUE(finishCutting);
        QTest::qWait(10);
        EXPECT_EQ(transfers.requests().size(), requestsBefore);
        EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/old.1"_s));
        if (c.stopMeanwhile)
            f.m_run.tsuushinStopAccess();
        if (c.cutAll) {
            // Emptying the uncut list makes every page count as cut.
            ASSERT_TRUE(UncutPages(f.m_dataFolder.tmpPath()).write({}));
        }
        // Ending the cut lets the run go on, or, after a stop, end without any request.
        finishCutting();
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(5000));
        }
        // runEnded carries false only when the stop was pressed meanwhile.
        EXPECT_EQ(ended.constLast().at(0).toBool(), !c.stopMeanwhile);
        // The two requests are the login and the logout of the empty patrol.
        EXPECT_EQ(transfers.requests().size() - requestsBefore, c.stopMeanwhile ? 0 : 2);
        QStringList tmp = QDir(f.m_dataFolder.tmpPath()).entryList(QDir::Files | QDir::Hidden);
        tmp.sort();
        // QDir::Hidden brings .UncutPages into the list. While pages stay uncut, the cut pages are
        // still removed but bd1.3 stays, and only after a stop does old.1 survive too.
        EXPECT_EQ(tmp, c.tmpAfter);
        EXPECT_FALSE(f.m_gate.isBusy());
        // Closes the panel, so the next case opens it afresh.
        f.m_panel.closePanel();
    }
}

TEST(ReceiveStep, FirstWantedNumberComesFromTheLogHeader)
{
    FakeTransferFactory transfers;
    RunFixture f(transfers);
    // A header holding a number gives that number plus one. Junk, a missing log or a file that is
    // not a plist gives 1. 2147483647 stays 2147483647 instead of overflowing.
    f.writeBoardLog(u"a"_s, u"41"_s);
    f.writeBoardLog(u"b"_s, u"junk"_s);
    f.writeBoardLog(u"c"_s, u"2147483647"_s);
    writeFile(f.m_dataFolder.warehousePath() + u"/broken"_s, "not a plist");
    const QString warehouse = f.m_dataFolder.warehousePath();
    EXPECT_EQ(ReceiveStep::firstWantedNumber(warehouse, u"a"_s), 42);
    EXPECT_EQ(ReceiveStep::firstWantedNumber(warehouse, u"b"_s), 1);
    EXPECT_EQ(ReceiveStep::firstWantedNumber(warehouse, u"c"_s), 2147483647);
    EXPECT_EQ(ReceiveStep::firstWantedNumber(warehouse, u"missing"_s), 1);
    EXPECT_EQ(ReceiveStep::firstWantedNumber(warehouse, u"broken"_s), 1);
}

TEST_F(CommunicationRunTest, FailedOrStoppedLogoutShowsItsAlertAndTheRunGoesOn)
{
    writePatrol({});
    // Once the logout fails with status 7, once it hangs and is stopped.
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "failed");
        f.m_alerts.clear();
        const int cutsBefore = f.m_cutTempLogCalls;
        transfers.setResponder([stop](const TransferRequest& request) -> std::optional<int> {
            if (!request.url().endsWith(u"logout.go"_s))
                return 0;
            if (stop)
                return std::nullopt;
            return 7;
        });
        f.m_run.orderFrontTsuushinPanel();
        QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
        f.m_run.tsuushinJushin();
        if (stop) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return f.m_run.isTransferRunning() &&
                           transfers.urls().constLast().endsWith(u"logout.go"_s);
                },
                5000));
            f.m_run.tsuushinStopAccess();
        }
        ASSERT_TRUE(ended.wait(5000));
        // Either way the run ends as completed, and the logout's failure is only alerted. The logs
        // are still cut, and the state is LoggedOut.
        EXPECT_TRUE(ended.at(0).at(0).toBool());
        ASSERT_EQ(f.m_alerts.alerts().size(), 1);
        EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"LogoutFailMessage")
                                                         .arg(stop ? RunFixture::text(u"TsushinStoppedReason")
                                                                   : TransferFailure::curlReason(7)));
        EXPECT_EQ(f.m_cutTempLogCalls, cutsBefore + 1);
        EXPECT_EQ(f.m_run.runState(), RunState::LoggedOut);
    }
}

TEST_F(CommunicationRunTest, StepsFollowTheRunModeAndTheMyDeskFlag)
{
    QStringList steps;
    // Records each request as page for a board page, and otherwise as the last path piece without
    // its query.
    transfers.setResponder([&steps](const TransferRequest& request) {
        steps.append(request.url().contains(u"wr_page"_s)
                         ? u"page"_s
                         : request.url().section(u'/', -1).section(u'?', 0, 0));
        return std::optional<int>(0);
    });
    // The procedures show their program's name while they run.
    const QString before = writeScript(f.m_parent.filePath(u"before.sh"_s), "exit 0");
    const QString after = writeScript(f.m_parent.filePath(u"after.sh"_s), "exit 0");
    // A procedure shows in the status text as its script name followed by a space.
    f.m_panel.onStatusText = [&steps](const QString& text) {
        for (const QString& name : {u"before"_s, u"after"_s}) {
            if (text.startsWith(name + u".sh "))
                steps.append(name);
        }
    };
    // The hook records cut each time it is called; it comes last in every run below.
    f.m_run.setStepHooks({[&steps] { steps.append(u"cut"_s); }});

    // Junkai sends and receives, Jushin only receives and Soushin only sends. The MyDesk flag adds
    // send.go to sending runs and inbox.go to receiving runs.
    const struct
    {
        void (CommunicationRun::*command)();
        bool myDesk;
        QStringList steps;
    } cases[] = {
        {&CommunicationRun::tsuushinJunkai,
         true,
         {u"before"_s, u"login"_s, u"nb_wrent_do"_s, u"top.go"_s, u"page"_s, u"send.go"_s, u"inbox.go"_s,
          u"logout.go"_s, u"after"_s, u"cut"_s}},
        {&CommunicationRun::tsuushinJunkai,
         false,
         {u"before"_s, u"login"_s, u"nb_wrent_do"_s, u"top.go"_s, u"page"_s, u"logout.go"_s, u"after"_s,
          u"cut"_s}},
        {&CommunicationRun::tsuushinJushin,
         true,
         {u"before"_s, u"login"_s, u"top.go"_s, u"page"_s, u"inbox.go"_s, u"logout.go"_s, u"after"_s,
          u"cut"_s}},
        {&CommunicationRun::tsuushinSoushin,
         true,
         {u"before"_s, u"login"_s, u"nb_wrent_do"_s, u"send.go"_s, u"logout.go"_s, u"after"_s, u"cut"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.join(u' ').toStdString());
        CommunicationSettings settings;
        settings.beforeProcedure = before;
        settings.afterProcedure = after;
        settings.junkaiArray = {RunFixture::board(kOpenBase, u"bd1"_s)};
        settings.forumTopDownloadArray = {
            RunFixture::forumTop(u"fneko"_s, u"http://member.example.com/forum/fneko/top.go"_s)};
        settings.isMyDeskMessageAccess = c.myDesk;
        f.writeSettings(u"daily"_s, settings);
        // The Post and sent-messages folders are rebuilt for each case, as a sent post leaves
        // Post.
        QDir(f.m_dataFolder.postPath()).removeRecursively();
        QDir().mkpath(f.m_dataFolder.postPath());
        writeBoardPost(f.m_dataFolder.postPath(), u"fneko.1211093000"_s,
                       u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=bd1&wr_type=M"_s, u"body"_s);
        writeMyDeskMessage(f.m_dataFolder.postPath(), u"message.1211093001"_s, u"TAV00002"_s, u"hi"_s);
        QDir(f.m_dataFolder.sentMessagesPath()).removeRecursively();
        QDir().mkpath(f.m_dataFolder.sentMessagesPath());
        steps.clear();
        EXPECT_EQ(f.run(u"daily"_s, c.command), true);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(CommunicationRunTest, EachRequestKindTakesItsProxyArgumentInFront)
{
    CommunicationSettings settings;
    settings.isUseProxy = true;
    // The fourth entry, the secure proxy's port, is empty, so the secure argument is -xsp with no
    // port.
    settings.proxies = {u"hp"_s, u"1"_s, u"sp"_s, QString()};
    settings.junkaiArray = {RunFixture::board(kOpenBase, u"plain"_s),
                            RunFixture::board(u"HTTPS://nbbs-a.example.com/nbbin/nb_wrent/"_s, u"secure"_s)};
    settings.forumTopDownloadArray = {
        RunFixture::forumTop(u"fneko"_s, u"https://member.example.com/forum/fneko/top.go"_s)};
    f.writeSettings(u"daily"_s, settings);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJunkai), true);
    // Takes the first argument of every request: the login, the forum top, the plain page, the
    // secure page and the logout.
    QStringList first;
    for (const TransferRequest& request : transfers.requests())
        first.append(request.arguments.constFirst());
    // Login: HTTPS; forum tops: HTTP whatever their scheme; pages by scheme; logout: HTTP.
    EXPECT_EQ(first, QStringList({u"-xsp"_s, u"-xhp:1"_s, u"-xhp:1"_s, u"-xsp"_s, u"-xhp:1"_s}));

    // With no secure proxy host, the login gets no proxy argument. The earlier run's requests take
    // indices 0 to 4, so at(5) is this run's login, and its first argument is the output option.
    settings.proxies = {u"hp"_s, u"1"_s, QString(), QString()};
    f.writeSettings(u"daily"_s, settings);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    EXPECT_EQ(transfers.requests().at(5).arguments.constFirst(), u"-onifty_Login.html"_s);
}

TEST_F(CommunicationRunTest, OpeningASettingsFileFromOutsideStartsAPatrolWithIt)
{
    writePatrol({});
    CommunicationSettings other;
    f.writeSettings(u"other"_s, other);
    // A plist that is not a dictionary is refused without opening the panel or sending anything.
    EXPECT_FALSE(
        f.m_run.openSettingsFile(f.m_parent.writeFile(u"not-a-dictionary"_s, "<plist><array/></plist>")));
    EXPECT_FALSE(f.m_panel.visible);
    EXPECT_TRUE(transfers.requests().isEmpty());

    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    // A readable file selects its name in the panel and starts a Junkai run.
    EXPECT_TRUE(f.m_run.openSettingsFile(f.m_dataFolder.accessPath() + u"/other"_s));
    EXPECT_EQ(f.m_panel.selected, u"other"_s);
    EXPECT_EQ(f.m_run.runMode(), RunMode::Junkai);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_TRUE(ended.at(0).at(0).toBool());
}

TEST_F(CommunicationRunTest, StopDuringTheBeforeProcedureEndsTheRunWithItsAlert)
{
    CommunicationSettings settings;
    // exec keeps the before procedure running, so it can be stopped while it runs.
    settings.beforeProcedure = writeScript(f.m_parent.filePath(u"before.sh"_s), "exec sleep 30");
    f.writeSettings(u"daily"_s, settings);
    f.m_run.orderFrontTsuushinPanel();
    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinJunkai();
    // The running procedure counts as a running transfer for the stop.
    ASSERT_TRUE(f.m_run.isTransferRunning());
    f.m_run.tsuushinStopAccess();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"RunBeforeDownloadErrorAlertTitle")}));
    EXPECT_TRUE(transfers.requests().isEmpty());
    EXPECT_FALSE(f.m_gate.isBusy());
}

TEST_F(CommunicationRunTest, RefusedPostWhoseLoginRenewalFailsEndsTheRunAndKeepsTheFile)
{
    writePatrol({});
    // A post to the old-style board. Its refusal, exit 22, makes the run log in again, and that
    // second login fails with 1.
    const QString queued = writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s,
                                          kOldBase.chopped(1) + u"_do?bid=bd1&wr_type=M"_s, u"body"_s);
    int logins = 0;
    transfers.setResponder([&logins](const TransferRequest& request) -> std::optional<int> {
        if (request.url().endsWith(u"/forum/login"_s))
            return ++logins == 1 ? 0 : 1;
        return request.url().contains(u"cf_wrent_do"_s) ? 22 : 0;
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinSoushin), false);
    QStringList pieces;
    for (const QString& url : transfers.urls())
        pieces.append(url.section(u'/', -1).section(u'?', 0, 0));
    // Login, the refused post and the renewed login: nothing follows, not even the logout.
    EXPECT_EQ(pieces, QStringList({u"login"_s, u"cf_wrent_do"_s, u"login"_s}));
    // The failed login says why; nothing else is told.
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"ErrorTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message,
              RunFixture::text(u"LoginFailMessage").arg(TransferFailure::curlReason(1)));
    EXPECT_TRUE(QFile::exists(queued));
    // No log cut and back to Idle, as the run ended at the failed login.
    EXPECT_EQ(f.m_cutTempLogCalls, 0);
    EXPECT_EQ(f.m_run.runState(), RunState::Idle);
}

TEST_F(CommunicationRunTest, LastXMessageCountsTwentyMessagesPerPage)
{
    // Without "ReadALL", page n+1 is fetched only while the limit exceeds n × 20.
    const struct
    {
        QString limit;
        int pages;
    } cases[] = {{u"0"_s, 1},  {u"1"_s, 1},  {u"19"_s, 1}, {u"20"_s, 1}, {u"21"_s, 2},
                 {u"39"_s, 2}, {u"40"_s, 2}, {u"41"_s, 3}, {u"60"_s, 3}, {u"61"_s, 4}};
    // For example, limit 41 exceeds 2 × 20, so page 3 is fetched, while 60 does not exceed 3 × 20,
    // so the board stops there.
    QList<PatrolEntry> boards;
    QHash<QString, QList<QPair<int, int>>> pages;
    QStringList expected{u"login"_s};
    for (const auto& c : cases) {
        const QString id = u"limit" + c.limit;
        boards.append(RunFixture::board(kOpenBase, id, u"NO"_s, c.limit));
        // Five pages are served, more than any case needs.
        pages.insert(id, {{181, 200}, {161, 180}, {141, 160}, {121, 140}, {101, 120}});
        for (int page = 1; page <= c.pages; ++page)
            expected.append(id + u'/' + QString::number(page));
    }
    expected.append(u"logout.go"_s);
    writePatrol(boards);
    servePages(pages);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    QStringList got;
    for (const QString& url : transfers.urls()) {
        const qsizetype page = url.indexOf(u"/wr_page=");
        got.append(page < 0 ? url.section(u'/', -1)
                            : url.section(u'/', -3, -3) + u'/' + url.mid(page + 9).section(u'/', 0, 0));
    }
    EXPECT_EQ(got, expected);
}

TEST_F(CommunicationRunTest, EverySentFileRotatesTheCookiesBeforeTheNextRequest)
{
    CommunicationSettings settings;
    settings.isMyDeskMessageAccess = true;
    f.writeSettings(u"daily"_s, settings);
    f.m_preferences.set(Pref::HatsugenIntervalTime, 0.0);
    // Three queued files: two old-style board posts and one MyDesk message.
    writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s,
                   kOldBase.chopped(1) + u"_do?bid=bd1&wr_type=M"_s, u"one"_s);
    writeBoardPost(f.m_dataFolder.postPath(), u"fb.1211090002"_s,
                   kOldBase.chopped(1) + u"_do?bid=bd2&wr_type=M"_s, u"two"_s);
    writeMyDeskMessage(f.m_dataFolder.postPath(), u"message.1211090003"_s, u"TAV00002"_s, u"hi"_s);
    // Every answer sets a new cookie; each request is asked which cookie file it sends.
    const QString cookiePath = f.m_dataFolder.loginCookiesPath();
    QStringList sentCookies;
    int answer = 0;
    transfers.setResponder([&](const TransferRequest& request) -> std::optional<int> {
        if (request.url().endsWith(u"/forum/login"_s)) {
            // The login's answer carries the session cookie, or it is no login.
            writeFile(cookiePath, "HTTP/1.1 200 OK\r\nSet-Cookie: NFSESSION=login\r\n\r\n");
            return 0;
        }
        // Records the cookie file as it is when each request after the login starts.
        QFile cookies(cookiePath);
        sentCookies.append(cookies.open(QIODevice::ReadOnly) ? QString::fromLatin1(cookies.readAll())
                                                             : u"none"_s);
        // Requests that save answer headers with -D get a new numbered cookie, which the next
        // request must then send.
        if (request.value(u"-D"_s))
            writeFile(*request.value(u"-D"_s),
                      "HTTP/1.1 200 OK\r\nSet-Cookie: s=" + QByteArray::number(++answer) + "\r\n\r\n");
        return 0;
    });
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinSoushin), true);
    const auto dump = [](const char* value) -> QString {
        return u"HTTP/1.1 200 OK\r\nSet-Cookie: s="_s + QLatin1StringView(value) + u"\r\n\r\n"_s;
    };
    // Two board posts, the MyDesk message and the logout.
    EXPECT_EQ(sentCookies, QStringList({u"HTTP/1.1 200 OK\r\nSet-Cookie: NFSESSION=login\r\n\r\n"_s,
                                        dump("1"), dump("2"), dump("3")}));
    // All three files end up in the sent-messages folder.
    EXPECT_EQ(QDir(f.m_dataFolder.sentMessagesPath()).entryList(QDir::Files).size(), 3);
}

TEST_F(CommunicationRunTest, BoardsOutsideTheServiceAreFetchedWithoutTheServiceIDOrCookies)
{
    // semi's host only begins with the service's host name, and old has the host name only in its
    // path. own is on the service's host.
    writePatrol({RunFixture::board(u"https://nbbs-a.example.com.evil.test/nbbin_s/nb_wrent/"_s, u"semi"_s),
                 RunFixture::board(u"http://evil.test/x.example.com/mes/cf_wrent/"_s, u"old"_s),
                 RunFixture::board(u"https://nbbs-a.example.com/nbbin_s/nb_wrent/"_s, u"own"_s)});
    servePages({{u"semi"_s, {{1, 3}}}, {u"old"_s, {{1, 3}}}, {u"own"_s, {{1, 3}}}});
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), true);
    ASSERT_EQ(transfers.requests().size(), 5);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const TransferRequest& page = transfers.requests().at(i);
        // The two outside boards get no -u, -b or -D, while own gets the service ID and password
        // by -u.
        EXPECT_FALSE(page.value(u"-u"_s) || page.value(u"-b"_s) || page.value(u"-D"_s));
    }
    EXPECT_EQ(transfers.requests().at(3).value(u"-u"_s), u"TAV00001:neko-pass1"_s);
    // Each outside board is logged once.
    EXPECT_EQ(f.m_log.lines().filter(u"not on a host of the service"_s).size(), 2);
}
