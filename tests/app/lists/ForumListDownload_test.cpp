// The forum list window's downloads with recorded transfers: the argument lists (all-access
// proxy only, no cookies), the saved pages replacing the list files only on success, the
// board info download's URL attempts and progress, stopping, sorting and clearing.

#include "app/lists/ForumListArguments.h"
#include "app/lists/ForumListDownload.h"
#include "comm/FakeTransfers.h"
#include "comm/TransferGate.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeSystemLog.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/ProxyScope.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the event loop until the download's transfer has ended.
bool waitUntilIdle(const ForumListDownload& download)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in slices of at most 20 ms for up to about 2000 ms, so a download that never ends
    // makes this return false and the test fail instead of hanging.
    while (download.isDownloading() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !download.isDownloading();
}

QByteArray forumListPage(const QStringList& goCommands)
{
    QByteArray page = "<html><body>\n<!--CM_FREEBOARD_START\n";
    for (const QString& go : goCommands) {
        page += "[" + go.toUtf8() + "]\ncaption=" + go.toUpper().toUtf8() + "\nurl=http://f.test/" +
                go.toUtf8() + "/top.go\n";
        // "fnoini" gets no BBSINI line, so its board info download has no own URL and starts at
        // the forum host attempt, as the URL list in BoardInfoTriesEachUrlThenGivesUpOnThatForum
        // expects.
        if (go != u"fnoini")
            page += "BBSINI=http://f.test/" + go.toUtf8() + "/own.html\n";
    }
    return page + "CM_FREEBOARD_END-->\n</body></html>\n";
}

class ForumListDownloadTest : public ::testing::Test
{
protected:
    // Members are initialized in declaration order, so dir must stay above data and prefs, which
    // take paths from it, and download must stay last because it is built from all the others.
    ForumListDownloadTest()
        : data(DataFolder::create(dir.path()).value())
        , prefs(dir.filePath(u"prefs.plist"_s))
        , configuration(ServiceConfiguration::withOverrides(
              {{u"ForumHost"_s, u"forum.test"_s}, {u"PortalHost"_s, u"portal.test"_s}}))
        , download({data, prefs, configuration, transfers, gate, alerts, log})
    {}

    QString forumListFile() const { return data.forumListPath() + u"/forum_list.html"; }
    // A forum's board list is stored under its bare go command, with no extension.
    QString boardListFile(const QString& go) const { return data.freeboardListPath() + u'/' + go; }
    // Answers every request by writing `bytes` to its output and ending with `status`.
    void answer(const QByteArray& bytes, int status)
    {
        // The copies of bytes and status live in the responder, so it stays valid after answer
        // returns.
        transfers.setResponder([bytes, status](const TransferRequest& request) {
            QFile file(request.outputPath());
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return std::optional<int>(status);
        });
    }
    // ASSERT_TRUE here only returns from this helper; the calling test carries on after a failed
    // write.
    void showForums(const QStringList& goCommands)
    {
        QFile file(forumListFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(forumListPage(goCommands));
        file.close();
        // makeForumListArray reads the forum list file just written, so the list shown follows the
        // file on disk.
        download.makeForumListArray();
    }

    TempDir dir;
    DataFolder data;
    Preferences prefs;
    ServiceConfiguration configuration;
    FakeTransferFactory transfers;
    TransferGate gate;
    FakeAlertPanel alerts;
    FakeSystemLog log;
    ForumListDownload download;
};

TEST(ForumListArgumentsTest, UrlsArgumentsAndProgress)
{
    const ServiceConfiguration configuration = ServiceConfiguration::withOverrides(
        {{u"ForumHost"_s, u"forum.test"_s}, {u"PortalHost"_s, u"portal.test"_s}});
    EXPECT_EQ(forumlist::defaultForumListUrl(configuration),
              u"http://forum.test/fwebkk/cm_freeboard/forum_list.html");
    // attempt 0 uses the forum's own URL unchanged; later attempts put the go command where "f%sx"
    // stands under the forum host, the portal host's /forum path and the forum host's
    // fwebkk/cm_freeboard path.
    const QString urls[] = {u"http://own.test/x.html"_s, u"http://forum.test/f%sx/cm_freeboard.html"_s,
                            u"http://portal.test/forum/f%sx/cm_freeboard.html"_s,
                            u"http://forum.test/fwebkk/cm_freeboard/f%sx/cm_freeboard.html"_s};
    // urls holds one expected URL for each attempt from 0 to kLastAttempt.
    for (int attempt = 0; attempt <= forumlist::kLastAttempt; ++attempt)
        EXPECT_EQ(forumlist::boardInfoUrl(attempt, u"http://own.test/x.html"_s, u"f%sx"_s, configuration),
                  urls[attempt]);
    // An empty proxy argument adds no entry, so the output option comes first; the download goes
    // to a hidden ".forum_list.html.download" file.
    EXPECT_EQ(forumlist::forumListArguments({}, u"http://u"_s),
              (QStringList{u"-o.forum_list.html.download"_s, u"-f"_s, u"http://u"_s}));
    // A proxy argument comes before the output option, whose hidden file is named after the go
    // command.
    EXPECT_EQ(forumlist::boardInfoArguments(u"-xp:1"_s, u"fabc"_s, u"http://u"_s),
              (QStringList{u"-xp:1"_s, u"-o.fabc.download"_s, u"-f"_s, u"http://u"_s}));

    // The number at the start of the text after the last carriage return is the percent: a header
    // without digits and an empty block give 0, "\r\n  7" gives 7, and 250 is capped at 100.
    const std::pair<QByteArray, int> blocks[] = {
        {"  % Total    % Received", 0},
        {"\r 45  1000   45", 45},
        {"\r100  2000", 100},
        {"\r\n  7", 7},
        {"", 0},
        {"250", 100},
    };
    for (const auto& [block, percent] : blocks)
        EXPECT_EQ(forumlist::progressPercent(block), percent) << block.constData();
}

TEST_F(ForumListDownloadTest, ProxyArgumentIsTheAllAccessOneOnly)
{
    struct Case
    {
        bool use;
        QString host;
        QString port;
        QString first;
    };
    // A proxy argument is only made when the all-access proxy is on and has a host; "-x" takes the
    // host, plus ":port" when a port is set; otherwise the output option comes first.
    const Case cases[] = {
        {true, u"proxyhost"_s, u"8080"_s, u"-xproxyhost:8080"_s},
        {true, u"proxyhost"_s, {}, u"-xproxyhost"_s},
        {false, u"proxyhost"_s, u"8080"_s, u"-o.forum_list.html.download"_s},
        {true, {}, u"8080"_s, u"-o.forum_list.html.download"_s},
    };
    for (const Case& c : cases) {
        // The other two fields given to setAllAccessProxy never show up in the expected first
        // argument.
        prefs.set(Pref::IsUseProxyAllAccess, c.use);
        setAllAccessProxy(prefs, {c.host, c.port, u"httpsonly"_s, u"1"_s});
        QSignalSpy ended(&download, &ForumListDownload::forumListDownloadEnded);
        // Passing the default forum list URL to boardInfoDownload starts a forum list download,
        // which is why the spy listens to forumListDownloadEnded.
        ASSERT_TRUE(download.boardInfoDownload(download.defaultForumListUrl()));
        ASSERT_TRUE(ended.wait(2000));
        const TransferRequest& request = transfers.requests().constLast();
        EXPECT_EQ(request.arguments.first(), c.first);
        EXPECT_EQ(request.url(), u"http://forum.test/fwebkk/cm_freeboard/forum_list.html");
        EXPECT_EQ(request.workingDirectory, data.forumListPath());
        // Whatever the proxy preferences, no option starting with -b, -c, -u or -D is ever passed.
        for (const QString& argument : request.arguments)
            EXPECT_FALSE(argument.startsWith(u"-b") || argument.startsWith(u"-c") ||
                         argument.startsWith(u"-u") || argument.startsWith(u"-D"))
                << argument.toStdString();
    }
}

TEST_F(ForumListDownloadTest, ForumListReplacedOnlyBySuccessfulDownload)
{
    showForums({u"fold"_s});
    // old holds the exact bytes showForums wrote, so any change to the forum list file can be
    // detected.
    const QByteArray old = QByteArray(forumListPage({u"fold"_s}));
    struct Case
    {
        const char* what;
        int status;
        bool cancel;
        QStringList forums;
        int alerts;
        int returnCode;
    };
    // A failing status alerts once and ends with code 1; a cancelled transfer ends with code 1 and
    // no alert; only status 0 ends with code 0 and replaces the list.
    const Case cases[] = {
        {"failed", 22, false, {u"fold"_s}, 1, 1},
        {"cancelled", -1, true, {u"fold"_s}, 0, 1},
        {"succeeded", 0, false, {u"fa"_s, u"fb"_s}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        transfers.setResponder([&c](const TransferRequest& request) -> std::optional<int> {
            QFile file(request.outputPath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Failing and cancelled transfers still leave partial bytes in the output, so the test
            // checks that these never reach the forum list file.
            file.write(c.status == 0 ? forumListPage({u"fa"_s, u"fb"_s}) : QByteArray("<html>partial"));
            file.close();
            if (c.cancel)
                return std::nullopt;
            return c.status;
        });
        QSignalSpy ended(&download, &ForumListDownload::forumListDownloadEnded);
        ASSERT_TRUE(download.boardInfoDownload(u"http://forum.test/list.html"_s));
        // The gate is held while a transfer runs and must be released at the end of every case
        // (checked below).
        EXPECT_TRUE(gate.isBusy());
        if (c.cancel)
            download.boardDownloadCancel();
        else
            ASSERT_TRUE(ended.wait(2000));
        ASSERT_TRUE(waitUntilIdle(download));
        EXPECT_FALSE(gate.isBusy());
        ASSERT_EQ(ended.size(), 1);
        EXPECT_EQ(ended.first().first().toInt(), c.returnCode);
        EXPECT_EQ(alerts.alerts().size(), c.alerts);
        QStringList shown;
        for (const ForumListEntry& forum : download.forumListArray())
            shown.append(forum.goCommand);
        EXPECT_EQ(shown, c.forums);
        // On failure or cancel the old page stays byte for byte; on success the downloaded page
        // replaces it.
        EXPECT_EQ(readFile(forumListFile()), c.status == 0 ? forumListPage({u"fa"_s, u"fb"_s}) : old);
        // The hidden download file is removed in every case.
        EXPECT_FALSE(QFile::exists(data.forumListPath() + u"/.forum_list.html.download"));
    }
}

TEST_F(ForumListDownloadTest, BoardInfoTriesEachUrlThenGivesUpOnThatForum)
{
    showForums({u"f1"_s, u"f2"_s, u"fnoini"_s, u"f3"_s, u"f4"_s});
    // Rows 0 to 3 are ticked, so f4 is never requested.
    for (const int row : {0, 1, 2, 3})
        download.setDownloadCheck(row, true);
    QFile old(boardListFile(u"f2"_s));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous f2 list");
    old.close();
    // f2 and fnoini fail everywhere; f1 and f3 succeed at their own URL.
    transfers.setResponder([](const TransferRequest& request) -> std::optional<int> {
        QFile file(request.outputPath());
        if (file.open(QIODevice::WriteOnly))
            file.write("board list of " + request.url().toUtf8());
        const bool fails = request.url().contains(u"f2") || request.url().contains(u"fnoini");
        return fails ? 22 : 0;
    });
    QSignalSpy progress(&download, &ForumListDownload::boardInfoProgressChanged);
    QSignalSpy ended(&download, &ForumListDownload::boardInfoDownloadEnded);
    ASSERT_TRUE(download.selectedBoardInfoDownload());
    ASSERT_TRUE(ended.wait(3000));
    // The whole download still ends with code 0 even though two forums failed.
    EXPECT_EQ(ended.first().first().toInt(), 0);
    // f2 takes four requests, one for each attempt; fnoini, having no own URL, takes the three
    // fallbacks; then the download moves on to f3.
    EXPECT_EQ(transfers.urls(), (QStringList{
                                    u"http://f.test/f1/own.html"_s,
                                    u"http://f.test/f2/own.html"_s,
                                    u"http://forum.test/f2/cm_freeboard.html"_s,
                                    u"http://portal.test/forum/f2/cm_freeboard.html"_s,
                                    u"http://forum.test/fwebkk/cm_freeboard/f2/cm_freeboard.html"_s,
                                    u"http://forum.test/fnoini/cm_freeboard.html"_s,
                                    u"http://portal.test/forum/fnoini/cm_freeboard.html"_s,
                                    u"http://forum.test/fwebkk/cm_freeboard/fnoini/cm_freeboard.html"_s,
                                    u"http://f.test/f3/own.html"_s,
                                }));
    for (const TransferRequest& request : transfers.requests())
        EXPECT_EQ(request.workingDirectory, data.freeboardListPath());
    QList<double> values;
    for (const QList<QVariant>& signal : progress)
        values.append(signal.first().toDouble());
    // With four ticked forums, the progress signal carries exactly 0, 25 and 100.
    EXPECT_EQ(values, (QList<double>{0, 25, 100}));
    // Each forum that fails at every URL gives one alert, titled ForumListDownloadErrorTitle and
    // with a message that starts with the go command.
    ASSERT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.alerts()[0].title, uiText(u"ForumListDownloadErrorTitle"));
    EXPECT_EQ(alerts.alerts()[0].message, u"f2 " + uiText(u"CM_FreeboardDownloadErrorMessage"));
    EXPECT_EQ(readFile(boardListFile(u"f1"_s)), "board list of http://f.test/f1/own.html");
    // A forum that fails keeps its earlier board list, and no file is made for one that had none
    // (fnoini).
    EXPECT_EQ(readFile(boardListFile(u"f2"_s)), "previous f2 list");
    EXPECT_FALSE(QFile::exists(boardListFile(u"fnoini"_s)));
    // Hidden files are listed too, so a leftover ".<go>.download" file would fail this check.
    EXPECT_EQ(QDir(data.freeboardListPath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"f1"_s, u"f2"_s, u"f3"_s}));
    EXPECT_FALSE(gate.isBusy());
}

TEST_F(ForumListDownloadTest, StopEndsTheBoardInfoDownloadQuietly)
{
    showForums({u"f1"_s, u"f2"_s});
    download.setDownloadCheck(0, true);
    download.setDownloadCheck(1, true);
    // Every transfer stays running, so the first ticked forum is still downloading when the second
    // call and the stop come.
    transfers.setResponder([](const TransferRequest& request) -> std::optional<int> {
        QFile file(request.outputPath());
        if (file.open(QIODevice::WriteOnly))
            file.write("half");
        return std::nullopt; // still running
    });
    QSignalSpy ended(&download, &ForumListDownload::boardInfoDownloadEnded);
    ASSERT_TRUE(download.selectedBoardInfoDownload());
    // Another download waits for this one.
    EXPECT_FALSE(download.boardInfoDownload(download.defaultForumListUrl()));
    EXPECT_EQ(alerts.beeps(), 1);
    download.stopBoardDownload();
    ASSERT_TRUE(waitUntilIdle(download));
    // Events are processed once more, so a transfer that started after the stop would be counted
    // below.
    QCoreApplication::processEvents();
    // Only f1's transfer was ever started; the stop ends the download before f2.
    EXPECT_EQ(transfers.requests().size(), 1);
    ASSERT_EQ(ended.size(), 1);
    // A stopped download ends with code 1, shows no alert and removes the partial file.
    EXPECT_EQ(ended.first().first().toInt(), 1);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_TRUE(QDir(data.freeboardListPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(gate.isBusy());

    // Nothing ticked: nothing starts.
    download.setDownloadCheck(0, false);
    download.setDownloadCheck(1, false);
    // With no row ticked, selectedBoardInfoDownload returns false and makes no request.
    EXPECT_FALSE(download.selectedBoardInfoDownload());
    EXPECT_EQ(transfers.requests().size(), 1);
}

TEST_F(ForumListDownloadTest, SortingAndClearing)
{
    showForums({u"fb"_s, u"fc"_s, u"fa"_s});
    download.setDownloadCheck(1, true);
    const auto order = [this] {
        QStringList names;
        for (const ForumListEntry& forum : download.forumListArray())
            names.append(forum.goCommand);
        return names;
    };
    // The ticked fc moves to the front, while fb and fa keep the order they had.
    download.sortForumList(ForumListDownload::SortColumn::DownloadCheckBox);
    EXPECT_EQ(order(), (QStringList{u"fc"_s, u"fb"_s, u"fa"_s}));
    download.sortForumList(ForumListDownload::SortColumn::GoCommand);
    EXPECT_EQ(order(), (QStringList{u"fa"_s, u"fb"_s, u"fc"_s}));
    // Each caption is its go command in upper case, so sorting by forum name gives the same order
    // as sorting by go command.
    download.sortForumList(ForumListDownload::SortColumn::ForumName);
    EXPECT_EQ(order(), (QStringList{u"fa"_s, u"fb"_s, u"fc"_s}));

    // These files, one of them hidden, are written where the freeboard list folder is expected and
    // must be removed by allClearBoardinfo along with the forum list file.
    dir.writeFile(u"cm_freeboardList/fa"_s, "x");
    dir.writeFile(u"cm_freeboardList/.fb.download"_s, "x");
    download.allClearBoardinfo();
    EXPECT_TRUE(download.forumListArray().isEmpty());
    EXPECT_TRUE(QDir(data.forumListPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(
        QDir(data.freeboardListPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
