// Temporary files of atomic writes in the data folder: no folder listing takes one for data,
// and those left by an interrupted write go once the data folder's lock is taken, not before.

#include "app/browse/BoardTreeBuilder.h"
#include "app/logcut/LogCutPages.h"
#include "app/shell/DataFolderChooser.h"
#include "comm/RunPreparation.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeFolderPanel.h"
#include "store/AtomicFile.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/OutgoingMessageName.h"
#include "store/StaleTemporaries.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

QStringList namesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

void makeOld(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

} // namespace

TEST(TemporaryFiles, NoListingShowsThemAndTheLocksHolderRemovesStaleOnes)
{
    TempDir dir;
    const DataFolder folder(*DataFolder::create(dir.path()));
    const QString folders[] = {folder.warehousePath(), folder.postPath(),   folder.accessPath(),
                               folder.tmpPath(),       folder.draftsPath(), folder.sentMessagesPath()};
    dir.writeFile(u"TavrelFolder/Warehouse/B100"_s, "board");
    dir.writeFile(u"TavrelFolder/Post/F1_0101120000"_s, "post");
    dir.writeFile(u"TavrelFolder/Access/Demo"_s, "settings");
    dir.writeFile(u"TavrelFolder/Tmp/B100.1"_s, "page");

    // What every listing shows, taken while each folder also holds the temporary file of a
    // write under way (just before its rename).
    const auto listings = [&] {
        return QList<QStringList>{BoardTreeBuilder::boardLogNames(folder.warehousePath()),
                                  namesOf(boardPostList(folder.postPath())),
                                  namesOf(RunPreparation::postList(folder.postPath())),
                                  CommunicationSettingsFolder(folder.accessPath()).names(),
                                  namesOf(LogCutPages::fromDataFolder(folder).pages)};
    };
    const QList<QStringList> expected{
        {u"B100"_s}, {u"F1_0101120000"_s}, {u"F1_0101120000"_s}, {u"Demo"_s}, {u"B100.1"_s}};
    const QString names[] = {u"B100"_s, u"F1_0101120000"_s, u"Demo"_s, u"B100.1"_s};
    const QString paths[] = {folder.warehousePath(), folder.postPath(), folder.accessPath(),
                             folder.tmpPath()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        QList<QStringList> during;
        QStringList entries;
        AtomicFile::setFaultHook([&](AtomicFile::Step step) {
            if (step == AtomicFile::Step::Rename) {
                during = listings();
                entries = allEntries(paths[i]);
            }
            return 0;
        });
        EXPECT_TRUE(AtomicFile::write(paths[i] + u'/' + names[i], QByteArrayView("new")));
        AtomicFile::setFaultHook({});
        EXPECT_EQ(entries.size(), 2) << entries.join(u' ').toStdString();
        EXPECT_EQ(during, expected);
    }

    // Copies left by killed writes, in every folder; one write is still under way.
    for (const QString& path : folders) {
        const QString stale = path + u"/.B100.Ab12Cd"_s;
        QFile::copy(folder.warehousePath() + u"/B100"_s, stale);
        makeOld(stale);
    }
    const QString fresh = folder.warehousePath() + u"/.B200.Xy34Zw"_s;
    QFile::copy(folder.warehousePath() + u"/B100"_s, fresh);
    EXPECT_EQ(listings(), expected);

    // Choosing the folder at the start comes before its lock: another program may still
    // hold it, so nothing goes yet.
    FakeAlertPanel alerts;
    FakeFolderPanel panels;
    EXPECT_EQ(DataFolderChooser(alerts, panels).ensureAtStartup(folder.path()), folder.path());
    for (const QString& path : folders)
        EXPECT_TRUE(QFileInfo::exists(path + u"/.B100.Ab12Cd"_s)) << path.toStdString();
    EXPECT_EQ(StaleTemporaries::removeFrom(folder).removed, qsizetype(std::size(folders)));
    for (const QString& path : folders)
        EXPECT_FALSE(QFileInfo::exists(path + u"/.B100.Ab12Cd"_s)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_EQ(listings(), expected);
    EXPECT_TRUE(alerts.alerts().isEmpty());
}
