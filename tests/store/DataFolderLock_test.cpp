#include "store/DataFolderLock.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace tavrel;
using tavrel::test::TempDir;

namespace {

// The name this process goes by in a lock file: its executable's.
QString ownProgramName()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

} // namespace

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
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_FALSE(second.tryLock());

    first.unlock();
    EXPECT_FALSE(QFileInfo::exists(first.lockFilePath()));
    EXPECT_TRUE(second.tryLock());
}

TEST(DataFolderLock, ReleasedWhenDestroyed)
{
    TempDir dir;
    const QString folder = dir.makeDir(QStringLiteral("TavrelFolder"));
    {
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
    if (child == 0) {
        DataFolderLock lock(folder);
        _exit(lock.tryLock() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(folder + u"/.tavrel.lock"));

    DataFolderLock lock(folder);
    ASSERT_EQ(lock.holder().value().pid, child);
    QString message;
    EXPECT_TRUE(lock.tryLock(&message)) << message.toStdString();
}

TEST(DataFolderLock, AMissingFolderIsNotSaidToBeInUse)
{
    TempDir dir;
    DataFolderLock lock(dir.filePath(QStringLiteral("gone/TavrelFolder")));
    QString message;
    EXPECT_FALSE(lock.tryLock(&message));
    EXPECT_FALSE(lock.isHeldElsewhere());
    EXPECT_FALSE(lock.holder());
    EXPECT_TRUE(message.contains(u"does not exist")) << message.toStdString();
}
