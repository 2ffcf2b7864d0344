/*
 * Tests the lock that lets one holder at a time use a data folder. A dot-named lock file inside
 * the folder records the holder's process ID, program name, host name, machine ID and boot ID, one
 * per line. A lock that is already held is refused, with a message that names the holder and says
 * what to do. It is taken over only when the file shows no live holder on this host: an ended or
 * reused process ID, an earlier boot, or text that is empty, cut short, garbled or unreadable.
 * Forked children act as other holders.
 */
#include "store/DataFolderLock.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The name this process goes by in a lock file: its executable's.
QString ownProgramName()
{
    // On Linux, /proc/self/exe links to the running executable, and the file name of its target is
    // the program name this process writes into a lock file.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// A lock file's text as its holder writes it: process ID, program, host, machine ID, boot ID.
QByteArray lockText(qint64 pid, const QString& program, const QString& host,
                    const QByteArray& machineId = QSysInfo::machineUniqueId(),
                    const QByteArray& bootId = QSysInfo::bootUniqueId())
{
    // Builds text in the lock file's line format. For example, pid 42, program "prog" and host "h"
    // give "42\nprog\nh\n", then the machine ID and boot ID, each followed by a newline.
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' + machineId +
           '\n' + bootId + '\n';
}

// The ID of a process of this host that has ended.
pid_t endedProcess()
{
    // The child exits at once and waitpid reaps it, so the ID returned names no running process
    // unless the system reuses it.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A child process that holds the lock of `folder` until destroyed.
class HolderProcess
{
public:
    // The constructor uses two pipes. The child reports on ready whether tryLock succeeded, then
    // blocks reading m_release until the destructor writes to it. The parent blocks on ready, so
    // isLocked is settled when the constructor returns. If either pipe fails, m_pid stays -1 and
    // isLocked stays false.
    explicit HolderProcess(const QString& folder)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            DataFolderLock lock(folder);
            const char answer = lock.tryLock() ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            char go = 0;
            (void)!read(m_release[0], &go, 1);
            _exit(0);
        }
        char answer = 0;
        // Only a 'y' byte counts as locked. If the child ends without writing, read returns 0 and
        // m_locked stays false.
        m_locked = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    // Writing one byte wakes the child, which then calls _exit. waitpid reaps the child before
    // both ends of the release pipe are closed.
    ~HolderProcess()
    {
        if (m_pid > 0) {
            (void)!write(m_release[1], "x", 1);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        close(m_release[0]);
        close(m_release[1]);
    }
    HolderProcess(const HolderProcess&) = delete;
    HolderProcess& operator=(const HolderProcess&) = delete;

    bool isLocked() const { return m_locked; }
    pid_t pid() const { return m_pid; }

private:
    // The release pipe stays open for the object's whole life, because the destructor writes to
    // it.
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace

// Both locks live in this process. The holder that the second lock sees therefore has this
// process's own ID and program name, and the second lock is still refused.
TEST(DataFolderLock, OneHolderAtATimeAndTheRefusalNamesIt)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    DataFolderLock first(folder);
    DataFolderLock second(folder);

    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.isLocked());
    // A dot-name in the data folder, so that no listing takes it for data.
    EXPECT_EQ(first.lockFilePath(), folder + u"/.tavrel.lock");
    EXPECT_TRUE(QFileInfo::exists(first.lockFilePath()));

    // The refusal message must contain the folder, the program name and "process <pid>".
    QString message;
    EXPECT_FALSE(second.tryLock(&message));
    EXPECT_TRUE(second.isHeldElsewhere());
    const std::optional<DataFolderLock::Holder> holder = second.holder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->pid, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->appName, ownProgramName());
    EXPECT_TRUE(message.contains(folder)) << message.toStdString();
    EXPECT_TRUE(message.contains(ownProgramName())) << message.toStdString();
    EXPECT_TRUE(message.contains(u"process " + QString::number(QCoreApplication::applicationPid())))
        << message.toStdString();

    // However old the lock file, a live holder keeps it (Tavrel holds its lock for hours).
    QFile lockFile(first.lockFilePath());
    // Backdating the file by two days does not make the lock look abandoned. Takeover depends on
    // whether the holder is alive, not on how old the file is.
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_FALSE(second.tryLock());

    // unlock deletes the lock file, after which the other instance succeeds.
    first.unlock();
    EXPECT_FALSE(QFileInfo::exists(first.lockFilePath()));
    EXPECT_TRUE(second.tryLock());
}

TEST(DataFolderLock, ReleasedWhenDestroyed)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    {
        // Leaving the scope destroys the locked instance, and that alone must free the folder for
        // the next lock.
        DataFolderLock lock(folder);
        ASSERT_TRUE(lock.tryLock());
    }
    DataFolderLock again(folder);
    EXPECT_TRUE(again.tryLock());
}

TEST(DataFolderLock, ALockLeftByAProgramThatDiedIsTakenOver)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    // A child takes the lock and ends without releasing it, as a crash would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the child's lock file stays behind, naming a process that
    // waitpid then reaps.
    if (child == 0) {
        DataFolderLock lock(folder);
        _exit(lock.tryLock() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(folder + u"/.tavrel.lock"));

    DataFolderLock lock(folder);
    // holder() reads the file before any tryLock and reports the ended child's ID.
    ASSERT_EQ(lock.holder().value().pid, child);
    QString message;
    EXPECT_TRUE(lock.tryLock(&message)) << message.toStdString();
}

TEST(DataFolderLock, AMissingFolderIsNotSaidToBeInUse)
{
    TempDir dir;
    DataFolderLock lock(dir.filePath(QStringLiteral("gone/TavrelFolder")));
    QString message;
    // With the parent folder gone, the lock fails without naming a holder, and the message says
    // the folder does not exist rather than that it is in use.
    EXPECT_FALSE(lock.tryLock(&message));
    EXPECT_FALSE(lock.isHeldElsewhere());
    EXPECT_FALSE(lock.holder());
    EXPECT_TRUE(message.contains(u"does not exist")) << message.toStdString();
}

TEST(DataFolderLock, ALockWithoutALiveHolderIsTakenOver)
{
    const QString host = QSysInfo::machineHostName();
    const qint64 self = QCoreApplication::applicationPid();
    // Each case writes a lock file that shows no live holder here. "A process ID now used by
    // another program" names this test process under a different program name. The last case names
    // this process and program but a different boot ID.
    const struct
    {
        const char* what;
        QByteArray text;
        bool unreadable;
    } cases[] = {
        {"empty: killed between making and writing it", QByteArray(), false},
        {"cut short in its first line", "12", false},
        {"not a lock file's text", "no process here\n\x01\xff\n", false},
        {"unreadable", "\xff\xfe\x00\x01", true},
        {"a process of this host that has ended", lockText(endedProcess(), u"Tavrel"_s, host), false},
        {"an ended process, written by an older program without machine and boot IDs",
         QByteArray::number(endedProcess()) + "\nTavrel\n" + host.toUtf8() + '\n', false},
        {"a process ID now used by another program", lockText(self, u"Tavrel"_s, host), false},
        {"written before the machine's last start",
         lockText(self, ownProgramName(), host, QSysInfo::machineUniqueId(), "an-earlier-boot"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
        const QString lockPath = dir.writeFile(QStringLiteral("TavrelFolder/.tavrel.lock"), c.text);
        // Clearing every permission bit stops the owner from reading the file.
        if (c.unreadable)
            QFile::setPermissions(lockPath, QFileDevice::Permissions());

        DataFolderLock lock(folder);
        QString message;
        EXPECT_TRUE(lock.tryLock(&message)) << message.toStdString();
        const std::optional<DataFolderLock::Holder> holder = lock.holder();
        ASSERT_TRUE(holder);
        // After each takeover, the file names this process, its program and this host.
        EXPECT_EQ(holder->pid, self);
        EXPECT_EQ(holder->appName, ownProgramName());
        EXPECT_EQ(holder->hostName, host);
        lock.unlock();
        EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}

TEST(DataFolderLock, ALiveHolderKeepsItsLockAndTheRefusalSaysWhoAndWhatToDo)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    const QString lockPath = folder + u"/.tavrel.lock";
    {
        // Another program of this host holds the folder.
        HolderProcess other(folder);
        ASSERT_TRUE(other.isLocked());
        const QByteArray held = readFile(lockPath);
        DataFolderLock lock(folder);
        QString message;
        EXPECT_FALSE(lock.tryLock(&message));
        EXPECT_TRUE(lock.isHeldElsewhere());
        // The refused attempt leaves the holder's file byte for byte as it was.
        EXPECT_EQ(readFile(lockPath), held);
        const QStringList parts{folder,
                                ownProgramName(),
                                u"process " + QString::number(other.pid()),
                                QSysInfo::machineHostName(),
                                u"Quit that program"_s,
                                u"remove " + lockPath};
        for (const QString& part : parts)
            EXPECT_TRUE(message.contains(part)) << part.toStdString() << " in " << message.toStdString();
        // The DataFolderLockHolder text is filled with the program name, process ID and host name,
        // in that order.
        EXPECT_EQ(lock.holderText(),
                  uiText(u"DataFolderLockHolder")
                      .arg(ownProgramName(), QString::number(other.pid()), QSysInfo::machineHostName()));
        EXPECT_TRUE(lock.removalAdvice().contains(lockPath)) << lock.removalAdvice().toStdString();
    }
    {
        // However long it has gone without writing, the lock of a holder on another host
        // stays: its processes cannot be seen from here.
        const QByteArray elsewhere = lockText(1, u"Tavrel"_s, u"elsewhere.example.com"_s,
                                              "0123456789abcdef0123456789abcdef", "a-boot-there");
        dir.writeFile(QStringLiteral("TavrelFolder/.tavrel.lock"), elsewhere);
        QFile lockFile(lockPath);
        ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-30),
                                         QFileDevice::FileModificationTime));
        lockFile.close();
        DataFolderLock lock(folder);
        QString message;
        EXPECT_FALSE(lock.tryLock(&message));
        EXPECT_TRUE(lock.isHeldElsewhere());
        EXPECT_TRUE(message.contains(u"Tavrel (process 1 on elsewhere.example.com)"))
            << message.toStdString();
        EXPECT_EQ(readFile(lockPath), elsewhere);
    }
}

TEST(DataFolderLock, ALockFileThatCannotBeWrittenIsReportedWithTheSystemsReasonAndLeftNowhere)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    DataFolderLock lock(folder);
    QString message;
    {
        // No byte can be written: a full disk, as far as the lock file is concerned.
        FileSizeLimit full(0);
        ASSERT_TRUE(full.isSet());
        EXPECT_FALSE(lock.tryLock(&message));
    }
    // A failed write counts neither as held elsewhere nor as locked.
    EXPECT_FALSE(lock.isHeldElsewhere());
    EXPECT_FALSE(lock.isLocked());
    // The message joins the lock file path, ": " and the system's text for EFBIG.
    EXPECT_TRUE(message.contains(lock.lockFilePath() + u": " + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << message.toStdString();
    // Nothing is left to keep the folder locked afterwards.
    EXPECT_EQ(allEntries(folder), QStringList());
    // Once the limit is lifted, the same instance can lock the folder.
    EXPECT_TRUE(lock.tryLock(&message)) << message.toStdString();
}
