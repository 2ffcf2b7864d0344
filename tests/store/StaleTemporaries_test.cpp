// The temporary files that killed writes leave in the data folder, and their removal by the
// holder of the folder's lock.

#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/DownloadedFile.h"
#include "store/StaleTemporaries.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Writes a file at an absolute path.
QString put(const QString& path, const QByteArray& bytes)
{
    // Opening write-only creates the file or empties it. A failed open only records a test
    // failure, and the path is still returned so the caller can add it to its lists.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// Sets the modification time an hour back. The test below shows that a file this old is removed by
// the default call of removeFrom, while a fresh one is kept until the minimum age is zero.
void makeOld(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

} // namespace

// Both naming kinds count as temporary: a dot, the name, a dot and a six-character
// letter-and-digit suffix, and whatever DownloadedFile::temporaryName gives. Near misses are
// refused: no leading dot, ".tmp", a dash in the suffix, a bare ".download", and the lock and
// autosave files.
TEST(StaleTemporaries, KnowsTheNamesTheWritesGiveTheirTemporaryFiles)
{
    const struct
    {
        QString name;
        bool temporary;
    } cases[] = {
        {u".B100.Ab12Cd"_s, true},
        {u".nifty_Login_cookies.txt.x9Y8z7"_s, true},
        {DownloadedFile::temporaryName(u"cm_freeboard_all.html"_s), true},
        {DownloadedFile::temporaryName(u"fpat"_s), true},
        {u"B100"_s, false},
        {u"B100.Ab12Cd"_s, false},
        {u"fpat.download"_s, false},
        {u".download"_s, false},
        {u"..download"_s, false},
        {u".tavrel.lock"_s, false},
        {u".TavrelAutosave-MessageEditor"_s, false},
        {u".B100.tmp"_s, false},
        {u".B100.Ab12C-"_s, false},
        {u".hidden"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaleTemporaries::isTemporaryName(c.name), c.temporary) << c.name.toStdString();
}

TEST(StaleTemporaries, OnlyOldTemporaryFilesGoFromTheDataFolderAndEachOfItsFolders)
{
    TempDir dir;
    // Dereferences the result of create without a check; the test needs a data folder that was
    // made.
    const DataFolder folder(*DataFolder::create(dir.path()));
    const QString folders[] = {
        folder.path(),          folder.tmpPath(),         folder.postPath(),     folder.accessPath(),
        folder.warehousePath(), folder.forumListPath(),   folder.forumTopPath(), folder.freeboardListPath(),
        folder.draftsPath(),    folder.sentMessagesPath()};
    QStringList stale;
    QStringList kept;
    // Each of the ten folders gets two old temporaries, one of each naming kind, which must go. It
    // also gets two fresh temporaries and three old files that are not temporaries, which must
    // stay.
    for (const QString& path : folders) {
        // Left by killed writes and downloads, long ago.
        for (const QString& name : {u".B100.Ab12Cd"_s, u".page.download"_s}) {
            stale.append(put(path + u'/' + name, "partial"));
            makeOld(stale.last());
        }
        // A write and a download under way.
        kept.append(put(path + u"/.B200.Xy34Zw"_s, "being written"));
        kept.append(put(path + u"/.fresh.download"_s, "coming"));
        // Old files that are no temporaries.
        for (const QString& name : {u"B100"_s, u".hidden"_s, u".TavrelAutosave-MessageEditor"_s}) {
            kept.append(put(path + u'/' + name, "data"));
            makeOld(kept.last());
        }
    }
    // The lock file sits in the data folder itself and is old, yet it must survive.
    kept.append(dir.writeFile(u"TavrelFolder/.tavrel.lock"_s, ""));
    makeOld(kept.last());
    // A folder, a link and a file one level deeper are nobody's temporary files.
    kept.append(dir.makeDir(u"TavrelFolder/Warehouse/.B300.Ab12Cd"_s));
    kept.append(folder.tmpPath() + u"/.B400.Ab12Cd"_s);
    ASSERT_TRUE(QFile::link(folder.warehousePath() + u"/B100"_s, kept.last()));
    kept.append(dir.writeFile(u"TavrelFolder/Warehouse/sub/.B500.Ab12Cd"_s, "deeper"));
    makeOld(kept.last());
    // Beside the data folder: not its own.
    kept.append(dir.writeFile(u".B600.Ab12Cd"_s, "outside"));
    makeOld(kept.last());

    const StaleTemporaries::Result result = StaleTemporaries::removeFrom(folder);
    EXPECT_EQ(result.removed, stale.size());
    EXPECT_EQ(result.failures, QStringList());
    for (const QString& path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // QFileInfo::exists follows links, so isSymLink also accepts the link itself, even if its
    // target were gone.
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << path.toStdString();

    // With no minimum age, a temporary file of any age goes.
    EXPECT_EQ(StaleTemporaries::removeFrom(folder, 0).removed, 2 * qsizetype(std::size(folders)));
}

TEST(StaleTemporaries, AFileThatCannotBeRemovedIsNamedWithTheReasonAndTheOthersStillGo)
{
    // File permissions do not stop the superuser, so the expected failure could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser removes files from any folder";
    TempDir dir;
    const DataFolder folder(*DataFolder::create(dir.path()));
    const QString locked = dir.writeFile(u"TavrelFolder/Warehouse/.B100.Ab12Cd"_s, "left");
    // The stem here holds a dot of its own and is still taken as a temporary.
    const QString free = dir.writeFile(u"TavrelFolder/Tmp/.B100.1.Ab12Cd"_s, "left");
    makeOld(locked);
    makeOld(free);
    // Mode 0500 takes away write permission on Warehouse, so unlinking inside it fails with
    // EACCES. The mode is put back straight after the call so the TempDir can be cleaned up.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.warehousePath()).constData(), 0500), 0);
    const StaleTemporaries::Result result = StaleTemporaries::removeFrom(folder);
    ::chmod(QFile::encodeName(folder.warehousePath()).constData(), 0755);
    EXPECT_EQ(result.removed, 1);
    ASSERT_EQ(result.failures.size(), 1);
    // The failure text carries both the path and the strerror message for the errno.
    EXPECT_TRUE(result.failures.first().contains(locked)) << result.failures.first().toStdString();
    EXPECT_TRUE(result.failures.first().contains(QString::fromLocal8Bit(std::strerror(EACCES))))
        << result.failures.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(free));
}
