// The command-line patrol as cron or a systemd timer runs it: the tavrel-patrol program with
// Tavrel's preferences file, the ID and password in the session's keyring, the real curl
// against the simulated service and the real tavrelsplit beside it. The tests store the
// service ID in the keyring under Tavrel's own item names, so they take turns with the other
// keyring tests ("Keyring" in the fixture's name) and run only in the private test session.

#include "comm/QueuedFiles.h"
#include "comm/RunReport.h"
#include "comm/ServiceAccount.h"
#include "forumsim/ForumSimProcess.h"
#include "platform/FakeSystemLog.h"
#include "platform/system/SecretServiceKeychain.h"
#include "store/BoardLogFile.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/Preferences.h"
#include "store/ServiceConfiguration.h"
#include "support/BoardLogLists.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Outcome of one tavrel-patrol run. exitCode stays -1 when the run outlived the timeout and was
// killed, or did not end normally, so any expected exit code fails in those cases.
struct PatrolResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// SetUp builds a fresh data folder, a preferences file naming it, "patrol" communication settings
// with four boards and one forum top, and the service ID in the keyring. Each test then runs the
// real program through patrol() and checks the warehouse and the simulator's admin API. keychain
// is built from keychainLog, so keychainLog must stay declared before it.
class PatrolWithKeyring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Outside the private session the test is skipped before anything is written, so the
        // user's own keyring items under Tavrel's names are not touched.
        if (qEnvironmentVariableIsEmpty("TAVREL_IN_TEST_SESSION"))
            GTEST_SKIP() << "stores Tavrel's keyring items: run it in scripts/with-test-session";
        // The boards' message counts come from this scenario fixture; the tests read them back
        // through lastNumberOnService instead of writing them out.
        ASSERT_TRUE(sim.start({u"--scenario"_s, fixturePath(u"app/patrol_scenario.json"_s)}))
            << sim.errorText().toStdString();
        // An empty string stands for a failed create, so the assert below ends the test there.
        dataPath = DataFolder::create(dir.makeDir(u"data"_s)).value_or(QString());
        ASSERT_FALSE(dataPath.isEmpty());
        configHome = dir.makeDir(u"config"_s);
        // tavrel-patrol looks for this preferences file under XDG_CONFIG_HOME, which environment()
        // sets to configHome, so the child finds this data folder.
        Preferences preferences(configHome + u"/org.tavrel.Tavrel.plist"_s);
        preferences.set(Pref::TVLFolderPath, dataPath);
        preferences.set(Pref::HatsugenIntervalTime, 0.2);
        ASSERT_TRUE(preferences.sync());

        const ServiceConfiguration c;
        CommunicationSettings settings;
        // The four boards are: plain http and https on host A, an older path on host E, and host
        // C. jis1 on host C is the board the error test makes fail. The first test expects each
        // log to hold every number from 1 to the last, more than 20, so these settings must lead
        // to a whole-board fetch on an empty folder.
        for (const auto& [base, id] :
             QList<QPair<QString, QString>>{{u"http://" + c.boardHostA() + u"/nbbin/nb_wrent/", u"new1"_s},
                                            {u"https://" + c.boardHostA() + u"/nbbin/nb_wrent/", u"sec1"_s},
                                            {u"http://" + c.boardHostE() + u"/mes/cf_wrent/", u"old1"_s},
                                            {u"http://" + c.boardHostC() + u"/nbbin/nb_wrent/", u"jis1"_s}}) {
            PatrolEntry entry;
            entry.bbsID = id;
            entry.jushinURL = base;
            entry.urlFormat = PatrolEntry::makeUrlFormat(base, id);
            entry.readALL = u"YES"_s;
            entry.lastXMessage = u"20"_s;
            settings.junkaiArray.append(entry);
        }
        ForumTopEntry top;
        top.forumID = top.forumName = u"fpat"_s;
        top.forumTopURL = u"http://" + c.memberHost() + u"/forum/fpat/top.go";
        settings.forumTopDownloadArray = {top};
        // With this flag set, the run fetches My Desk messages. The tests read them back from the
        // "message" log.
        settings.isMyDeskMessageAccess = true;
        writeSettings(settings);
        // The first patrol exits 0 with this password. The wrong-password test overwrites it.
        storeServiceID(u"TAV00001"_s, u"neko-pass1"_s);
    }
    void TearDown() override
    {
        // Same condition as the skip in SetUp, so a skipped test never deletes real items.
        // Deleting items that are not there is no failure (see the keychain test).
        if (!qEnvironmentVariableIsEmpty("TAVREL_IN_TEST_SESSION")) {
            keychain.deleteGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName());
            keychain.deleteGenericPassword(ServiceAccount::passwordServiceName(),
                                           ServiceAccount::passwordAccountName());
        }
    }

    void writeSettings(const CommunicationSettings& settings)
    {
        // An ASSERT in a void helper returns only from the helper. The calling test carries on,
        // but gtest still marks it failed.
        ASSERT_TRUE(CommunicationSettingsFolder(folder().accessPath()).write(u"patrol"_s, settings));
    }
    void storeServiceID(const QString& id, const QString& password)
    {
        // The result is ignored here. The keychain test shows this call returns false when the
        // keyring cannot be reached.
        ServiceAccount(keychain).setNiftyIDAndPassword(id, password);
    }
    DataFolder folder() const { return DataFolder(dataPath); }

    // tavrel-patrol as a user's timer starts it: Tavrel's preferences under XDG_CONFIG_HOME,
    // curl led to the simulator by CURL_HOME.
    QProcessEnvironment environment() const
    {
        // curlEnvironment leads curl to the simulator. XDG_CONFIG_HOME makes the child read the
        // preferences written in SetUp instead of the user's.
        QProcessEnvironment environment = sim.curlEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, configHome);
        return environment;
    }
    void start(QProcess& process, const QStringList& arguments) const
    {
        process.setProcessEnvironment(environment());
        process.start(binaryDir() + u"/tavrel-patrol"_s, arguments);
    }
    // Waits up to 120 s. On timeout the process is killed and reaped. exitCode is read only on a
    // normal exit, so a kill or a crash leaves -1. The output is read in every case, so a hung run
    // still shows what it printed.
    static PatrolResult finish(QProcess& process)
    {
        PatrolResult result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        } else if (process.exitStatus() == QProcess::NormalExit) {
            result.exitCode = process.exitCode();
        }
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
    // The default runs the "patrol" settings written in SetUp.
    PatrolResult patrol(const QStringList& arguments = {u"patrol"_s}) const
    {
        QProcess process;
        start(process, arguments);
        return finish(process);
    }

    BoardLogFile board(const QString& id) const
    {
        // A board's log file is named by its ID, directly in the warehouse. A missing file records
        // a non-fatal failure and yields an empty BoardLogFile, so the test continues.
        std::optional<BoardLogFile> file = BoardLogFile::read(folder().warehousePath() + u'/' + id);
        EXPECT_TRUE(file) << id.toStdString();
        return file.value_or(BoardLogFile());
    }
    int lastNumberOnService(const QString& id) const
    {
        // Gives -1 when the simulator has no such board or no lastNumber, so ASSERT_GT(last, 20)
        // catches a wrong ID.
        return sim.adminGet(u"/boards/"_s + id).value(u"lastNumber"_s).toInt(-1);
    }
    // Every file under the data folder's Warehouse, with its bytes.
    QHash<QString, QByteArray> warehouseBytes() const
    {
        QHash<QString, QByteArray> files;
        // QDir::Hidden brings in the dot-named temporary files. The iterator does not recurse, so
        // the bare file name is unique enough as a key.
        QDirIterator it(folder().warehousePath(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(it.fileName(), readFile(path));
        }
        return files;
    }
    // The request URLs the service saw, in order.
    QStringList requestURLs() const
    {
        QStringList urls;
        for (const QJsonValue& value : sim.adminGet(u"/requests"_s).value(u"requests"_s).toArray())
            urls.append(value.toObject().value(u"url"_s).toString());
        return urls;
    }
    // Counts the posts the simulator has received; 0 means nothing was sent.
    qsizetype storedPosts() const { return sim.adminGet(u"/posts"_s).value(u"posts"_s).toArray().size(); }
    // The messages on the service of the boards that answer: all new to an empty data folder.
    int totalNewMessages() const
    {
        int total = 0;
        // jis1 is left out because the error test makes it fail. The sum is the new-message count
        // that test expects in its summary.
        for (const QString& id : {u"new1"_s, u"sec1"_s, u"old1"_s})
            total += lastNumberOnService(id);
        return total;
    }

    ForumSimProcess sim;
    TempDir dir;
    QString dataPath;
    QString configHome;
    FakeSystemLog keychainLog;
    SecretServiceKeychain keychain{keychainLog};
};

TEST_F(PatrolWithKeyring, TwoRunsTheSecondAddingExactlyTheNewMessages)
{
    // One My Desk message before the first run, so the "message" log starts with exactly one
    // entry.
    sim.adminPost(u"/mydesk"_s,
                  {{u"to"_s, u"TAV00001"_s}, {u"from"_s, u"TAV00002"_s}, {u"text"_s, u"最初の便り"_s}});
    const PatrolResult first = patrol();
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString() << first.out.toStdString();
    EXPECT_EQ(first.err, QString());
    // Progress lines: the login, each board received, the log cutting, the end.
    const QStringList lines = first.out.split(u'\n', Qt::SkipEmptyParts);
    // Only membership is checked, not order. Lines are compared whole, so their leading spaces
    // count.
    for (const QString& expected :
         QStringList{uiText(u"LoginMessage"), uiText(u"StatusJushin") + u" : new1",
                     uiText(u"StatusJushin") + u" : jis1", uiText(u"LogoutMessage"),
                     uiText(u"LogCutSheetMessage"), u"  new1.1"_s, uiText(u"CommandLinePatrolFinished")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << first.out.toStdString();

    QHash<QString, QPair<qsizetype, int>> before; // records, unread
    for (const QString& id : {u"new1"_s, u"sec1"_s, u"old1"_s, u"jis1"_s}) {
        SCOPED_TRACE(id.toStdString());
        const BoardLogFile log = board(id);
        const int last = lastNumberOnService(id);
        ASSERT_GT(last, 20);
        // The first entry may be an explanation entry that carries no message number, so it is
        // dropped before comparing with 1..last.
        EXPECT_EQ(numbersOf(log).mid(log.body().first().isExplanation() ? 1 : 0), numberRange(1, last));
        EXPECT_EQ(log.header().numberOfLastMes(), QString::number(last));
        // On an empty data folder every fetched message is unread, so the unread count equals the
        // number of records.
        EXPECT_EQ(log.header().midokuSu(), QString::number(log.body().size()));
        before.insert(id, {log.body().size(), log.header().midokuSu().toInt()});
    }
    EXPECT_EQ(board(u"message"_s).body().size(), 1);
    before.insert(u"message"_s, {1, 1});
    // Byte snapshot, used after the second run to show that boards with nothing new were not
    // rewritten at all.
    const QHash<QString, QByteArray> bytes = warehouseBytes();
    // The lock went with the program.
    DataFolderLock lock(dataPath);
    // tryLock succeeds only if the first patrol released the folder when it exited.
    EXPECT_TRUE(lock.tryLock());
    lock.unlock();

    // Between runs: 3 messages on new1, 1 on old1 and 1 on My Desk. sec1 and jis1 are left alone.
    sim.adminPost(u"/boards/new1/messages"_s, {{u"count"_s, 3}});
    sim.adminPost(
        u"/boards/old1/messages"_s,
        {{u"title"_s, u"追加"_s}, {u"member"_s, u"TAV00002"_s}, {u"body"_s, u"二度目の巡回までに"_s}});
    sim.adminPost(u"/mydesk"_s,
                  {{u"to"_s, u"TAV00001"_s}, {u"from"_s, u"TAV00002"_s}, {u"text"_s, u"二通目"_s}});
    const PatrolResult second = patrol();
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString() << second.out.toStdString();

    const struct
    {
        QString id;
        int added;
    } cases[] = {{u"new1"_s, 3}, {u"old1"_s, 1}, {u"message"_s, 1}, {u"sec1"_s, 0}, {u"jis1"_s, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const BoardLogFile log = board(c.id);
        // Records and unread count both grow by exactly the added count. For example, new1 with N
        // records and N unread must become N+3 and N+3.
        EXPECT_EQ(log.body().size(), before.value(c.id).first + c.added);
        EXPECT_EQ(log.header().midokuSu(), QString::number(before.value(c.id).second + c.added));
        // The My Desk log has no board on the service, so its last number is not compared.
        if (c.id != u"message") {
            EXPECT_EQ(log.header().numberOfLastMes(), QString::number(lastNumberOnService(c.id)));
        }
        // A board with nothing new must keep identical bytes, not merely equal content.
        if (c.added == 0) {
            EXPECT_EQ(readFile(folder().warehousePath() + u'/' + c.id), bytes.value(c.id));
        }
    }
    // New messages take the numbers after the previous last. With 3 added, new1 must therefore
    // have ended the first run at 25.
    EXPECT_EQ(board(u"new1"_s).body().last().number(), u"28"_s);
}

TEST_F(PatrolWithKeyring, ABoardAnsweredWithAnErrorIsNamedTheOthersAreCutAndTheExitStatusIsTwo)
{
    // The simulator answers jis1's board page with a failure. The expected reason below is HTTP
    // 500.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:jis1"_s}, {u"mode"_s, u"fail"_s}});
    const PatrolResult result = patrol();
    EXPECT_EQ(result.exitCode, 2) << result.err.toStdString() << result.out.toStdString();
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // The summary, then every failed item with its reason.
    const QString failure = RunReport::failureLine(
        {uiText(u"TsushinStepBoardPage").arg(u"jis1"_s, u"1"_s), RunReport::httpReason(500)});
    // The summary line is found by its prefix, RunSummaryFinished with an empty argument. The
    // prefix is escaped, so its text is matched literally.
    const QStringList summaries = lines.filter(QRegularExpression(
        u"^"_s + QRegularExpression::escape(uiText(u"RunSummaryFinished").arg(QString()))));
    ASSERT_EQ(summaries.size(), 1) << result.out.toStdString();
    // totalNewMessages covers only the three boards that answered, since jis1 stored nothing.
    EXPECT_TRUE(summaries.constFirst().endsWith(
        uiText(u"RunSummaryCounts").arg(u"3"_s, QString::number(totalNewMessages()), u"0"_s, u"1"_s)))
        << summaries.constFirst().toStdString();
    // The output must end with the failures heading, followed by the indented failure line, in
    // that order.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              QStringList({uiText(u"CommandLinePatrolFinishedWithFailures"), u"  "_s + failure}));
    // The newline means only a whole line ending in the plain finished text counts.
    EXPECT_FALSE(result.out.contains(uiText(u"CommandLinePatrolFinished") + u'\n'));
    // The run went on: the other boards were fetched and cut, and it logged out.
    EXPECT_TRUE(requestURLs().constLast().endsWith(u"/forum/logout.go"_s))
        << requestURLs().join(u' ').toStdString();
    for (const QString& id : {u"new1"_s, u"sec1"_s, u"old1"_s}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(board(id).header().numberOfLastMes(), QString::number(lastNumberOnService(id)));
    }
    // Nothing of the error page reached a log, and nothing of it stays to be cut later.
    EXPECT_FALSE(QFile::exists(folder().warehousePath() + u"/jis1"_s));
    EXPECT_EQ(fileNames(folder().tmpPath()).filter(u"jis1"_s), QStringList());

    // Once the service answers again, the next patrol fetches the board whole and exits 0.
    sim.adminPost(u"/behaviour"_s, {{u"target"_s, u"board:jis1"_s}, {u"mode"_s, u"normal"_s}});
    const PatrolResult again = patrol();
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString() << again.out.toStdString();
    // With jis1 answering again, its log now reaches the service's last number.
    EXPECT_EQ(board(u"jis1"_s).header().numberOfLastMes(), QString::number(lastNumberOnService(u"jis1"_s)));
}

TEST_F(PatrolWithKeyring, WrongPasswordExitsNonZeroWithAMessageAndChangesNoBoard)
{
    // A first successful run fills the warehouse, so there are logs whose bytes can be compared.
    ASSERT_EQ(patrol().exitCode, 0);
    sim.adminPost(u"/boards/new1/messages"_s, {{u"count"_s, 3}});
    const ServiceConfiguration c;
    // A queued post to new1. It must stay unsent, as storedPosts() shows below.
    writeBoardPost(folder().postPath(), u"fa.1212110001"_s,
                   u"http://" + c.boardHostA() + u"/nbbin/nb_wrent_do?bid=new1&wr_type=M", u"送らない発言"_s);
    const QHash<QString, QByteArray> bytes = warehouseBytes();
    storeServiceID(u"TAV00001"_s, u"not-the-password"_s);
    // Clears the simulator's request record, so only the refused run's requests are counted.
    sim.adminPost(u"/requests/clear"_s);

    const PatrolResult refused = patrol();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(uiText(u"LoginRefusedMessage").arg(u"TAV00001"_s)))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.trimmed().endsWith(uiText(u"CommandLinePatrolFailed")))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.out.contains(uiText(u"CommandLinePatrolFinished")));
    // Only the login reached the service; no board, file or post changed.
    EXPECT_EQ(requestURLs().size(), 1);
    EXPECT_TRUE(requestURLs().value(0).endsWith(u"/forum/login"_s)) << requestURLs().join(u' ').toStdString();
    // The whole hash is compared, so an added, removed or changed file all fail.
    EXPECT_TRUE(warehouseBytes() == bytes) << "a board log file changed";
    EXPECT_EQ(fileNames(folder().postPath()), QStringList{u"fa.1212110001"_s});
    EXPECT_EQ(storedPosts(), 0);
}

TEST_F(PatrolWithKeyring, SecondPatrolOnTheSameFolderIsRefusedWithAClearMessage)
{
    // The first patrol waits in its before-procedure, holding the folder, until told to go on.
    const QString started = dir.filePath(u"started"_s);
    const QString go = dir.filePath(u"go"_s);
    CommunicationSettings settings =
        CommunicationSettingsFolder(folder().accessPath()).readForEditing(u"patrol"_s);
    settings.beforeProcedure =
        writeScript(dir.filePath(u"before.sh"_s), "touch '" + started.toLocal8Bit() + "'\nwhile [ ! -e '" +
                                                      go.toLocal8Bit() + "' ]; do sleep 0.05; done");
    writeSettings(settings);
    QProcess first;
    start(first, {u"patrol"_s});
    QElapsedTimer waited;
    waited.start();
    // Waits up to 30 s for the first patrol to reach its before-procedure.
    while (!QFile::exists(started) && waited.elapsed() < 30000)
        QThread::msleep(20);
    // If it never got there, finish() reaps the first process and shows its standard error.
    ASSERT_TRUE(QFile::exists(started)) << finish(first).err.toStdString();

    // What Tavrel's start would see: the folder held by tavrel-patrol, named so in its alert.
    DataFolderLock tavrel(dataPath);
    // This lock plays Tavrel's own start. holder() reports the program name and pid that the first
    // patrol recorded.
    EXPECT_FALSE(tavrel.tryLock());
    ASSERT_TRUE(tavrel.holder());
    EXPECT_EQ(tavrel.holder()->appName, u"tavrel-patrol"_s);
    EXPECT_EQ(tavrel.holder()->pid, first.processId());

    const PatrolResult second = patrol();
    // The expected message carries the cleaned folder path, the holder's name, pid and host, and
    // removal advice naming .tavrel.lock.
    EXPECT_EQ(second.exitCode, 75);
    const QString expected =
        uiText(u"CommandLinePatrolInUse")
            .arg(QDir::cleanPath(dataPath), uiText(u"DataFolderLockHolder")
                                                .arg(u"tavrel-patrol"_s, QString::number(first.processId()),
                                                     QSysInfo::machineHostName())) +
        u' ' + uiText(u"DataFolderLockRemovalAdvice").arg(QDir::cleanPath(dataPath) + u"/.tavrel.lock");
    EXPECT_EQ(second.err.trimmed(), u"tavrel-patrol: " + expected);
    EXPECT_EQ(second.out, QString());

    // Opening `go` for writing creates it, and the temporary QFile closes it at once. That ends
    // the script's loop, so the first patrol can finish.
    QFile(go).open(QIODevice::WriteOnly);
    const PatrolResult firstResult = finish(first);
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.err.toStdString();
    EXPECT_EQ(board(u"new1"_s).header().numberOfLastMes(), QString::number(lastNumberOnService(u"new1"_s)));

    // While Tavrel has the folder open, the patrol is refused the same way.
    ASSERT_TRUE(tavrel.tryLock());
    const PatrolResult whileOpen = patrol();
    EXPECT_EQ(whileOpen.exitCode, 75);
    EXPECT_TRUE(whileOpen.err.contains(QString::number(QCoreApplication::applicationPid())))
        << whileOpen.err.toStdString();
}

TEST_F(PatrolWithKeyring, ALockFileLeftEmptyByAKillIsTakenOverAndStaleTemporaryFilesGo)
{
    // A program killed between making its lock file and writing it; writes and downloads
    // killed long ago, and one write under way.
    const QString lockPath = dataPath + u"/.tavrel.lock";
    // An empty lock file, as a program killed before writing its details would leave.
    QFile(lockPath).open(QIODevice::WriteOnly);
    const QStringList stale{
        dataPath + u"/.cm_freeboard_all.html.download", folder().tmpPath() + u"/.new1.1.Ab12Cd",
        folder().warehousePath() + u"/.new1.Xy34Zw", folder().forumTopPath() + u"/.fpat.download"};
    for (const QString& path : stale) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each stale file gets 1500 bytes and a modification time one day back. The fresh file
        // below keeps the current time and must survive the run.
        ASSERT_TRUE(file.write(QByteArray(1500, 'x')) == 1500 && file.flush());
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    const QString fresh = folder().warehousePath() + u"/.old1.Fr35hW"_s;
    QFile(fresh).open(QIODevice::WriteOnly);

    const PatrolResult result = patrol();
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString() << result.out.toStdString();
    for (const QString& path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fresh));
    // A successful run takes over the empty lock and removes the lock file when it exits.
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    EXPECT_EQ(board(u"new1"_s).header().numberOfLastMes(), QString::number(lastNumberOnService(u"new1"_s)));
}

TEST_F(PatrolWithKeyring, RefusesToStartWithAMessageWhenNotSetUpOrMisused)
{
    // Clears earlier requests, so the final check sees only what these refusals sent.
    sim.adminPost(u"/requests/clear"_s);
    const struct
    {
        const char* name;
        QStringList arguments;
        bool withoutServiceID;
        int exitCode;
        QString message;
    } cases[] = {
        {"no settings name", {}, false, 64, uiText(u"CommandLinePatrolUsage")},
        {"both modes",
         {u"patrol"_s, u"--receive-only"_s, u"--send-only"_s},
         false,
         64,
         uiText(u"CommandLinePatrolUsage")},
        {"unknown settings",
         {u"nothing"_s},
         false,
         78,
         uiText(u"CommandLinePatrolNoSettings").arg(u"nothing"_s, folder().accessPath())},
        {"no service ID in the keyring", {u"patrol"_s}, true, 78, uiText(u"CommandLinePatrolNoServiceID")},
    };
    // The cases run in order. The last one deletes the keyring items, so it must stay last, or
    // later cases would run without a service ID.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withoutServiceID) {
            keychain.deleteGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName());
            keychain.deleteGenericPassword(ServiceAccount::passwordServiceName(),
                                           ServiceAccount::passwordAccountName());
        }
        const PatrolResult result = patrol(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // Each refusal is one line on standard error, prefixed with the program name.
        EXPECT_EQ(result.err.trimmed(), u"tavrel-patrol: " + c.message);
    }
    // None of the refusals reached the service or created a board log.
    EXPECT_EQ(requestURLs(), QStringList());
    EXPECT_EQ(fileNames(folder().warehousePath()), QStringList());
}

} // namespace
