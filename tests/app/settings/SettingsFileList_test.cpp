// The settings file list: renaming in place, duplicating and deleting communication settings
// files, with collisions, hostile names and the trash; nothing ever replaces a file.

#include "app/settings/SettingsFileList.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeTrash.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Each test starts from a fresh data folder whose Access folder holds three settings files and one
// dot file, with the list working over a fake alert panel and a fake trash.
class SettingsFileListTest : public ::testing::Test
{
protected:
    // Fields are built in declaration order: dir, data, alerts, trash, list. The folder therefore
    // exists before DataFolder::create runs, and data, alerts and trash exist before list takes
    // them, so reordering the fields would hand list unbuilt objects.
    SettingsFileListTest()
        : data(DataFolder::create(dir.path()).value())
        , list(data, alerts, trash)
    {
        // Each file holds its own name, so a replaced file would show.
        for (const QString& name : {u"daily"_s, u"weekly"_s, u"毎日"_s})
            write(name, name.toUtf8());
        // The dot file is there so the listing can be checked to leave it out, and so a rename
        // onto its name gets the dot-name alert rather than the collision alert.
        write(u".hidden"_s, "hidden");
        // The files were written after list was built, so reload makes it read them.
        list.reload();
    }

    // A failed ASSERT_TRUE returns only from this helper, not from the test, so the file is then
    // left unwritten. WriteOnly truncates, so writing an existing name replaces its contents.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(data.accessPath() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every entry of Access (hidden ones too) with its contents.
    QMap<QString, QByteArray> folderContents() const
    {
        QMap<QString, QByteArray> contents;
        const QDir access(data.accessPath());
        // Hidden is needed to see ".hidden" and any temporary file a write leaves. NoDotAndDotDot
        // drops "." and "..". The map keys are sorted, so two snapshots compare name by name.
        for (const QString& name : access.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            contents.insert(name, readFile(access.filePath(name)));
        return contents;
    }

    TempDir dir;
    DataFolder data;
    FakeAlertPanel alerts;
    // The trash records the paths moved to it and can be told to refuse.
    FakeTrash trash;
    SettingsFileList list;
};

TEST_F(SettingsFileListTest, ListsTheFilesWithoutDotNames)
{
    // ".hidden" sits in the folder but is not listed.
    EXPECT_EQ(list.tsushinSetteiArray(), (QStringList{u"daily"_s, u"weekly"_s, u"毎日"_s}));
}

TEST_F(SettingsFileListTest, RenamingTakesOnlyAFreePlainName)
{
    struct Case
    {
        const char* name;
        QString newName;
        // The alert's title and message keys; empty when the rename goes through.
        QString titleKey = {};
        QString messageKey = {};
    };
    const QString tooLong(200, u'長'); // 600 bytes
    const Case cases[] = {
        {"a free name", u"monthly"_s},
        {"Japanese", u"週末の巡回"_s},
        {"a leading dash is a plain name", u"-x"_s},
        {"the name of another file", u"weekly"_s, u"TsushinSetteiNameChangeErrorTitle"_s,
         u"TsushinSetteiNameChangeErrorMessage"_s},
        {"the name of a hidden file", u".hidden"_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiDotNameAlertMessage"_s},
        {"empty", QString(), u"TsushinSetteiBadNameAlertTitle"_s, u"TsushinSetteiBlankNameAlertMessage"_s},
        {"only blanks", u" \u3000 "_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiBlankNameAlertMessage"_s},
        {"a path out of Access", u"../daily"_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiSlashNameAlertMessage"_s},
        {"a path into a folder", u"Tmp/x"_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiSlashNameAlertMessage"_s},
        {"dot-dot", u".."_s, u"TsushinSetteiBadNameAlertTitle"_s, u"TsushinSetteiDotNameAlertMessage"_s},
        {"a line break", u"a\nb"_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiControlNameAlertMessage"_s},
        {"a tab", u"a\tb"_s, u"TsushinSetteiBadNameAlertTitle"_s, u"TsushinSetteiControlNameAlertMessage"_s},
        {"a NUL", u"a"_s + QChar(0) + u"b"_s, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiControlNameAlertMessage"_s},
        {"too long for a file name", tooLong, u"TsushinSetteiBadNameAlertTitle"_s,
         u"TsushinSetteiLongNameAlertMessage"_s},
    };
    // Every case renames row 0, "daily". A successful case renames it back, so each case starts
    // from the same folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken per case and then compared as a whole, so any replaced or extra
        // file shows.
        const QMap<QString, QByteArray> before = folderContents();
        alerts.clear();
        QSignalSpy renamed(&list, &SettingsFileList::settingsRenamed);
        const bool done = list.renameAt(0, c.newName);
        EXPECT_EQ(done, c.titleKey.isEmpty());
        if (done) {
            EXPECT_TRUE(alerts.alerts().isEmpty());
            QMap<QString, QByteArray> expected = before;
            // The expected folder moves the bytes "daily" under the new name. This proves the file
            // was renamed, not written anew, and that nothing else changed.
            expected.insert(c.newName, expected.take(u"daily"_s));
            EXPECT_EQ(folderContents(), expected);
            // The renamed file keeps its row. For example, "monthly" stays at row 0 and is not
            // re-sorted after "weekly".
            EXPECT_EQ(list.tsushinSetteiArray().at(0), c.newName);
            ASSERT_EQ(renamed.count(), 1);
            // The signal carries the old name, then the new one.
            EXPECT_EQ(renamed.first(), (QVariantList{u"daily"_s, c.newName}));
            // Back, for the next case.
            ASSERT_TRUE(list.renameAt(0, u"daily"_s));
        } else {
            // In the "weekly" case, both "daily" and "weekly" keep their own contents.
            EXPECT_EQ(folderContents(), before) << "both files are kept";
            EXPECT_EQ(list.tsushinSetteiArray().at(0), u"daily"_s);
            EXPECT_EQ(renamed.count(), 0);
            ASSERT_EQ(alerts.alerts().size(), 1);
            EXPECT_EQ(alerts.alerts().first().title, uiText(c.titleKey));
            EXPECT_EQ(alerts.alerts().first().message, uiText(c.messageKey));
            EXPECT_NE(alerts.alerts().first().message, c.messageKey) << "the message has a text";
        }
    }
    // Renaming to its own name is no change at all.
    QSignalSpy renamed(&list, &SettingsFileList::settingsRenamed);
    // Renaming to the current name returns true but emits nothing.
    EXPECT_TRUE(list.renameAt(1, u"weekly"_s));
    EXPECT_EQ(renamed.count(), 0);
    // Row 7 lies past the three rows, so the rename fails.
    EXPECT_FALSE(list.renameAt(7, u"x"_s));
}

TEST_F(SettingsFileListTest, DuplicatingTakesTheFirstFreeNumberAndNeverReplaces)
{
    // "daily_1" is taken by an unrelated file, so the first copy must skip to "daily_2".
    write(u"daily_1"_s, "someone else's");
    QSignalSpy added(&list, &SettingsFileList::settingsAdded);
    // The return value is the new copy's row, just after its source.
    EXPECT_EQ(list.duplicateTsushinSettei(0), 1);
    EXPECT_EQ(list.tsushinSetteiArray(), (QStringList{u"daily"_s, u"daily_2"_s, u"weekly"_s, u"毎日"_s}));
    EXPECT_EQ(list.duplicateTsushinSettei(0), 1);
    // The second copy, "daily_3", goes in at row 1 ahead of "daily_2", so copies sit newest first
    // under their source.
    EXPECT_EQ(list.tsushinSetteiArray().mid(0, 3), (QStringList{u"daily"_s, u"daily_3"_s, u"daily_2"_s}));
    const QMap<QString, QByteArray> contents = folderContents();
    EXPECT_EQ(contents.value(u"daily_1"_s), "someone else's");
    EXPECT_EQ(contents.value(u"daily_2"_s), "daily");
    EXPECT_EQ(contents.value(u"daily_3"_s), "daily");
    // The seven entries are daily, daily_1, daily_2, daily_3, weekly, 毎日 and .hidden.
    EXPECT_EQ(contents.size(), 7) << "no temporary file is left behind";
    EXPECT_EQ(added.count(), 2);
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // Every copy name taken: nothing is copied, and the user is told.
    for (int n = 1; n <= 999; ++n)
        write(u"weekly_"_s + QString::number(n), "taken");
    // With weekly_1 through weekly_999 all present, the duplicate fails, so no number past 999 is
    // tried.
    const QMap<QString, QByteArray> full = folderContents();
    // After the two copies the rows are daily, daily_3, daily_2, weekly, 毎日, so row 3 is "weekly".
    EXPECT_FALSE(list.duplicateTsushinSettei(3));
    EXPECT_EQ(folderContents(), full);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().message, uiText(u"TsushinSetteiNoCopyNameMessage"));
    EXPECT_EQ(added.count(), 2);
}

TEST_F(SettingsFileListTest, DeletingAsksAndMovesTheFileToTheTrash)
{
    QSignalSpy removed(&list, &SettingsFileList::settingsRemoved);
    // Cancel keeps it.
    alerts.queueAnswer(AlertAnswer::Alternate);
    // Row 1 is "weekly". Alternate is the second button, Cancel, so nothing is moved.
    EXPECT_FALSE(list.deleteTsushinSettei(1));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_TRUE(alerts.alerts().first().title.contains(u"weekly"_s));
    EXPECT_EQ(alerts.alerts().first().buttons,
              (QStringList{uiText(u"MoveToTrashButton"), uiText(u"CancelButton")}));
    EXPECT_TRUE(trash.paths().isEmpty());
    EXPECT_TRUE(folderContents().contains(u"weekly"_s));

    // A trash that refuses keeps it too, and says so.
    alerts.clear();
    trash.setRefuse(true);
    EXPECT_FALSE(list.deleteTsushinSettei(1));
    // Two alerts: the question, then the one reporting that the trash refused.
    EXPECT_EQ(alerts.alerts().size(), 2);
    EXPECT_TRUE(folderContents().contains(u"weekly"_s));
    EXPECT_EQ(list.tsushinSetteiArray().size(), 3);

    trash.setRefuse(false);
    alerts.clear();
    EXPECT_TRUE(list.deleteTsushinSettei(1));
    // The trash is given the file's full path in Access.
    EXPECT_EQ(trash.paths().last(), data.accessPath() + u"/weekly");
    EXPECT_FALSE(folderContents().contains(u"weekly"_s));
    EXPECT_EQ(list.tsushinSetteiArray(), (QStringList{u"daily"_s, u"毎日"_s}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(alerts.alerts().size(), 1) << "only the question";
    // Only two rows remain, so row 5 fails.
    EXPECT_FALSE(list.deleteTsushinSettei(5));
}

} // namespace
