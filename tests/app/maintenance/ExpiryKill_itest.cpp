// An expiry deletion run killed at random moments (SIGKILL to a child process running it)
// leaves every board log file either as it was or as the run makes it: never torn, never lost.
// Left-over temporary files carry the writer's dot-names, which every listing skips.

#include "app/BrowserTestSupport.h"
#include "app/maintenance/ExpiryDeletion.h"
#include "store/AtomicFile.h"
#include "store/DateText.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

using namespace tavrel;
using namespace tavrel::test;

namespace {

const QDateTime now(QDate(2004, 9, 1), QTime(12, 0), japanTime());
constexpr int kBoards = 60;
constexpr int kMessages = 120;

QHash<QString, QByteArray> filesOf(const QString& folder)
{
    QHash<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readFile(folder + u'/' + name));
    return files;
}

void putBack(const QString& folder, const QHash<QString, QByteArray>& files)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder + u'/' + name);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(folder + u'/' + it.key());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(it.value()), it.value().size());
    }
}

// Runs the deletion over `folder` in a child process; kills it after `delayMicroseconds`
// (when it has not ended by then). True when it was killed.
bool runAndKill(const QString& folder, qint64 delayMicroseconds)
{
    const pid_t child = fork();
    if (child == 0) {
        ExpiryDeletion(now, u"："_qs).runOverWarehouse(folder);
        _exit(0);
    }
    usleep(useconds_t(delayMicroseconds));
    const bool killed = kill(child, SIGKILL) == 0;
    int status = 0;
    waitpid(child, &status, 0);
    return killed && WIFSIGNALED(status);
}

TEST(ExpiryKillTest, AKilledRunLeavesEveryBoardAsBeforeOrAsAfterSlow)
{
    TempDir dir;
    const QString warehouse = dir.makeDir(u"Warehouse"_qs);
    std::mt19937 random(20040901);
    for (int b = 0; b < kBoards; ++b) {
        QList<Msg> msgs;
        for (int n = 1; n <= kMessages; ++n)
            msgs.append({QString::number(n), u"0"_qs, random() % 4 == 0});
        BoardLogHeader header = makeHeader(u"B%1"_qs.arg(b, 2, 10, QLatin1Char('0')), u"forum"_qs, msgs);
        // Most boards expire their read messages; a few keep them (nothing to write there).
        header.setDeleteFlag(b % 10 == 3 ? u"NO"_qs : u"YES"_qs);
        header.setDeleteDay(u"30"_qs);
        writeBoard(warehouse + u'/' + header.forumID(), header, msgs);
    }
    dir.writeFile(u"Warehouse/broken"_qs, "<?xml version=\"1.0\"?><plist><dict>");

    const QHash<QString, QByteArray> before = filesOf(warehouse);
    QElapsedTimer timer;
    timer.start();
    const ExpiryDeletion::RunCounts counts = ExpiryDeletion(now, u"："_qs).runOverWarehouse(warehouse);
    const qint64 runMicroseconds = timer.nsecsElapsed() / 1000;
    ASSERT_GT(counts.written, kBoards / 2);
    ASSERT_EQ(counts.unreadable, 1);
    const QHash<QString, QByteArray> after = filesOf(warehouse);

    int partial = 0;
    const int trials = 40;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        putBack(warehouse, before);
        const qint64 delay = qint64(random() % quint64(runMicroseconds + runMicroseconds / 5 + 1));
        runAndKill(warehouse, delay);

        int asBefore = 0;
        int asAfter = 0;
        for (const QString& name : QDir(warehouse).entryList(QDir::Files | QDir::Hidden)) {
            if (!before.contains(name)) {
                EXPECT_TRUE(AtomicFile::isTemporaryName(name)) << name.toStdString();
                continue;
            }
        }
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString path = warehouse + u'/' + it.key();
            ASSERT_TRUE(QFile::exists(path)) << "lost: " << it.key().toStdString();
            const QByteArray bytes = readFile(path);
            const bool isBefore = bytes == it.value();
            const bool isAfter = bytes == after.value(it.key());
            EXPECT_TRUE(isBefore || isAfter) << "torn: " << it.key().toStdString();
            if (isBefore != isAfter) {
                asBefore += isBefore;
                asAfter += isAfter;
            }
        }
        if (asBefore > 0 && asAfter > 0)
            ++partial;
    }
    // The kills did fall in the middle of runs, not only before or after them.
    EXPECT_GE(partial, trials / 4) << "run of " << runMicroseconds << " µs";
}

} // namespace
