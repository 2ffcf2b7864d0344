// The real tavrelsplit running short of memory: under an address-space limit too tight for the
// board log file, the cut fails saying so and changes nothing. The board log file stays byte
// for byte, no backup is made and the page stays for a later cut, which then works.

#include "BigBoard.h"
#include "CutterProcess.h"
#include "PageMarkup.h"
#include "store/AppendableBoardLog.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "text/TextEncoding.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

using namespace tavrel;
using tavrel::test::TempDir;

namespace {

// The address space a process uses, from its status; -1 when unknown.
qint64 addressSpaceOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        long long kilobytes = 0;
        if (std::sscanf(line.constData(), "VmSize: %lld kB", &kilobytes) == 1)
            return kilobytes * 1024;
    }
    return -1;
}

// The address space tavrelsplit uses once it is about to read its page: it is given a pipe as
// the page, measured while it waits there, then handed `page` and left to finish its cut.
qint64 cutterAddressSpace(const QString& boardLogPath, const QString& pipePath, const QByteArray& page)
{
    if (::mkfifo(QFile::encodeName(pipePath).constData(), 0600) != 0)
        return -1;
    QProcess cutter;
    cutter.start(test::binaryDir() + QStringLiteral("/tavrelsplit"), {boardLogPath, pipePath});
    if (!cutter.waitForStarted())
        return -1;
    // The pipe opens for writing once the cutter has opened it for reading.
    int fd = -1;
    const QDeadlineTimer deadline(30000);
    while (fd < 0 && !deadline.hasExpired() && cutter.state() == QProcess::Running) {
        fd = ::open(QFile::encodeName(pipePath).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            QThread::msleep(5);
    }
    const qint64 used = fd >= 0 ? addressSpaceOf(cutter.processId()) : -1;
    if (fd >= 0) {
        EXPECT_EQ(::fcntl(fd, F_SETFL, 0), 0);
        EXPECT_EQ(::write(fd, page.constData(), size_t(page.size())), page.size());
        ::close(fd);
    }
    cutter.waitForFinished(60000);
    ::unlink(QFile::encodeName(pipePath).constData());
    return used;
}

// tavrelsplit with its address space limited to `limit` bytes.
test::CutterRun cutWithin(const QStringList& arguments, qint64 limit)
{
    return test::runCutter(arguments, QProcessEnvironment::systemEnvironment(), [limit](QProcess& process) {
        process.setChildProcessModifier([limit] {
            const rlimit bound{rlim_t(limit), rlim_t(limit)};
            if (::setrlimit(RLIMIT_AS, &bound) != 0)
                ::_exit(98);
        });
    });
}

} // namespace

TEST(TavrelSplitMemory, RunningShortOfMemoryLeavesTheBoardLogAndThePageAsTheyAre)
{
#ifdef TAVREL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    TempDir dir;
    const QString warehouse = dir.makeDir(QStringLiteral("Warehouse"));
    const QString bigLog = warehouse + QStringLiteral("/BRD01");
    const int count = test::writeBigBoard(bigLog, qint64(48) << 20);
    const QByteArray before = test::readFile(bigLog);
    ASSERT_GT(before.size(), qint64(40) << 20);
    const QByteArray newMessages = encoding::encodeCp932Lossy(
        test::boardPage(test::bigBoardTitle, test::numbered(count + 1, count + 3)));
    const QString bigPage = dir.writeFile(QStringLiteral("Tmp/BRD01.1"), newMessages);

    // What the cutter needs before it reads any board log file, and room on top for cutting a
    // page into a small board, far less than the big board's size.
    const qint64 inUse = cutterAddressSpace(warehouse + QStringLiteral("/PROBE"),
                                            dir.filePath(QStringLiteral("Tmp/PROBE.1")), newMessages);
    ASSERT_GT(inUse, 0);
    const qint64 limit = inUse + (qint64(16) << 20);
    const QString smallLog = warehouse + QStringLiteral("/SMALL");
    test::writeBigBoard(smallLog, qint64(64) << 10);
    const QString smallPage = dir.writeFile(QStringLiteral("Tmp/SMALL.1"), newMessages);
    const test::CutterRun small = cutWithin({smallLog, smallPage}, limit);
    ASSERT_EQ(small.exitStatus, 0) << "the limit leaves no room for a small cut: "
                                   << small.errorLines.join(u'\n').toStdString();

    const test::CutterRun big = cutWithin({bigLog, bigPage}, limit);
    EXPECT_EQ(big.exitStatus, 1);
    EXPECT_TRUE(big.errorLines.join(u'\n').contains(QStringLiteral("not enough memory")))
        << big.errorLines.join(u'\n').toStdString();
    EXPECT_FALSE(big.errorLines.join(u'\n').contains(QStringLiteral("backup")))
        << big.errorLines.join(u'\n').toStdString();
    // Nothing changed: the same bytes, no backup, no temporary file, the page still there.
    EXPECT_TRUE(test::readFile(bigLog) == before) << "the board log file changed";
    const QStringList entries = test::allEntries(warehouse);
    EXPECT_EQ(entries.filter(QStringLiteral("BRD01")), QStringList{QStringLiteral("BRD01")})
        << entries.join(u' ').toStdString();
    EXPECT_TRUE(entries.filter(QRegularExpression(QStringLiteral("^\\."))).isEmpty())
        << entries.join(u' ').toStdString();
    EXPECT_TRUE(QFile::exists(bigPage));

    // With room enough the same page is cut into the same file.
    const test::CutterRun later = test::runCutter({bigLog, bigPage});
    ASSERT_EQ(later.exitStatus, 0) << later.errorLines.join(u'\n').toStdString();
    QString error;
    const std::optional<AppendableBoardLog> after = AppendableBoardLog::read(bigLog, &error);
    ASSERT_TRUE(after) << error.toStdString();
    EXPECT_EQ(after->recordCount(), count + 3);
}
