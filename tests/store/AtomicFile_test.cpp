/*
 * Checks AtomicFile::write, which writes its pieces to a temporary file and renames it over the
 * target name, in the steps Create, Write, Sync, Close, Rename and SyncFolder. InjectedFault makes
 * one call of a chosen step fail with a chosen errno, and FileSizeLimit lets the system itself
 * refuse a write. Each failure must report "path: strerror text". A failure before the rename must
 * leave the old file, or no file, and no temporary file. Other cases cover hard links,
 * permissions, symbolic links, a folder at the path, and the temporary-name pattern that
 * isTemporaryName recognizes.
 */
#include "store/AtomicFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace tavrel;
using tavrel::test::FileSizeLimit;
using tavrel::test::InjectedFault;
using tavrel::test::TempDir;
using namespace Qt::StringLiterals;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits, so a
    // regular file set to 0604 compares equal to 0604.
    return info.st_mode & 07777;
}

QString reason(int code)
{
    // The same strerror text the write puts after "path: ".
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

TEST(AtomicFile, AFailureAtAnyCallKeepsTheOldFileAndNamesTheReason)
{
    // Three pieces: three write calls, each of which may fail.
    const QByteArray one(5000, 'a');
    const QByteArray two = "second piece";
    const QByteArray three(3000, 'c');
    struct Case
    {
        AtomicFile::Step step;
        int failAt;
        int code;
    };
    // Write failing at call 3 fails on the third piece, after two pieces succeeded.
    const Case cases[] = {
        {AtomicFile::Step::Create, 1, EACCES}, {AtomicFile::Step::Write, 1, ENOSPC},
        {AtomicFile::Step::Write, 2, ENOSPC},  {AtomicFile::Step::Write, 3, EFBIG},
        {AtomicFile::Step::Write, 3, EIO},     {AtomicFile::Step::Sync, 1, EIO},
        {AtomicFile::Step::Sync, 1, ENOSPC},   {AtomicFile::Step::Close, 1, EDQUOT},
        {AtomicFile::Step::Rename, 1, EXDEV},
    };
    for (const bool replacing : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " call " << c.failAt << " "
                                            << std::strerror(c.code) << (replacing ? " replacing" : " new"));
            TempDir dir;
            const QString path = dir.filePath(u"B100"_s);
            const QByteArray old = "old contents\n";
            if (replacing)
                dir.writeFile(u"B100"_s, old);
            QString error;
            {
                // Scoped so the hook is gone before the checks below run.
                InjectedFault fault(c.step, c.failAt, c.code);
                EXPECT_FALSE(AtomicFile::write(path, {one, two, three}, &error));
                // The write stops at the first failing call, so the step was reached exactly
                // failAt times.
                EXPECT_EQ(fault.calls(), c.failAt);
            }
            EXPECT_EQ(error, path + u": " + reason(c.code));
            // No temporary file survives: the folder holds only the old file, or nothing for a new
            // one.
            EXPECT_EQ(test::allEntries(dir.path()), replacing ? QStringList{u"B100"_s} : QStringList());
            if (replacing) {
                EXPECT_EQ(test::readFile(path), old);
            }
        }
    }
}

TEST(AtomicFile, WritesEveryPieceAndReportsAFailedFolderSyncAfterTheRename)
{
    TempDir dir;
    const QString path = dir.writeFile(u"Settings"_s, "old");
    // An empty piece adds nothing and the embedded NUL is kept: 2 + 0 + 3 = 5 bytes.
    ASSERT_TRUE(AtomicFile::write(path, {"ab", "", QByteArrayView("c\0d", 3)}));
    EXPECT_EQ(test::readFile(path), QByteArray("abc\0d", 5));
    // An empty write still replaces the file, leaving it empty.
    ASSERT_TRUE(AtomicFile::write(path, QByteArrayView()));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // The new file is in place already; the failure is still told.
    QString error;
    {
        InjectedFault fault(AtomicFile::Step::SyncFolder, 1, EIO);
        EXPECT_FALSE(AtomicFile::write(path, QByteArrayView("new"), &error));
    }
    EXPECT_EQ(error, path + u": " + reason(EIO));
    EXPECT_EQ(test::readFile(path), "new");
    EXPECT_EQ(test::allEntries(dir.path()), QStringList{u"Settings"_s});
}

TEST(AtomicFile, ReplacesTheNameSoHardLinksKeepTheOldBytes)
{
    TempDir dir;
    const QString path = dir.writeFile(u"B100"_s, "old bytes");
    const QString link = dir.filePath(u"B100.link"_s);
    // A second name for the same inode: the rename gives path a new file while this name keeps the
    // old one.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(AtomicFile::write(path, QByteArrayView("new bytes")));
    EXPECT_EQ(test::readFile(path), "new bytes");
    EXPECT_EQ(test::readFile(link), "old bytes");
}

TEST(AtomicFile, KeepsPermissionsAndFollowsSymbolicLinks)
{
    TempDir dir;
    const QString path = dir.writeFile(u"Private"_s, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    const mode_t oldMask = ::umask(027);
    // An existing file keeps its mode 0604 even under umask 027.
    EXPECT_TRUE(AtomicFile::write(path, QByteArrayView("new")));
    EXPECT_EQ(modeOf(path), mode_t(0604));
    const QString fresh = dir.filePath(u"Fresh"_s);
    EXPECT_TRUE(AtomicFile::write(fresh, QByteArrayView("new")));
    // A new file gets 0640, which is what 0666 gives with umask 027 applied.
    EXPECT_EQ(modeOf(fresh), mode_t(0640));
    ::umask(oldMask);

    // The link stays a link; the file it points to gets the bytes.
    const QString target = dir.writeFile(u"sub/Target"_s, "old");
    const QString link = dir.filePath(u"Link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(AtomicFile::write(link, QByteArrayView("through the link")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::readFile(target), "through the link");
    // Nothing is left in the target's folder but the target.
    EXPECT_EQ(test::allEntries(dir.filePath(u"sub"_s)), QStringList{u"Target"_s});

    // A folder in the file's place is never replaced.
    const QString folder = dir.makeDir(u"Folder"_s);
    QString error;
    // EISDIR is reported and the folder stays.
    EXPECT_FALSE(AtomicFile::write(folder, QByteArrayView("x"), &error));
    EXPECT_EQ(error, folder + u": " + reason(EISDIR));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(AtomicFile, AFileSizeLimitFailsTheWriteWithTheSystemsReason)
{
    TempDir dir;
    const QByteArray old(20000, 'o');
    const QString path = dir.writeFile(u"B100"_s, old);
    QString error;
    {
        // With an 8192-byte limit, the two 6000-byte pieces (12000 bytes) cannot both fit.
        const FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.isSet());
        // The first write stops short at the limit, the next one fails.
        EXPECT_FALSE(AtomicFile::write(path, {QByteArray(6000, 'n'), QByteArray(6000, 'n')}, &error));
    }
    EXPECT_EQ(error, path + u": " + reason(EFBIG));
    // The old 20000 bytes stay, although they exceed the limit, because they were never rewritten.
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(test::allEntries(dir.path()), QStringList{u"B100"_s});
}

TEST(AtomicFile, TemporaryNamesAreDotNames)
{
    struct Case
    {
        QString name;
        bool temporary;
    };
    // A temporary name is a dot, a non-empty base name that may itself hold dots, a dot, and
    // exactly six letters or digits. Five characters, a hyphen, an underscore, an empty base or a
    // missing leading dot do not match.
    const Case cases[] = {
        {u".B100.aZ09xY"_s, true},   {u".会議室.abcdef"_s, true}, {u"B100.aZ09xY"_s, false},
        {u".B100.aZ09x"_s, false},   {u".B100.aZ-9xY"_s, false},  {u"..abcdef"_s, false},
        {u".B100_aZ09xY"_s, false},  {u".curlrc"_s, false},       {u".lock"_s, false},
        {u".B100.1.abcdef"_s, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtomicFile::isTemporaryName(c.name), c.temporary) << c.name.toStdString();

    // The name given to a write's temporary file is one of them, even for the longest names.
    TempDir dir;
    QStringList seen;
    // Lists the folder when the write reaches Rename, while the temporary file exists; returning 0
    // lets every step go ahead.
    AtomicFile::setFaultHook([&](AtomicFile::Step step) {
        if (step == AtomicFile::Step::Rename)
            seen = test::allEntries(dir.path());
        return 0;
    });
    // A 255-character base name, yet its temporary name must still fit the pattern.
    EXPECT_TRUE(AtomicFile::write(dir.filePath(QString(255, u'x')), QByteArrayView("x")));
    // An empty hook, so no later write calls this lambda.
    AtomicFile::setFaultHook({});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(AtomicFile::isTemporaryName(seen.first())) << seen.first().toStdString();
}
