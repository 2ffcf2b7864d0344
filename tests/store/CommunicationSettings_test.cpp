/*
 * Tests the folder of communication settings files. Settings are written to a property-list file
 * and read back in one of two ways: for a run, where a bad file raises one alert and yields
 * nothing, or for editing, where a bad file yields default settings. Further cases check how
 * patrol entries and absent keys are read, and which proxies a run uses. They also check how files
 * are named, created, duplicated, renamed and moved to the trash. Each test builds its own folder
 * in a temporary directory, so the tests share no file state.
 */
#include "platform/FakeAlertPanel.h"
#include "platform/FakeTrash.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/Preferences.h"
#include "store/PropertyList.h"
#include "store/ProxyScope.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::FakeAlertPanel;
using tavrel::test::FakeTrash;
using tavrel::test::TempDir;

namespace {

// Builds a patrol entry whose LastXMessage is always "20", so a test only chooses the board ID,
// the read-all text and the URL format.
PatrolEntry entry(const QString& bbsID, const QString& readAll, const QString& urlFormat)
{
    PatrolEntry e;
    e.bbsID = bbsID;
    e.readALL = readAll;
    e.lastXMessage = QStringLiteral("20");
    e.urlFormat = urlFormat;
    return e;
}

// Returns the root keys of a property-list file, or an empty list when the file does not read as a
// dictionary. A failed read then fails the comparison that uses the keys instead of dereferencing
// an empty optional.
QStringList keysOf(const QString& path)
{
    const std::optional<PlistDict> dict = PropertyList::readDictionaryFile(path);
    return dict ? dict->keys() : QStringList();
}

} // namespace

// Default settings written as "daily" must give exactly these ten keys, with an empty string, an
// empty array and false as the defaults checked below. After that, a hand-written file with
// unknown keys is read, edited and rewritten.
TEST(CommunicationSettings, WritingAlwaysGivesAllTenKeysAndKeepsUnknownOnes)
{
    TempDir dir;
    CommunicationSettingsFolder folder(dir.path());
    ASSERT_TRUE(folder.write(QStringLiteral("daily"), CommunicationSettings()));

    const QStringList tenKeys = {QStringLiteral("BeforeProcedure"), QStringLiteral("AfterProcedure"),
                                 QStringLiteral("JunkaiArray"),     QStringLiteral("ForumTopDownloadArray"),
                                 QStringLiteral("IsUseProxy"),      QStringLiteral("HttpProxy"),
                                 QStringLiteral("HttpProxyPort"),   QStringLiteral("HttpsProxy"),
                                 QStringLiteral("HttpsProxyPort"),  QStringLiteral("IsMyDeskMessageAccess")};
    // QStringList equality compares element by element, so this checks the order in which the keys
    // were written as well as the set of keys.
    EXPECT_EQ(keysOf(folder.filePath(QStringLiteral("daily"))), tenKeys);
    const PlistDict raw = *PropertyList::readDictionaryFile(folder.filePath(QStringLiteral("daily")));
    EXPECT_EQ(raw.value(u"BeforeProcedure"), PlistValue(u""));
    EXPECT_EQ(raw.value(u"JunkaiArray"), PlistValue(PlistArray()));
    EXPECT_EQ(raw.value(u"IsUseProxy"), PlistValue(false));

    // A file with extra keys, at the root and in an entry, keeps them through a rewrite.
    PlistDict board{{QStringLiteral("BbsID"), u"b1"}, {QStringLiteral("Colour"), u"red"}};
    // The "old" file holds only JunkaiArray, whose one entry carries the unknown key "Colour", and
    // the unknown root key "Note".
    ASSERT_TRUE(PropertyList::writeFile(
        folder.filePath(QStringLiteral("old")),
        PlistDict{{QStringLiteral("JunkaiArray"), PlistArray{board}}, {QStringLiteral("Note"), u"mine"}}));
    CommunicationSettings settings = folder.readForEditing(QStringLiteral("old"));
    settings.isMyDeskMessageAccess = true;
    ASSERT_TRUE(folder.write(QStringLiteral("old"), settings));
    const PlistDict rewritten = *PropertyList::readDictionaryFile(folder.filePath(QStringLiteral("old")));
    // The known keys come first in their fixed order and the unknown root key follows them. The
    // rewrite therefore added the nine absent known keys and dropped nothing.
    EXPECT_EQ(rewritten.keys(), tenKeys + QStringList{QStringLiteral("Note")});
    // The unknown key inside the board entry survives the rewrite too.
    EXPECT_EQ(rewritten.value(u"JunkaiArray").toArray().first().toDict().string(u"Colour"),
              QStringLiteral("red"));
    // Reading the rewritten file back gives a value equal to the edited one, including the
    // isMyDeskMessageAccess flag that was switched on.
    EXPECT_EQ(folder.readForEditing(QStringLiteral("old")), settings);
}

// Three files fail in different ways but share one check. "new one" is as create() leaves it, with
// an array at its root. "garbage" is cut off inside its dictionary, and "missing" has no file at
// all.
TEST(CommunicationSettings, AnUnreadableFileAlertsTheRunWithItsNameAndReadsEmptyForEditing)
{
    TempDir dir;
    CommunicationSettingsFolder folder(dir.path());
    FakeAlertPanel alerts;
    ASSERT_TRUE(folder.create(QStringLiteral("new one"), alerts)); // an empty array, not a dictionary
    dir.writeFile(QStringLiteral("garbage"), "<plist><dict><key>x</key>");

    for (const QString& name :
         {QStringLiteral("new one"), QStringLiteral("garbage"), QStringLiteral("missing")}) {
        SCOPED_TRACE(name.toStdString());
        // Clearing first makes the count of one below refer to this name alone.
        alerts.clear();
        EXPECT_FALSE(folder.readForRun(name, alerts));
        ASSERT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(alerts.alerts().first().title, uiText(u"CouldNotReadTsushinSetteiFileErrorTitle"));
        // The file name is appended in parentheses: for "missing", the message is the UI text
        // followed by " (missing)".
        EXPECT_EQ(alerts.alerts().first().message,
                  uiText(u"CouldNotReadTsushinSetteiFileErrorMessage") + QStringLiteral(" (") + name + u')');
        EXPECT_EQ(folder.readForEditing(name), CommunicationSettings());
    }
    // The broken file is never repaired.
    EXPECT_EQ(tavrel::test::readFile(folder.filePath(QStringLiteral("garbage"))),
              QByteArray("<plist><dict><key>x</key>"));
}

// One file with two board dictionaries, one non-dictionary entry and a lone HttpProxy shows the
// reading rules.
TEST(CommunicationSettings, ReadingRulesForEntriesAndMissingKeys)
{
    TempDir dir;
    CommunicationSettingsFolder folder(dir.path());
    // The third element is a plain string, not a dictionary. It is skipped, which is why only two
    // entries are expected after reading.
    PlistArray boards{
        PlistDict{{QStringLiteral("BbsID"), u"a"},
                  {QStringLiteral("ReadALL"), u"yes"},
                  {QStringLiteral("URLFormat"), u"http://h.example.com/MES/CF_WRENT/a/wr_page=%d/wr_type=M"},
                  {QStringLiteral("LastXMessage"), u"50"}},
        PlistDict{
            {QStringLiteral("BbsID"), u"b"},
            {QStringLiteral("ReadALL"), u"YES"},
            {QStringLiteral("URLFormat"), u"HTTPS://h.example.com/nbbin/nb_wrent/b/wr_page=%d/wr_type=M"},
            {QStringLiteral("HogoPassword"), u"pw"}},
        u"not a dictionary",
    };
    // Only JunkaiArray and HttpProxy are present, so every other key must take its default value.
    // A proxy host alone does not turn IsUseProxy on.
    ASSERT_TRUE(PropertyList::writeFile(folder.filePath(QStringLiteral("s")),
                                        PlistDict{{QStringLiteral("JunkaiArray"), boards},
                                                  {QStringLiteral("HttpProxy"), u"proxy.example.com"}}));
    FakeAlertPanel alerts;
    const std::optional<CommunicationSettings> settings = folder.readForRun(QStringLiteral("s"), alerts);
    ASSERT_TRUE(settings);
    // Skipping a non-dictionary entry and filling in absent keys raise no alert.
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(settings->beforeProcedure, QString());
    EXPECT_FALSE(settings->isUseProxy);
    EXPECT_FALSE(settings->isMyDeskMessageAccess);
    ASSERT_EQ(settings->junkaiArray.size(), 2);

    const PatrolEntry& a = settings->junkaiArray[0];
    EXPECT_FALSE(a.isReadAll()); // lower-case "yes" counts as NO
    // The two entries differ in their URL path segments, and only entry a is expected to count as
    // an old-style board.
    EXPECT_TRUE(a.isOldStyleBoard());
    EXPECT_FALSE(a.isHttps());
    // The LastXMessage text "50" is read as the count 50.
    EXPECT_EQ(a.lastXMessageCount(), 50);
    // An absent HogoPassword leaves the optional empty, and hogoPasswordOrEmpty turns that into an
    // empty string.
    EXPECT_FALSE(a.hogoPassword);
    EXPECT_EQ(a.hogoPasswordOrEmpty(), QString());

    const PatrolEntry& b = settings->junkaiArray[1];
    EXPECT_TRUE(b.isReadAll());
    EXPECT_FALSE(b.isOldStyleBoard());
    EXPECT_TRUE(b.isHttps());
    EXPECT_EQ(b.hogoPassword, QStringLiteral("pw"));

    // The board ID is appended to the base URL, followed by "/wr_page=%d/wr_type=M". For example,
    // base ".../nb_wrent/" with "b9" gives ".../nb_wrent/b9/wr_page=%d/wr_type=M".
    EXPECT_EQ(PatrolEntry::makeUrlFormat(QStringLiteral("http://h.example.com/nbbin/nb_wrent/"),
                                         QStringLiteral("b9")),
              QStringLiteral("http://h.example.com/nbbin/nb_wrent/b9/wr_page=%d/wr_type=M"));
}

// A file's own proxies apply only when its IsUseProxy is on, whatever the all-access flag says.
// Otherwise the all-access proxies apply when that flag is true, and no proxy at all when it is
// false.
TEST(CommunicationSettings, ProxyScopeFileThenAllAccessThenNone)
{
    const ProxySettings own{QStringLiteral("own.example.com"), QStringLiteral("3128"), QString(), QString()};
    const ProxySettings all{QStringLiteral("all.example.com"), QString(), QStringLiteral("alls.example.com"),
                            QStringLiteral("443")};
    CommunicationSettings withOwn;
    withOwn.proxies = own;
    withOwn.isUseProxy = true;
    CommunicationSettings ownNotUsed;
    ownNotUsed.proxies = own; // "IsUseProxy" absent or off: the fields never apply

    // The four calls cover every combination: own proxies used with the flag true and with it
    // false, then own proxies not used with the flag true and with it false.
    EXPECT_EQ(proxiesForRun(withOwn, true, all), own);
    EXPECT_EQ(proxiesForRun(withOwn, false, all), own);
    EXPECT_EQ(proxiesForRun(ownNotUsed, true, all), all);
    EXPECT_EQ(proxiesForRun(ownNotUsed, false, all), ProxySettings());

    // This overload takes the all-access proxies and flag from the preferences. Storing the
    // proxies is not enough: IsUseProxyAllAccess must also be true before they apply.
    TempDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.plist")));
    setAllAccessProxy(prefs, all);
    EXPECT_EQ(proxiesForRun(ownNotUsed, prefs), ProxySettings());
    prefs.set(Pref::IsUseProxyAllAccess, true);
    EXPECT_EQ(proxiesForRun(ownNotUsed, prefs), all);
}

TEST(CommunicationSettings, NamesProposalsAndCreationRefusals)
{
    TempDir dir;
    CommunicationSettingsFolder folder(dir.path());
    FakeAlertPanel alerts;
    // An empty folder proposes "untitled". Once that is taken, "untitled 1" and then "untitled 2"
    // follow, with a space before the number.
    EXPECT_EQ(folder.proposeNewName(), QStringLiteral("untitled"));
    ASSERT_TRUE(folder.create(QStringLiteral("untitled"), alerts));
    EXPECT_EQ(folder.proposeNewName(), QStringLiteral("untitled 1"));
    ASSERT_TRUE(folder.create(QStringLiteral("untitled 1"), alerts));
    EXPECT_EQ(folder.proposeNewName(), QStringLiteral("untitled 2"));
    // A new file's root is an empty array, which is why the earlier test expects reading "new one"
    // for a run to fail.
    EXPECT_EQ(PropertyList::readFile(folder.filePath(QStringLiteral("untitled"))), PlistValue(PlistArray()));

    dir.writeFile(QStringLiteral(".hidden"), "x");
    dir.makeDir(QStringLiteral("a folder"));
    // Only plain files whose names do not start with a dot are listed: the hidden file and the
    // subfolder are left out.
    EXPECT_EQ(folder.names(), (QStringList{QStringLiteral("untitled"), QStringLiteral("untitled 1")}));
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // Taken names get "could not create", unusable ones the alert that says what is wrong.
    const struct
    {
        // The name to try, and the UI text keys for the title and message of the one alert it must
        // raise.
        QString name;
        QStringView titleKey;
        QStringView messageKey;
    } refusals[] = {
        {QStringLiteral("untitled"), u"CouldNotCreateAlertTitle",
         u"CouldNotCreateTsushinSetteiFileAlertMessage"},
        {QStringLiteral("a folder"), u"CouldNotCreateAlertTitle",
         u"CouldNotCreateTsushinSetteiFileAlertMessage"},
        {QString(), u"TsushinSetteiBadNameAlertTitle", u"TsushinSetteiBlankNameAlertMessage"},
        {QStringLiteral("a/b"), u"TsushinSetteiBadNameAlertTitle", u"TsushinSetteiSlashNameAlertMessage"},
        {QStringLiteral("."), u"TsushinSetteiBadNameAlertTitle", u"TsushinSetteiDotNameAlertMessage"},
        {QStringLiteral(".."), u"TsushinSetteiBadNameAlertTitle", u"TsushinSetteiDotNameAlertMessage"},
        {QStringLiteral(".hidden2"), u"TsushinSetteiBadNameAlertTitle", u"TsushinSetteiDotNameAlertMessage"},
        {QStringLiteral("new\nline"), u"TsushinSetteiBadNameAlertTitle",
         u"TsushinSetteiControlNameAlertMessage"},
    };
    // Each refused name must make create return false and raise exactly one alert with the listed
    // title and message.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name.toStdString());
        alerts.clear();
        EXPECT_FALSE(folder.create(refusal.name, alerts));
        ASSERT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(alerts.alerts().first().title, uiText(refusal.titleKey));
        EXPECT_EQ(alerts.alerts().first().message, uiText(refusal.messageKey));
    }
    // Refusing "a/b" left no "a" directory behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a"))));

    // All numbered names taken: no proposal.
    for (int n = 2; n <= 999; ++n)
        dir.writeFile(QStringLiteral("untitled ") + QString::number(n), "");
    // "untitled" and "untitled 1" through "untitled 999" are now all taken (1 by create, 2 to 999
    // by the loop), so no name is proposed and an empty string comes back.
    EXPECT_EQ(folder.proposeNewName(), QString());
}

TEST(CommunicationSettings, DuplicateRenameAndDelete)
{
    TempDir dir;
    CommunicationSettingsFolder folder(dir.path());
    FakeAlertPanel alerts;
    CommunicationSettings settings;
    // The entry makes these settings differ from the defaults written as "other", so copies and
    // renames can be told apart from that file.
    settings.junkaiArray.append(
        entry(QStringLiteral("b1"), QStringLiteral("YES"), QStringLiteral("http://x/")));
    ASSERT_TRUE(folder.write(QStringLiteral("untitled"), settings));
    ASSERT_TRUE(folder.write(QStringLiteral("other"), CommunicationSettings()));

    // A copy is named after its source with "_1", then "_2", using an underscore where
    // proposeNewName uses a space. A source with no file gives an empty optional.
    EXPECT_EQ(folder.duplicate(QStringLiteral("untitled")), QStringLiteral("untitled_1"));
    EXPECT_EQ(folder.duplicate(QStringLiteral("untitled")), QStringLiteral("untitled_2"));
    EXPECT_EQ(folder.readForEditing(QStringLiteral("untitled_2")), settings);
    EXPECT_FALSE(folder.duplicate(QStringLiteral("missing")));

    // Renaming onto an existing file alerts and keeps both.
    EXPECT_FALSE(folder.rename(QStringLiteral("untitled"), QStringLiteral("other"), alerts));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"TsushinSetteiNameChangeErrorTitle"));
    EXPECT_EQ(folder.readForEditing(QStringLiteral("untitled")), settings);
    EXPECT_EQ(folder.readForEditing(QStringLiteral("other")), CommunicationSettings());

    alerts.clear();
    // A new name that reaches outside the folder is refused with one alert.
    EXPECT_FALSE(folder.rename(QStringLiteral("untitled"), QStringLiteral("../outside"), alerts));
    EXPECT_EQ(alerts.alerts().size(), 1);
    EXPECT_TRUE(folder.rename(QStringLiteral("untitled"), QStringLiteral("weekly"), alerts));
    EXPECT_EQ(folder.readForEditing(QStringLiteral("weekly")), settings);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("untitled"))));

    FakeTrash trash;
    // The trash is given the file's full path. A second call on the same name fails because the
    // file has already gone.
    EXPECT_TRUE(folder.moveToTrash(QStringLiteral("weekly"), trash));
    EXPECT_EQ(trash.paths(), QStringList{folder.filePath(QStringLiteral("weekly"))});
    EXPECT_FALSE(folder.moveToTrash(QStringLiteral("weekly"), trash));
    // After the rename and the trash, three files remain, listed in name order.
    EXPECT_EQ(folder.names(), (QStringList{QStringLiteral("other"), QStringLiteral("untitled_1"),
                                           QStringLiteral("untitled_2")}));
}

TEST(CommunicationSettings, ProcedurePathsAreStandardized)
{
    // Paths are standardized as follows: an empty path stays empty, "~" becomes the home folder,
    // ".." removes the component before it, and "." and doubled slashes collapse.
    EXPECT_EQ(CommunicationSettings::standardizedPath(QString()), QString());
    EXPECT_EQ(CommunicationSettings::standardizedPath(QStringLiteral("~/bin/../run.sh")),
              QDir::homePath() + QStringLiteral("/run.sh"));
    EXPECT_EQ(CommunicationSettings::standardizedPath(QStringLiteral("/usr/./local//bin/x")),
              QStringLiteral("/usr/local/bin/x"));
}
