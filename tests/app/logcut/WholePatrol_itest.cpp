// A whole patrol as the window wires it: the communication run against the simulated
// service with the real /usr/bin/curl, its end handing Tmp to the log cutting run with the
// real tavrelsplit; what the user then finds in Warehouse, Post and SentMessages.

#include "app/FakeLogCutPanel.h"
#include "app/logcut/LogCutRun.h"
#include "comm/CurlTransferFactory.h"
#include "comm/QueuedFiles.h"
#include "comm/RunFixture.h"
#include "forumsim/ForumSimProcess.h"
#include "store/UncutPages.h"
#include "support/BoardLogLists.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The numbers from 1 to the board's "NumberOfLastMes" that its log lacks.
QStringList missingUpToLastNumber(const BoardLogFile& log)
{
    // Starts from every number 1 to "NumberOfLastMes" as text and strikes each one a record
    // carries, so a last number of 5 with records 1, 2 and 4 leaves "3" and "5"; an explanation
    // record numbered 0 is never in the range and so never counts as missing.
    QStringList missing = numberRange(1, log.header().numberOfLastMes().toInt());
    // removeAll drops every copy, so a number stored twice still disappears from the list once.
    for (const MessageRecord& record : log.body())
        missing.removeAll(record.number());
    return missing;
}

// The records whose text holds `text`.
QList<MessageRecord> recordsHolding(const BoardLogFile& log, const QString& text)
{
    // The match is a substring test on the contents, so a text that lies inside a longer one also
    // finds that record; the tests use distinct texts and assert a count of one.
    QList<MessageRecord> found;
    for (const MessageRecord& record : log.body()) {
        if (record.contents().contains(text))
            found.append(record);
    }
    return found;
}

// Runs the simulated service as a process, real curl transfers feeding the communication fixture,
// and a log cutting run wired to that fixture's data folder, preferences, alerts and log, so one
// patrol goes from network to Warehouse.
class WholePatrol : public ::testing::Test
{
protected:
    // Members are built in declaration order, and `transfers` is declared before `f`, so the
    // factory exists when the fixture takes it.
    WholePatrol()
        : f(transfers)
    {}

    // Each test gets a fresh simulator started from the patrol scenario; if it cannot start, the
    // simulator's error text is shown and the test stops here.
    void SetUp() override
    {
        ASSERT_TRUE(sim.start({u"--scenario"_s, fixturePath(u"app/patrol_scenario.json"_s)}))
            << sim.errorText().toStdString();
        // CURL_HOME is where curl looks for its configuration, so the real curl picks up what the
        // simulator provides; TearDown removes it again for later tests.
        qputenv("CURL_HOME", sim.curlHome().toLocal8Bit());
        f.m_preferences.set(Pref::HatsugenIntervalTime, 0.2);
        // The two runs joined as the window joins them.
        logCut = std::make_unique<LogCutRun>(LogCutRun::Collaborators{
            f.m_dataFolder, f.m_preferences, f.m_configuration, f.m_alerts, f.m_log, sheet,
            binaryDir() + u"/tavrelsplit"_s, [this] { ++saves; }, [this] { ++refreshes; }});
        // The first hook cuts Tmp once communication is done; the second hands over pages left
        // uncut with a callback for when they are finished and passes back whether
        // cutCutUncutPages started anything, which the leftover-pages test relies on to cut before
        // Tmp is emptied.
        f.m_run.setStepHooks(
            {[this] { logCut->cutTempLog(); },
             [this](std::function<void()> done) { return logCut->cutUncutPages(std::move(done)); }});

        // Every board of the patrol list, the top page of forum fpat and MyDesk access go into the
        // settings saved under "patrol", the name patrol() runs.
        CommunicationSettings settings;
        for (const auto& [base, id] : boards())
            settings.junkaiArray.append(RunFixture::board(base, id));
        settings.forumTopDownloadArray = {RunFixture::forumTop(
            u"fpat"_s, u"http://" + f.m_configuration.memberHost() + u"/forum/fpat/top.go")};
        settings.isMyDeskMessageAccess = true;
        f.writeSettings(u"patrol"_s, settings);
    }
    void TearDown() override { qunsetenv("CURL_HOME"); }

    // The patrol list: new-style, https, old-style, and an ISO-2022-JP board on its own host.
    QList<QPair<QString, QString>> boards() const
    {
        // Each pair is a board's base URL and its id; the order is the order the boards are
        // patrolled and fetched.
        const ServiceConfiguration& c = f.m_configuration;
        return {{u"http://" + c.boardHostA() + u"/nbbin/nb_wrent/", u"new1"_s},
                {u"https://" + c.boardHostA() + u"/nbbin/nb_wrent/", u"sec1"_s},
                {u"http://" + c.boardHostE() + u"/mes/cf_wrent/", u"old1"_s},
                {u"http://" + c.boardHostC() + u"/nbbin/nb_wrent/", u"jis1"_s}};
    }

    // Runs `command` and the log cutting that follows it; false when either did not end, or
    // the communication run failed.
    bool patrol(void (CommunicationRun::*command)() = &CommunicationRun::tsuushinJunkai)
    {
        // The spy is attached before the run starts, so an end signalled while f.run is still on
        // the stack is not missed.
        QSignalSpy cut(logCut.get(), &LogCutRun::logCutEnded);
        // Anything other than true, including a run that did not end, counts as a failed patrol.
        if (f.run(u"patrol"_s, command) != true)
            return false;
        // A cut still going is given up to 60 seconds; one already over must have signalled its
        // end, and a cut that never started makes the patrol fail.
        return logCut->isRunning() ? cut.wait(60000) : !cut.isEmpty();
    }

    // A log that cannot be read fails the check but yields an empty BoardLogFile, so the rest of
    // the test still runs.
    BoardLogFile board(const QString& id) const
    {
        std::optional<BoardLogFile> file = BoardLogFile::read(f.m_dataFolder.warehousePath() + u'/' + id);
        EXPECT_TRUE(file) << id.toStdString();
        return file.value_or(BoardLogFile());
    }
    int lastNumberOnService(const QString& id) const
    {
        // Asks the simulator's admin interface; -1 when the reply has no usable "lastNumber".
        return sim.adminGet(u"/boards/"_s + id).value(u"lastNumber"_s).toInt(-1);
    }
    // A nonzero `comment` adds it as wr_psq; for example ("sec1", 3) gives https, host A,
    // "/nbbin/nb_wrent_do?bid=sec1&wr_type=M&wr_psq=3", while 0 gives a new post with no wr_psq.
    QString postURL(const QString& id, int comment = 0) const
    {
        const ServiceConfiguration& c = f.m_configuration;
        const QString tail = u"_do?bid="_s + id + u"&wr_type=M"_s +
                             (comment ? u"&wr_psq="_s + QString::number(comment) : QString());
        if (id == u"old1")
            return u"http://" + c.boardHostE() + u"/mes/cf_wrent" + tail;
        return (id == u"sec1" ? u"https://"_s : u"http://"_s) + c.boardHostA() + u"/nbbin/nb_wrent" + tail;
    }
    void deliver(const QString& text)
    {
        // Puts a MyDesk message from TAV00002 into TAV00001's inbox on the service.
        sim.adminPost(u"/mydesk"_s,
                      {{u"to"_s, u"TAV00001"_s}, {u"from"_s, u"TAV00002"_s}, {u"text"_s, text}});
    }
    // The board posts the service stored (MyDesk sends are logged there too).
    QList<QJsonObject> boardPosts() const
    {
        QList<QJsonObject> posts;
        for (const QJsonValue& value : sim.adminGet(u"/posts"_s).value(u"posts"_s).toArray()) {
            // Posts of kind "mydesk" are skipped, so only board posts are counted.
            if (value.toObject().value(u"kind"_s).toString() != u"mydesk")
                posts.append(value.toObject());
        }
        return posts;
    }
    // The boards whose pages were requested, in order, once each.
    QStringList boardsFetched() const
    {
        // Captures the path segment before "/wr_page=<digits>/"; a URL ending "/new1/wr_page=2/"
        // yields "new1", and later pages of the same board add nothing, keeping first-request
        // order.
        static const QRegularExpression page(u"/([^/]+)/wr_page=\\d+/"_s);
        QStringList names;
        for (const QJsonValue& value : sim.adminGet(u"/requests"_s).value(u"requests"_s).toArray()) {
            const QRegularExpressionMatch match = page.match(value.toObject().value(u"url"_s).toString());
            if (match.hasMatch() && !names.contains(match.captured(1)))
                names.append(match.captured(1));
        }
        return names;
    }

    ForumSimProcess sim;
    CurlTransferFactory transfers;
    RunFixture f;
    FakeLogCutPanel sheet;
    std::unique_ptr<LogCutRun> logCut;
    int saves = 0;
    int refreshes = 0;
};

} // namespace

TEST_F(WholePatrol, PatrolPostsReceivesAndCutsEveryBoardKindIntoItsLog)
{
    const QString post = f.m_dataFolder.postPath();
    // Comment 0 makes a new post; 3 and 5 answer those message numbers, and the "5-" in the third
    // file name goes with its comment number.
    const struct
    {
        QString file;
        QString board;
        int comment;
        QString body;
    } posts[] = {
        {u"fa.1212110001"_s, u"new1"_s, 0, u"新形式への新しい発言"_s},
        {u"fb.1212110002"_s, u"sec1"_s, 3, u"https の三番へのコメント"_s},
        {u"fc.5-1212110003"_s, u"old1"_s, 5, u"旧形式の五番へのコメント"_s},
    };
    for (const auto& p : posts)
        writeBoardPost(post, p.file, postURL(p.board, p.comment), p.body);
    // A MyDesk message to the user's own id, so it comes back with the two delivered ones.
    writeMyDeskMessage(post, u"message.1212110004"_s, u"TAV00001"_s, u"自分への便り"_s);
    deliver(u"未読の便り一"_s);
    deliver(u"未読の便り二"_s);

    ASSERT_TRUE(patrol());
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
    // The order follows the patrol list, each board once, even though every board has several
    // pages.
    EXPECT_EQ(boardsFetched(), QStringList({u"new1"_s, u"sec1"_s, u"old1"_s, u"jis1"_s}));

    const struct
    {
        QString id;
        QString explanation; // none when null
    } expected[] = {
        {u"new1"_s, u"新形式の会議室です。"_s},
        {u"sec1"_s, QString()},
        {u"old1"_s, u"旧形式の会議室です。"_s},
        {u"jis1"_s, u"ISO-2022-JP の会議室です。"_s},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id.toStdString());
        const BoardLogFile log = board(e.id);
        const int last = lastNumberOnService(e.id);
        ASSERT_GT(last, 20); // more than one page
        // A board with an explanation gets record "0" before 1 to last; sec1 has none.
        EXPECT_EQ(numbersOf(log),
                  (e.explanation.isNull() ? QStringList() : QStringList{u"0"_s}) + numberRange(1, last));
        if (!e.explanation.isNull()) {
            EXPECT_EQ(log.body().first().contents(), e.explanation);
            EXPECT_EQ(log.body().first().lock(), u"YES"_s);
        }
        // Everything arrived unread, the explanation too.
        EXPECT_EQ(log.header().midokuSu(), QString::number(log.body().size()));
        EXPECT_EQ(log.header().numberOfLastMes(), QString::number(last));
        EXPECT_FALSE(log.header().dateOfLastMes().isEmpty());
        EXPECT_EQ(log.header().dateOfLastMes(), log.body().last().date());
    }

    // Each post is on the service and came back into its board's log.
    const QList<QJsonObject> stored = boardPosts();
    ASSERT_EQ(stored.size(), 3);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const auto& p = posts[i];
        SCOPED_TRACE(p.file.toStdString());
        EXPECT_EQ(stored.at(i).value(u"board"_s).toString(), p.board);
        EXPECT_EQ(stored.at(i).value(u"wr_con1"_s).toString(), p.body);
        const QList<MessageRecord> records = recordsHolding(board(p.board), p.body);
        ASSERT_EQ(records.size(), 1);
        // Each post is the newest message of its board, so it holds the service's last number.
        EXPECT_EQ(records.first().number(), QString::number(lastNumberOnService(p.board)));
        EXPECT_EQ(records.first().comment(), QString::number(p.comment));
    }
    // Every queued file, board posts and the MyDesk message alike, moves to SentMessages and Post
    // is left empty.
    EXPECT_EQ(
        fileNames(f.m_dataFolder.sentMessagesPath()),
        QStringList({u"fa.1212110001"_s, u"fb.1212110002"_s, u"fc.5-1212110003"_s, u"message.1212110004"_s}));
    EXPECT_TRUE(fileNames(post).isEmpty());

    // The MyDesk messages, the one sent in this run among them, are in the "message" log.
    const BoardLogFile messages = board(u"message"_s);
    // Two delivered messages plus the one sent to self make three.
    EXPECT_EQ(messages.body().size(), 3);
    for (const QString& text : {u"未読の便り一"_s, u"未読の便り二"_s, u"自分への便り"_s})
        EXPECT_EQ(recordsHolding(messages, text).size(), 1) << text.toStdString();
    EXPECT_EQ(messages.header().midokuSu(), u"3"_s);

    // Warehouse holds the boards and nothing else; the sheet came and went once.
    EXPECT_EQ(fileNames(f.m_dataFolder.warehousePath()),
              QStringList({u"jis1"_s, u"message"_s, u"new1"_s, u"old1"_s, u"sec1"_s}));
    // One patrol gives one save, one sheet shown and closed, one refresh.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sheet.shown, 1);
    EXPECT_EQ(sheet.closed, 1);
    EXPECT_FALSE(sheet.visible);
    EXPECT_EQ(refreshes, 1);
    // The communication panel is hidden once the patrol ends.
    EXPECT_FALSE(f.m_panel.visible);
}

TEST_F(WholePatrol, SecondPatrolAddsOnlyWhatIsNew)
{
    deliver(u"最初の便り"_s);
    ASSERT_TRUE(patrol());
    // The user reads two of the boards in between, as a save point writes them.
    const QStringList readByTheUser{u"new1"_s, u"message"_s};
    // Marks every record read and writes the file back, as a save point would, so new messages are
    // the only unread ones afterwards.
    for (const QString& id : readByTheUser) {
        BoardLogFile log = board(id);
        for (MessageRecord& record : log.body())
            record.setDontRead(u"NO"_s);
        log.header().setMidokuSu(u"0"_s);
        ASSERT_TRUE(log.write(f.m_dataFolder.warehousePath() + u'/' + id));
    }
    QHash<QString, QPair<qsizetype, int>> before; // records, unread
    QHash<QString, QByteArray> bytes;
    for (const QString& id : {u"new1"_s, u"sec1"_s, u"old1"_s, u"jis1"_s, u"message"_s}) {
        const BoardLogFile log = board(id);
        before.insert(id, {log.body().size(), log.header().midokuSu().toInt()});
        bytes.insert(id, readFile(f.m_dataFolder.warehousePath() + u'/' + id));
    }

    sim.adminPost(u"/boards/new1/messages"_s, {{u"count"_s, 3}});
    sim.adminPost(
        u"/boards/old1/messages"_s,
        {{u"title"_s, u"追加"_s}, {u"member"_s, u"TAV00002"_s}, {u"body"_s, u"二度目の巡回までに"_s}});
    deliver(u"二通目の便り"_s);
    // Clears the request record so boardsFetched sees only the second patrol.
    sim.adminPost(u"/requests/clear"_s);
    ASSERT_TRUE(patrol());
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());

    // The forum top page dropped the boards without news.
    EXPECT_EQ(boardsFetched(), QStringList({u"new1"_s, u"old1"_s}));
    const struct
    {
        QString id;
        int added;
    } cases[] = {{u"new1"_s, 3}, {u"old1"_s, 1}, {u"message"_s, 1}, {u"sec1"_s, 0}, {u"jis1"_s, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const BoardLogFile log = board(c.id);
        // Both the record count and the unread count grow by exactly the added messages; read
        // boards start from 0 unread.
        EXPECT_EQ(log.body().size(), before.value(c.id).first + c.added);
        EXPECT_EQ(log.header().midokuSu(), QString::number(before.value(c.id).second + c.added));
        // The MyDesk log has no board on the service to compare numbers with.
        if (c.id != u"message") {
            EXPECT_EQ(log.header().numberOfLastMes(), QString::number(lastNumberOnService(c.id)));
            EXPECT_EQ(log.body().last().number(), log.header().numberOfLastMes());
        }
        // A board with nothing new is not rewritten; its bytes stay equal.
        if (c.added == 0) {
            EXPECT_EQ(readFile(f.m_dataFolder.warehousePath() + u'/' + c.id), bytes.value(c.id));
        }
    }
    QStringList unread;
    const BoardLogFile news = board(u"new1"_s);
    for (const MessageRecord& record : news.body()) {
        if (record.dontRead() == u"YES")
            unread.append(record.number());
    }
    // new1 held 25 messages, so the three added are 26 to 28 and are the only unread ones.
    EXPECT_EQ(unread, numberRange(26, 28));
    EXPECT_EQ(recordsHolding(board(u"old1"_s), u"二度目の巡回までに"_s).size(), 1);
    EXPECT_EQ(recordsHolding(board(u"message"_s), u"二通目の便り"_s).size(), 1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(sheet.closed, 2);
}

TEST_F(WholePatrol, BoardRestartedOnTheServiceLeavesABackupAndAFreshLog)
{
    ASSERT_TRUE(patrol());
    const BoardLogFile old = board(u"new1"_s);
    ASSERT_EQ(old.header().numberOfLastMes(), u"25"_s);

    // The service starts new1 over with four messages, below the 25 already stored.
    sim.adminPost(u"/boards/new1/restart"_s, {{u"count"_s, 4}});
    ASSERT_TRUE(patrol());
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());

    const QString path = f.m_dataFolder.warehousePath() + u"/new1"_s;
    const std::optional<BoardLogFile> backup = BoardLogFile::read(path + u".1"_s);
    ASSERT_TRUE(backup);
    // The old log moves to backup .1 unchanged and no second backup appears.
    EXPECT_EQ(numbersOf(*backup), numbersOf(old));
    EXPECT_FALSE(QFile::exists(path + u".2"_s));
    const BoardLogFile fresh = board(u"new1"_s);
    EXPECT_EQ(numbersOf(fresh), QStringList({u"0"_s}) + numberRange(1, 4));
    EXPECT_EQ(fresh.header().numberOfLastMes(), u"4"_s);
    EXPECT_EQ(fresh.header().dateOfLastMes(), fresh.body().last().date());
    // Four messages plus the explanation, all unread, make five.
    EXPECT_EQ(fresh.header().midokuSu(), u"5"_s);
    EXPECT_EQ(fresh.header().kaigishitsuName(), old.header().kaigishitsuName());
}

TEST_F(WholePatrol, ReceiveOnlyThenSendOnlyThroughTheWholeChain)
{
    const QString post = f.m_dataFolder.postPath();
    writeBoardPost(post, u"fa.1212110001"_s, postURL(u"new1"_s), u"後で送る発言"_s);
    writeMyDeskMessage(post, u"message.1212110002"_s, u"TAV00001"_s, u"後で送る便り"_s);
    deliver(u"受信だけで読む便り"_s);
    const QStringList allBoards{u"jis1"_s, u"message"_s, u"new1"_s, u"old1"_s, u"sec1"_s};

    // Each case runs one command and checks the folders against the state the case before left.
    const struct
    {
        const char* name;
        void (CommunicationRun::*command)();
        QStringList warehouse;
        QStringList queued;
        QStringList sent;
        qsizetype posts;      // on the service
        qsizetype myDeskLog;  // records in the "message" log
        bool boardsUnchanged; // since the case before
    } cases[] = {
        {"receive only: every board and the inbox, nothing sent",
         &CommunicationRun::tsuushinJushin,
         allBoards,
         {u"fa.1212110001"_s, u"message.1212110002"_s},
         {},
         0,
         1,
         false},
        {"send only: both queued messages go, no board or inbox is fetched",
         &CommunicationRun::tsuushinSoushin,
         allBoards,
         {},
         {u"fa.1212110001"_s, u"message.1212110002"_s},
         1,
         1,
         true},
    };
    QHash<QString, QByteArray> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(patrol(c.command));
        EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
        EXPECT_EQ(fileNames(f.m_dataFolder.warehousePath()), c.warehouse);
        EXPECT_EQ(fileNames(post), c.queued);
        EXPECT_EQ(fileNames(f.m_dataFolder.sentMessagesPath()), c.sent);
        EXPECT_EQ(boardPosts().size(), c.posts);
        EXPECT_EQ(board(u"message"_s).body().size(), c.myDeskLog);
        for (const QString& id : allBoards) {
            const QByteArray now = readFile(f.m_dataFolder.warehousePath() + u'/' + id);
            // Send only must leave every board log byte for byte as receive only left it.
            if (c.boardsUnchanged) {
                EXPECT_EQ(now, previous.value(id)) << id.toStdString();
            }
            previous.insert(id, now);
        }
    }
    // Send only fetches nothing, so the log stays at 25 while the service moved on to 26 with the
    // new post.
    EXPECT_EQ(board(u"new1"_s).header().numberOfLastMes(), u"25"_s);
    EXPECT_EQ(lastNumberOnService(u"new1"_s), 26);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(WholePatrol, StoppedCuttingLosesNoMessageAndTheNextPatrolCutsTheRestFirst)
{
    ASSERT_TRUE(patrol());
    ASSERT_EQ(board(u"new1"_s).header().numberOfLastMes(), u"25"_s);

    // 100 new messages come as five pages, the newest first; stop is pressed while the second
    // page is being cut.
    sim.adminPost(u"/boards/new1/messages"_s, {{u"count"_s, 100}});
    // The stop is queued from the sheet's text change, so it reaches the run through the event
    // loop while the second page is being cut.
    sheet.onText = [this](const QString& text) {
        if (text == u"new1.2")
            QMetaObject::invokeMethod(
                logCut.get(), [this] { logCut->stopLogCut(); }, Qt::QueuedConnection);
    };
    ASSERT_TRUE(patrol());
    sheet.onText = nullptr;
    EXPECT_EQ(f.alertTitles(), QStringList{uiText(u"StopLogCutAlertTitle")});
    const BoardLogFile stopped = board(u"new1"_s);
    // A full cut would hold the explanation plus 125 records; fewer shows the stop came before the
    // end.
    ASSERT_LT(stopped.body().size(), 1 + 125) << "the stop came too late";
    // The pages not cut wait in Tmp, and the last number has not passed their messages.
    EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u"/new1.5"_s));
    // The last number was not moved past messages still waiting in Tmp, so no gap opens below it.
    EXPECT_EQ(missingUpToLastNumber(stopped), QStringList());

    // The next patrol cuts them before it empties Tmp: the board is then complete and has no
    // news, so nothing of it is fetched again.
    f.m_alerts.clear();
    sim.adminPost(u"/requests/clear"_s);
    ASSERT_TRUE(patrol());
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
    const BoardLogFile after = board(u"new1"_s);
    EXPECT_EQ(numbersOf(after), QStringList{u"0"_s} + numberRange(1, 125));
    EXPECT_EQ(after.header().numberOfLastMes(), u"125"_s);
    EXPECT_EQ(after.header().dateOfLastMes(), after.body().last().date());
    EXPECT_EQ(after.header().midokuSu(), QString::number(after.unreadCount()));
    // After the leftover pages are cut the board has no news, so the forum top page lets no board
    // be fetched.
    EXPECT_TRUE(boardsFetched().isEmpty());
    // The sheet: once per patrol, and once more for the pages left over.
    EXPECT_EQ(sheet.shown, 4);
    // Refreshes follow the sheet: one per cutting run, leftovers included.
    EXPECT_EQ(refreshes, 4);
    EXPECT_TRUE(UncutPages(f.m_dataFolder.tmpPath()).names().isEmpty());
}
