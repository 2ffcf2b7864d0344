// Cutting a page into a big board log file under an address-space limit of the file's size and
// a half on top of what the process already uses: the file may be mapped once, but a copy of
// it (or a parse tree of the whole of it) does not fit. The cut runs in a forked child that
// sets the limit.

#include "BigBoard.h"
#include "PageMarkup.h"
#include "logcutter/LogCutter.h"
#include "store/AppendableBoardLog.h"
#include "store/BoardLogFile.h"
#include "store/ServiceConfiguration.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace tavrel;
using tavrel::test::TempDir;

namespace {

using tavrel::test::bigBoardTitle;
using tavrel::test::writeBigBoard;

qint64 addressSpaceInUse()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmSize: %lld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes * 1024;
}

void cutUnderLimit(qint64 size)
{
#ifdef TAVREL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    TempDir dir;
    const QString logPath = dir.makeDir(QStringLiteral("Warehouse")) + QStringLiteral("/BRD01");
    const int count = writeBigBoard(logPath, size);
    const qint64 fileSize = QFile(logPath).size();
    ASSERT_GT(fileSize, size * 9 / 10);
    const QString pagePath = dir.writeFile(
        QStringLiteral("Tmp/BRD01.1"),
        encoding::encodeCp932Lossy(test::boardPage(bigBoardTitle, test::numbered(count + 1, count + 3))));
    const ServiceConfiguration configuration;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const qint64 inUse = addressSpaceInUse();
        const rlim_t limit = rlim_t(inUse + fileSize * 3 / 2);
        const rlimit bound{limit, limit};
        if (inUse < 0 || ::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(2);
        // The limit holds: the file and a copy of it do not fit.
        if (void* both = std::malloc(size_t(fileSize) * 2)) {
            std::free(both);
            ::_exit(3);
        }
        const LogCutterResult result = LogCutter(logPath, pagePath, configuration).run();
        for (const QString& line : result.errorLines)
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        ::_exit(result.exitStatus == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the cut was killed by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    QString error;
    const std::optional<AppendableBoardLog> after = AppendableBoardLog::read(logPath, &error);
    ASSERT_TRUE(after) << error.toStdString();
    EXPECT_EQ(after->recordCount(), count + 3);
    ASSERT_FALSE(after->keptRecordList().isEmpty());
    EXPECT_EQ(after->keptRecordList().last().number, QString::number(count + 3));
}

} // namespace

TEST(BigBoardMemory, ACutMapsTheBoardLogFileWithoutCopyingIt)
{
    cutUnderLimit(qint64(32) << 20);
}

TEST(BigBoardMemory, SlowACutInto200MegabytesMapsTheFileWithoutCopyingIt)
{
    cutUnderLimit(qint64(200) << 20);
}
