// AtomicFile against real failures of fsync(2), which the fault hook cannot stand for (it
// answers before the real call): a child process writes a file while strace makes one of its
// fsync calls fail, so the result the system gives is the one checked.

#include "store/AtomicFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

using namespace tavrel;
using namespace Qt::StringLiterals;
using tavrel::test::TempDir;

namespace {

constexpr char pathVariable[] = "TAVREL_ATOMIC_CHILD_PATH";
constexpr char textVariable[] = "TAVREL_ATOMIC_CHILD_TEXT";
constexpr QLatin1StringView resultMark("atomic write: ");

struct ChildRun
{
    bool finished = false;
    // What the child's write answered: "written", or "failed: " and the message.
    QString result;
    // How many system calls strace made fail.
    qsizetype injected = 0;
    QString output;
};

// Runs this program's child test under strace with `inject` (an -e inject=... expression, or
// empty for none) to write `text` to `path`.
ChildRun writeInChild(const QString& path, const QString& text, const QString& inject,
                      const QString& traceLog)
{
    QStringList arguments{u"-f"_s, u"-qq"_s, u"-o"_s, traceLog, u"-e"_s, u"trace=fsync,fdatasync"_s};
    if (!inject.isEmpty())
        arguments << u"-e"_s << inject;
    arguments << QCoreApplication::applicationFilePath() << u"--gtest_also_run_disabled_tests"_s
              << u"--gtest_filter=AtomicFileChild.DISABLED_WritesTheFileNamedInItsEnvironment"_s;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(pathVariable), path);
    environment.insert(QString::fromLatin1(textVariable), text);
    QProcess strace;
    strace.setProcessEnvironment(environment);
    strace.setProcessChannelMode(QProcess::MergedChannels);
    strace.start(u"strace"_s, arguments);
    ChildRun run;
    run.finished = strace.waitForFinished(60000) && strace.exitStatus() == QProcess::NormalExit;
    run.output = QString::fromLocal8Bit(strace.readAll());
    for (const QString& line : run.output.split(u'\n')) {
        if (line.startsWith(resultMark))
            run.result = line.sliced(resultMark.size());
    }
    run.injected = QString::fromLocal8Bit(test::readFile(traceLog)).count(u"(INJECTED)"_s);
    return run;
}

bool straceWorks()
{
    if (QStandardPaths::findExecutable(u"strace"_s).isEmpty())
        return false;
    // Tracing may be forbidden (a container without ptrace).
    QProcess strace;
    strace.start(u"strace"_s, {u"-qq"_s, u"-o"_s, u"/dev/null"_s, u"true"_s});
    return strace.waitForFinished(30000) && strace.exitStatus() == QProcess::NormalExit &&
           strace.exitCode() == 0;
}

} // namespace

// What the child does, run only when the test below starts it (disabled tests do not run
// otherwise).
TEST(AtomicFileChild, DISABLED_WritesTheFileNamedInItsEnvironment)
{
    const QString path = qEnvironmentVariable(pathVariable);
    ASSERT_FALSE(path.isEmpty());
    QString error;
    const bool written = AtomicFile::write(path, qEnvironmentVariable(textVariable).toUtf8(), &error);
    const QString result = written ? u"written"_s : u"failed: "_s + error;
    std::printf("%s%s\n", resultMark.data(), result.toLocal8Bit().constData());
    std::fflush(stdout);
}

TEST(AtomicFileRealSync, AFailingFsyncIsReportedWithItsReasonAndLeavesNoHalfWrite)
{
    if (!straceWorks())
        GTEST_SKIP() << "strace is not installed or cannot trace here";
    const struct
    {
        const char* name;
        QString inject;
        // The write reports success; the new text is in place afterwards.
        bool written;
        bool replaced;
        QString reason;
    } cases[] = {
        {"the file's sync fails", u"inject=fsync:error=EIO:when=1"_s, false, false, u"Input/output error"_s},
        {"the file's sync finds the disk full", u"inject=fsync:error=ENOSPC:when=1"_s, false, false,
         u"No space left on device"_s},
        // The rename is done by then: the new file stays, but the write is not durable.
        {"the folder's sync fails", u"inject=fsync:error=EIO:when=2"_s, false, true, u"Input/output error"_s},
        {"an interrupted sync is made again", u"inject=fsync:error=EINTR:when=1"_s, true, true, {}},
        {"nothing fails", {}, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString folder = dir.makeDir(u"data"_s);
        const QString path = dir.writeFile(u"data/settings.plist"_s, "old text");
        const ChildRun run = writeInChild(path, u"new text"_s, c.inject, dir.filePath(u"trace.log"_s));
        ASSERT_TRUE(run.finished) << run.output.toStdString();
        ASSERT_FALSE(run.result.isEmpty()) << run.output.toStdString();
        EXPECT_EQ(run.injected, c.inject.isEmpty() ? 0 : 1);
        if (c.written) {
            EXPECT_EQ(run.result, u"written"_s);
        } else {
            EXPECT_EQ(run.result, u"failed: "_s + path + u": "_s + c.reason);
        }
        EXPECT_EQ(test::readFile(path), c.replaced ? QByteArray("new text") : QByteArray("old text"));
        // No temporary file is left behind.
        EXPECT_EQ(test::allEntries(folder), QStringList{u"settings.plist"_s});
    }
}
