// tavrel-patrol killed with SIGKILL at random moments while it fetches and cuts MyDesk
// messages. The service marks a message read as soon as its page is fetched, so a page that a
// kill leaves behind must still reach the MyDesk log, and a page cut again after a kill must
// not add its message twice. The tests store the service ID in the keyring under Tavrel's own
// item names ("Keyring" in the fixture's name) and run only in the private test session.

#include "comm/ServiceAccount.h"
#include "forumsim/ForumSimProcess.h"
#include "platform/FakeSystemLog.h"
#include "platform/system/SecretServiceKeychain.h"
#include "store/BoardLogFile.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/UncutPages.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kFirstMessages = 16;
constexpr int kKills = 50;
constexpr int kMaxRuns = 100;
constexpr int kMessagesPerTrial = 2;

class MyDeskKillWithKeyring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("TAVREL_IN_TEST_SESSION"))
            GTEST_SKIP() << "stores Tavrel's keyring items: run it in scripts/with-test-session";
        ASSERT_TRUE(sim.start({u"--scenario"_s, fixturePath(u"app/patrol_scenario.json"_s)}))
            << sim.errorText().toStdString();
        dataPath = DataFolder::create(dir.makeDir(u"data"_s)).value_or(QString());
        ASSERT_FALSE(dataPath.isEmpty());
        configHome = dir.makeDir(u"config"_s);
        Preferences preferences(configHome + u"/org.tavrel.Tavrel.plist"_s);
        preferences.set(Pref::TVLFolderPath, dataPath);
        ASSERT_TRUE(preferences.sync());

        // Only MyDesk: every moment of a run is spent on the inbox, the message pages and
        // their cutting.
        CommunicationSettings settings;
        settings.isMyDeskMessageAccess = true;
        ASSERT_TRUE(CommunicationSettingsFolder(folder().accessPath()).write(u"mydesk"_s, settings));
        ServiceAccount(keychain).setNiftyIDAndPassword(u"TAV00001"_s, u"neko-pass1"_s);
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsEmpty("TAVREL_IN_TEST_SESSION")) {
            keychain.deleteGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName());
            keychain.deleteGenericPassword(ServiceAccount::passwordServiceName(),
                                           ServiceAccount::passwordAccountName());
        }
    }

    DataFolder folder() const { return DataFolder(dataPath); }

    void start(QProcess& process) const
    {
        QProcessEnvironment environment = sim.curlEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, configHome);
        process.setProcessEnvironment(environment);
        process.start(binaryDir() + u"/tavrel-patrol"_s, {u"mydesk"_s});
    }
    // A whole patrol; its exit code, or -1 when it did not end normally.
    int patrol(QString* errors = nullptr) const
    {
        QProcess process;
        start(process);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // New messages to the patrolling member, each with a title of its own.
    void deliver(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString title = u"便り %1"_s.arg(++m_delivered, 3, 10, QLatin1Char('0'));
            const QJsonObject answer = sim.adminPost(
                u"/mydesk"_s, {{u"to"_s, u"TAV00001"_s},
                               {u"from"_s, u"TAV00002"_s},
                               {u"text"_s, QString(title + u"\n巡回が途中で終わっても届く便りです。"_s)}});
            ASSERT_FALSE(answer.contains(u"error"_s)) << answer.value(u"error"_s).toString().toStdString();
        }
    }

    // The titles of the inbox, with whether the service has marked each read.
    QHash<QString, bool> inbox() const
    {
        QHash<QString, bool> titles;
        for (const QJsonValue& value : sim.adminGet(u"/mydesk/TAV00001"_s).value(u"inbox"_s).toArray()) {
            const QJsonObject message = value.toObject();
            titles.insert(message.value(u"text"_s).toString().section(u'\n', 0, 0),
                          message.value(u"read"_s).toBool());
        }
        return titles;
    }
    qsizetype unreadOnService() const
    {
        const QHash<QString, bool> titles = inbox();
        return std::count(titles.begin(), titles.end(), false);
    }

    // How often each title stands in the MyDesk log.
    QHash<QString, int> titlesInLog() const
    {
        QHash<QString, int> counts;
        const std::optional<BoardLogFile> log = BoardLogFile::read(folder().warehousePath() + u"/message"_s);
        EXPECT_TRUE(log);
        if (log) {
            for (const MessageRecord& record : log->body())
                ++counts[record.title()];
        }
        return counts;
    }

    ForumSimProcess sim;
    TempDir dir;
    QString dataPath;
    QString configHome;
    FakeSystemLog keychainLog;
    SecretServiceKeychain keychain{keychainLog};
    int m_delivered = 0;
};

TEST_F(MyDeskKillWithKeyring, PatrolsKilledAtRandomMomentsLoseAndDoubleNoMessageSlow)
{
    deliver(kFirstMessages);
    QString errors;
    ASSERT_EQ(patrol(&errors), 0) << errors.toStdString();
    ASSERT_EQ(titlesInLog().size(), kFirstMessages);

    // How long a run with a few new messages takes. The kills fall within a window that grows
    // a little after each kill and shrinks after each run that got to its end, so that about
    // three runs in four are killed however busy the machine is (a run after a kill also cuts
    // what the killed one left, and takes longer).
    deliver(kMessagesPerTrial);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(patrol(&errors), 0) << errors.toStdString();
    const qint64 runMs = qMax<qint64>(timer.elapsed(), 50);
    double windowMs = 1.5 * double(runMs);

    std::mt19937 random(20040512);
    int killed = 0;
    int runs = 0;
    int leftPages = 0; // kills after which fetched pages waited to be cut
    for (; killed < kKills && runs < kMaxRuns; ++runs) {
        deliver(kMessagesPerTrial);
        QProcess process;
        start(process);
        ASSERT_TRUE(process.waitForStarted(30000));
        const int delay = int(random() % quint64(windowMs + 1));
        if (!process.waitForFinished(delay)) {
            process.kill();
            process.waitForFinished(30000);
            ++killed;
            if (!UncutPages(folder().tmpPath()).names().isEmpty())
                ++leftPages;
            windowMs *= 1.04;
        } else {
            windowMs *= 0.9;
        }
    }

    // Then whole runs, while the service has unread messages (the inbox scan reads three pages
    // at most and ends at one that lists a read message, so some may stay out of its reach).
    for (int run = 0; run < 4 && (run == 0 || unreadOnService() > 0); ++run)
        ASSERT_EQ(patrol(&errors), 0) << errors.toStdString();

    const QHash<QString, bool> service = inbox();
    const QHash<QString, int> stored = titlesInLog();
    int lost = 0;
    int doubled = 0;
    int unknown = 0;
    int read = 0;
    for (auto it = service.begin(); it != service.end(); ++it) {
        if (!it.value())
            continue;
        ++read;
        const int copies = stored.value(it.key());
        if (copies == 0) {
            ++lost;
            ADD_FAILURE() << "lost: " << it.key().toStdString();
        }
        doubled += qMax(0, copies - 1);
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!service.contains(it.key())) {
            ++unknown;
            ADD_FAILURE() << "never sent: " << it.key().toStdString();
        }
    }
    std::cout << "MyDesk kill trial: " << m_delivered << " messages sent, " << read
              << " marked read by the service, " << killed << " of " << runs << " runs killed (" << leftPages
              << " with pages left to cut), run of " << runMs << " ms; " << lost << " lost, " << doubled
              << " doubled, " << unreadOnService() << " still unread" << std::endl;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(unknown, 0);
    // Messages the inbox scan does not reach stay unread on the service (nothing lost);
    // most are read.
    EXPECT_GT(read, m_delivered / 2);
    // The kills did fall inside runs, some of them between a fetch and its cut.
    EXPECT_GE(killed, kKills / 2);
    EXPECT_GT(leftPages, 0);
}

} // namespace
