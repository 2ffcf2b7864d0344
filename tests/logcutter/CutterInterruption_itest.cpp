// The log cutter killed at every step that changes a file: the board log file's name always
// holds a complete file whose header keeps what the user set, and the next cut ends as an
// uninterrupted one would. The kills come from strace, which stops the real tavrelsplit with
// SIGKILL on entry to its n-th file-changing system call.

#include "CutterProcess.h"
#include "PageMarkup.h"
#include "store/BackupLogFile.h"
#include "store/BoardLogFile.h"
#include "support/BoardLogLists.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::numberRange;
using tavrel::test::numbersOf;
using tavrel::test::TempDir;

namespace {

const QString title = u"＠ｎｉｆｔｙ：フォーラム：テストフォーラム：雑談会議室"_qs;
// The system calls that change files; strace counts the calls of each on its own.
const QStringList syscalls{u"link"_qs,   u"linkat"_qs,    u"rename"_qs,    u"renameat"_qs, u"renameat2"_qs,
                           u"unlink"_qs, u"unlinkat"_qs,  u"write"_qs,     u"pwrite64"_qs, u"writev"_qs,
                           u"fsync"_qs,  u"fdatasync"_qs, u"ftruncate"_qs, u"fallocate"_qs};

QString straceProgram()
{
    const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
    if (strace.isEmpty())
        return {};
    // Tracing may be forbidden where the tests run.
    QProcess probe;
    probe.start(strace, {u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"true"_qs});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    return strace;
}

// Runs tavrelsplit with a kill on entry to its `when`-th call of `syscall`; true when it was
// killed, false when it ran to its end (with exit status 0).
bool cutKilledAt(const QString& strace, const QString& syscall, int when, const QStringList& arguments)
{
    QProcess process;
    process.start(strace,
                  QStringList{u"-f"_qs, u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-e"_qs,
                              u"trace="_qs + syscall, u"-e"_qs,
                              u"inject="_qs + syscall + u":signal=KILL:when="_qs + QString::number(when),
                              test::binaryDir() + u"/tavrelsplit"_qs} +
                      arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    if (process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + 9)
        return true;
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return false;
}

// A stored board with what the user set in its header: expiry settings, a forum name of
// their own, and a colour the pages do not give.
BoardLogFile storedBoard()
{
    BoardLogFile log;
    log.header() = BoardLogHeader::newFileHeader();
    log.header().setKaigishitsuName(title);
    log.header().setForumID(u"BRD01"_qs);
    log.header().setForumName(u"私のフォーラム"_qs);
    log.header().setDeleteFlag(u"NO"_qs);
    log.header().setDeleteDay(u"30"_qs);
    log.header().setValue(BoardLogHeader::BodyTagTextColor, u"334455"_qs);
    log.header().setNumberOfLastMes(u"150"_qs);
    log.header().setDateOfLastMes(u"2004-05-10 00:00:00 +0900"_qs);
    for (int n = 149; n <= 150; ++n) {
        MessageRecord record;
        record.setNumber(QString::number(n));
        record.setDontRead(u"NO"_qs);
        log.body().append(record);
    }
    return log;
}

void expectUserSettings(const BoardLogHeader& header)
{
    EXPECT_EQ(header.forumName(), u"私のフォーラム"_qs);
    EXPECT_EQ(header.deleteFlag(), u"NO"_qs);
    EXPECT_EQ(header.deleteDay(), u"30"_qs);
    EXPECT_EQ(header.value(BoardLogHeader::BodyTagTextColor), u"334455"_qs);
}

// Right after a kill, and after the next cut: the board log file is complete and keeps the
// user's settings; the next cut ends as an uninterrupted one does.
void checkAfterKill(const QString& logPath, const QString& pagePath, const QString& titleAfter,
                    const QByteArray& stored)
{
    const std::optional<BoardLogFile> interrupted = BoardLogFile::read(logPath);
    ASSERT_TRUE(interrupted);
    expectUserSettings(interrupted->header());

    const test::CutterRun rerun = test::runCutter({logPath, pagePath});
    EXPECT_EQ(rerun.exitStatus, 0);
    EXPECT_EQ(rerun.errorLines, QStringList());
    const std::optional<BoardLogFile> after = BoardLogFile::read(logPath);
    ASSERT_TRUE(after);
    EXPECT_EQ(numbersOf(*after), numberRange(1, 3));
    EXPECT_EQ(after->header().kaigishitsuName(), titleAfter);
    EXPECT_EQ(after->header().numberOfLastMes(), u"0"_qs);
    expectUserSettings(after->header());
    EXPECT_EQ(test::readFile(BackupLogFile::newestBackup(logPath)), stored);
}

} // namespace

TEST(CutterInterruption, AKillAtAnyStepOfARetitleOrRestartKeepsTheBoardAndItsHeader)
{
    const QString strace = straceProgram();
    if (strace.isEmpty())
        GTEST_SKIP() << "strace cannot trace here";

    struct Case
    {
        const char* name;
        QByteArray page;
        QString titleAfter;
    };
    const Case cases[] = {
        {"retitled", encoding::encodeCp932Lossy(test::boardPage(u"新しい：会議室"_qs, test::numbered(1, 3))),
         u"新しい：会議室"_qs},
        {"restarted",
         encoding::encodeCp932Lossy(test::boardPage(title, test::numbered(1, 3, u"2004/05/12"_qs))), title},
    };
    const QByteArray stored = storedBoard().serialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList killedAt;
        for (const QString& syscall : syscalls) {
            for (int when = 1; when < 100; ++when) {
                SCOPED_TRACE(QString(syscall + u' ' + QString::number(when)).toStdString());
                TempDir dir;
                const QString logPath = dir.writeFile(u"Warehouse/BRD01"_qs, stored);
                const QString pagePath = dir.writeFile(u"Tmp/BRD01.1"_qs, c.page);
                if (!cutKilledAt(strace, syscall, when, {logPath, pagePath}))
                    break;
                killedAt.append(syscall);
                checkAfterKill(logPath, pagePath, c.titleAfter, stored);
            }
        }
        // The backup, the writing, the syncing and the replacing each offered a moment.
        EXPECT_TRUE(killedAt.contains(u"link"_qs) || killedAt.contains(u"linkat"_qs))
            << killedAt.join(u' ').toStdString();
        EXPECT_TRUE(killedAt.contains(u"write"_qs));
        EXPECT_TRUE(killedAt.contains(u"fdatasync"_qs) || killedAt.contains(u"fsync"_qs));
        EXPECT_TRUE(killedAt.contains(u"rename"_qs) || killedAt.contains(u"renameat2"_qs));
    }
}
