// The communication settings editor's state and edits, headless: every edit and its refusal,
// the file each edit leaves behind, a round trip that keeps what this program does not know,
// the proxy scopes, the procedures, and the files the editor must not write over.

#include "app/settings/BoardUrlPresets.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "app/settings/PatrolEntryFields.h"
#include "comm/ServiceAccount.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeKeychain.h"
#include "platform/FakeSystemLog.h"
#include "store/AtomicFile.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/PropertyList.h"
#include "store/ProxyScope.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The shared base URL is http and ends in a slash; the add cases below show that both are
// required.
const QString kBase = u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s;

// Builds the panel's fields for one board in the order id, readAll, recent, base, password. The
// defaults make a valid entry, so each case changes only the field it tests.
PatrolEntryFields fields(const QString& id, const QString& base = kBase, bool readAll = true,
                         const QString& recent = u"20"_s, const QString& password = {})
{
    return {id, readAll, recent, base, password};
}

class EditorTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the data folder, prefs and account exist before
    // the editor that takes them. The folder is opened on the same access path, so tests can read
    // what the editor writes.
    EditorTest()
        : data(DataFolder::create(dir.path()).value())
        , prefs(dir.filePath(u"prefs.plist"_s))
        , account(keychain)
        , editor({data, prefs, account, alerts, log})
        , folder(data.accessPath())
    {}

    // A settings file holding boards with these IDs, made current.
    void useFile(const QString& name, const QStringList& ids)
    {
        CommunicationSettings settings;
        for (const QString& id : ids)
            settings.junkaiArray.append(fields(id).toEntry());
        // The file is written through the folder rather than the editor, so each case starts from
        // known bytes.
        ASSERT_TRUE(folder.write(name, settings));
        editor.selectTsuushinKaigiSettei(name);
        // Later edits assume a readable file; new and unreadable files behave differently, as
        // other tests show.
        ASSERT_EQ(editor.fileState(), CommunicationSettingsEditor::FileState::Readable);
    }
    static QStringList idsOf(const QList<PatrolEntry>& entries)
    {
        QStringList ids;
        for (const PatrolEntry& entry : entries)
            ids.append(entry.bbsID);
        return ids;
    }
    QStringList editorIDs() const { return idsOf(editor.comSetArray()); }
    // Reads the board IDs from disk rather than from the editor's list, so a test can tell the two
    // apart.
    QStringList fileIDs(const QString& name) const { return idsOf(folder.readForEditing(name).junkaiArray); }
    QByteArray bytesOf(const QString& name) const { return readFile(folder.filePath(name)); }
    // Writes a file into Access as it stands.
    void writeRaw(const QString& name, const QByteArray& bytes) const
    {
        // Skips the settings writer, so malformed or foreign files can be planted in Access.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The message texts of the alerts shown, in order.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const AlertRequest& alert : alerts.alerts())
            messages.append(alert.message);
        return messages;
    }

    TempDir dir;
    DataFolder data;
    Preferences prefs;
    FakeKeychain keychain;
    ServiceAccount account;
    FakeAlertPanel alerts;
    FakeSystemLog log;
    CommunicationSettingsEditor editor;
    CommunicationSettingsFolder folder;
};

TEST_F(EditorTest, EntryEditsSaveAtOnceAndRefusalsChangeNothing)
{
    using Edit = std::function<bool(CommunicationSettingsEditor&)>;
    // One edit and what it must leave behind: the return value, the IDs in both the list and the
    // file, and for refusals the alert's message key.
    struct Case
    {
        const char* name;
        Edit edit;
        bool done;
        QStringList ids;
        // The alert's message key; empty for none.
        QString alertKey = {};
    };
    // Every case starts from a1, b2. Adds accept a duplicate ID and an ID with a space. They
    // refuse an empty ID, one leaving Warehouse, one starting with a dash and one with a line
    // break. They also refuse base URLs that are empty, of another scheme or not ending in a
    // slash. Row 2 and row -1 are out of range for two rows, and those refusals show no alert.
    const Case cases[] = {
        {"add",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"c3"_s)); },
         true,
         {u"a1"_s, u"b2"_s, u"c3"_s}},
        {"add a board already listed",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"a1"_s)); },
         true,
         {u"a1"_s, u"b2"_s, u"a1"_s}},
        {"add an ID with a space",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"a b"_s)); },
         true,
         {u"a1"_s, u"b2"_s, u"a b"_s}},
        {"add without ID",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields({})); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrKaigishitsuNameAlertMessage"_s},
        {"add an ID that climbs out of Warehouse",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"../x"_s)); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrKaigishitsuIDAlertMessage"_s},
        {"add an ID that curl would take for an option",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"-K"_s)); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrKaigishitsuIDAlertMessage"_s},
        {"add an ID with a line break",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"a\nb"_s)); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrKaigishitsuIDAlertMessage"_s},
        {"add without base URL",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"c3"_s, {})); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrJushinURLAlertMessage"_s},
        {"add with a base URL of another scheme",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"c3"_s, u"ftp://h/"_s)); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrJushinURLAlertMessage"_s},
        {"add with a base URL not ending in a slash",
         [](auto& e) { return e.tsuushinKaigiTsuika(fields(u"c3"_s, u"http://h/nb_wrent"_s)); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrJushinURLAlertMessage"_s},
        {"change",
         [](auto& e) { return e.tsuushinKaigiHenkou(1, fields(u"z9"_s)); },
         true,
         {u"a1"_s, u"z9"_s}},
        {"change without ID",
         [](auto& e) { return e.tsuushinKaigiHenkou(1, fields({})); },
         false,
         {u"a1"_s, u"b2"_s},
         u"InputErrKaigishitsuNameAlertMessage"_s},
        {"change a row that is not there",
         [](auto& e) { return e.tsuushinKaigiHenkou(2, fields(u"z9"_s)); },
         false,
         {u"a1"_s, u"b2"_s}},
        {"delete", [](auto& e) { return e.tsuushinKaigiSakujo(0); }, true, {u"b2"_s}},
        {"delete without a row",
         [](auto& e) { return e.tsuushinKaigiSakujo(-1); },
         false,
         {u"a1"_s, u"b2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten on every pass, so no case sees the previous case's edit.
        useFile(u"daily"_s, {u"a1"_s, u"b2"_s});
        const QByteArray before = bytesOf(u"daily"_s);
        alerts.clear();
        // A fresh spy per pass, so its count covers this case alone.
        QSignalSpy redraws(&editor, &CommunicationSettingsEditor::comSetArrayChanged);

        EXPECT_EQ(c.edit(editor), c.done);
        EXPECT_EQ(editorIDs(), c.ids);
        EXPECT_EQ(fileIDs(u"daily"_s), c.ids) << "the file follows every edit at once";
        if (c.done) {
            EXPECT_EQ(redraws.count(), 1);
            EXPECT_TRUE(alerts.alerts().isEmpty());
        } else {
            // A refused edit must not rewrite the file at all, so the bytes are compared, not just
            // the IDs.
            EXPECT_EQ(bytesOf(u"daily"_s), before);
            EXPECT_EQ(redraws.count(), 0);
            if (c.alertKey.isEmpty()) {
                EXPECT_TRUE(alerts.alerts().isEmpty());
                // Refusals without a message key, the out-of-range rows, beep once instead of
                // showing an alert.
                EXPECT_EQ(alerts.beeps(), 1);
            } else {
                ASSERT_EQ(alerts.alerts().size(), 1);
                EXPECT_EQ(alerts.alerts().first().title, uiText(u"InputAlertTitle"));
                EXPECT_EQ(alerts.alerts().first().message, uiText(c.alertKey));
            }
        }
    }
}

TEST_F(EditorTest, AnEntryIsStoredAsTypedWithItsPageUrlPattern)
{
    useFile(u"daily"_s, {u"old"_s});
    const QString base = boardUrlPresets(ServiceConfiguration()).at(2).url; // the open board preset
    // Appended after the single existing entry, so it is read back at index 1.
    ASSERT_TRUE(editor.tsuushinKaigiTsuika(fields(u"abc"_s, base, false, u"50"_s, u"mikan"_s)));
    const PlistDict stored = PropertyList::readDictionaryFile(folder.filePath(u"daily"_s))
                                 ->value(u"JunkaiArray")
                                 .toArray()
                                 .at(1)
                                 .toDict();
    // The entry is stored as typed. readAll false becomes "NO", and the count stays the text "50".
    // URLFormat is the base, then the ID abc, then "/wr_page=%d/wr_type=M". The password is kept
    // under HogoPassword.
    EXPECT_EQ(stored, (PlistDict{{u"BbsID"_s, u"abc"_s},
                                 {u"ReadALL"_s, u"NO"_s},
                                 {u"LastXMessage"_s, u"50"_s},
                                 {u"URLFormat"_s,
                                  u"http://nbbs-a.example.com/nbbin/nb_wrent/abc/wr_page=%d/wr_type=M"_s},
                                 {u"JushinURL"_s, base},
                                 {u"HogoPassword"_s, u"mikan"_s}}));
    // Shown back in the fields, the entry gives the same entry again.
    EXPECT_EQ(PatrolEntryFields::of(editor.comSetArray().at(1)).toEntry(), editor.comSetArray().at(1));
    // A file's entry without "HogoPassword" shows an empty field.
    EXPECT_EQ(PatrolEntryFields::of(PatrolEntry()).hogoPassword, QString());
    // Cleared fields have an empty ID, read all on, the first offered recent count, and an empty
    // base and password.
    EXPECT_EQ(PatrolEntryFields::cleared(),
              (PatrolEntryFields{{}, true, PatrolEntryFields::recentCounts().first(), {}, {}}));
}

TEST_F(EditorTest, ARoundTripKeepsUnknownKeysAndTheOrderOfEntries)
{
    // A file written elsewhere: its own key order, keys this program does not know at the root,
    // in an entry and in a forum top, booleans as texts, an entry without "HogoPassword".
    const QByteArray original = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Note</key><string>mine</string>
<key>JunkaiArray</key><array>
 <dict><key>BbsID</key><string>zeta</string><key>ReadALL</key><string>yes</string>
  <key>LastXMessage</key><string>30</string><key>URLFormat</key><string>http://h/zeta/wr_page=%d/wr_type=M</string>
  <key>JushinURL</key><string>http://h/</string><key>Colour</key><string>red</string></dict>
 <dict><key>BbsID</key><string>alpha</string><key>ReadALL</key><string>YES</string>
  <key>LastXMessage</key><string>20</string><key>URLFormat</key><string>http://h/alpha/wr_page=%d/wr_type=M</string>
  <key>JushinURL</key><string>http://h/</string><key>HogoPassword</key><string></string></dict>
 <dict><key>BbsID</key><string>mid</string><key>ReadALL</key><string>NO</string>
  <key>LastXMessage</key><string>100</string><key>URLFormat</key><string>http://h/mid/wr_page=%d/wr_type=M</string>
  <key>JushinURL</key><string>http://h/</string></dict>
</array>
<key>ForumTopDownloadArray</key><array><dict><key>ForumID</key><string>fneko</string>
 <key>ForumName</key><string>ねこ好きフォーラム</string><key>ForumTopURL</key><string>http://member.example.com/forum/fneko/top.go</string>
 <key>IsDownloadCheck</key><true/><key>ForumListForumCM_FreeboardURL</key><string>http://f/</string>
 <key>Since</key><integer>2003</integer></dict></array>
<key>IsUseProxy</key><string>YES</string><key>HttpProxy</key><string>proxy.local</string>
<key>HttpProxyPort</key><string>8080</string>
<key>IsMyDeskMessageAccess</key><true/>
<key>BeforeProcedure</key><string>/bin/true</string>
<key>Extra</key><dict><key>Nested</key><array><string>x</string></array></dict>
</dict></plist>
)";
    // Planted raw, so the editor meets text booleans, a foreign key order and keys it does not
    // model.
    writeRaw(u"imported"_s, original);
    // The parse before any edit, kept to compare with the file after the editor has rewritten it.
    const CommunicationSettings read = CommunicationSettings::fromDictionary(
        *PropertyList::readDictionaryFile(folder.filePath(u"imported"_s)));

    editor.selectTsuushinKaigiSettei(u"imported"_s);
    // Entries keep the file's order; they are not sorted on load.
    EXPECT_EQ(editorIDs(), (QStringList{u"zeta"_s, u"alpha"_s, u"mid"_s}));
    EXPECT_TRUE(editor.isMyDeskMessageAccess());
    EXPECT_EQ(editor.fileProxy().proxies.httpProxy, u"proxy.local"_s);
    ASSERT_TRUE(editor.tsuushinKaigiTsuika(fields(u"new"_s)));
    EXPECT_EQ(fileIDs(u"imported"_s), (QStringList{u"zeta"_s, u"alpha"_s, u"mid"_s, u"new"_s}));
    // Adding a board and deleting it again leaves the same entries but forces two rewrites of the
    // file.
    ASSERT_TRUE(editor.tsuushinKaigiSakujo(3));

    // Every value and every unknown key came through; the ten keys lead, the others follow.
    const PlistDict rewritten = *PropertyList::readDictionaryFile(folder.filePath(u"imported"_s));
    // Parsing the rewritten file gives settings equal to the parse of the original.
    EXPECT_EQ(CommunicationSettings::fromDictionary(rewritten), read);
    // Index 10 onward holds only the unknown root keys, in the order they had in the original.
    EXPECT_EQ(rewritten.keys().mid(10), (QStringList{u"Note"_s, u"Extra"_s}));
    EXPECT_EQ(rewritten.value(u"JunkaiArray").toArray().at(0).toDict().string(u"Colour"), u"red"_s);
    // Entry 2, mid, had no HogoPassword and is not given one when rewritten.
    EXPECT_FALSE(rewritten.value(u"JunkaiArray").toArray().at(2).toDict().contains(u"HogoPassword"));

    // Changing an entry keeps its unknown keys too.
    ASSERT_TRUE(editor.tsuushinKaigiHenkou(0, fields(u"zeta2"_s)));
    // After a change, the entry's unknown keys are still found in otherKeys.
    EXPECT_EQ(folder.readForEditing(u"imported"_s).junkaiArray.at(0).otherKeys.string(u"Colour"), u"red"_s);
}

TEST_F(EditorTest, ANewFileIsAnEmptyListUntilItsFirstEdit)
{
    // The proxy and MyDesk values of the panel carry over into a new file's first save.
    useFile(u"daily"_s, {u"a1"_s});
    // MyDesk and the file proxy are set on daily first, so the test can see them carried into the
    // new file.
    ASSERT_TRUE(editor.checkOnOffMyDeskMessageAccess(true));
    const CommunicationSettingsEditor::ProxyFields proxy{true, {u"p"_s, u"1"_s, u"sp"_s, u"2"_s}};
    ASSERT_TRUE(editor.setHttpAndHttpsProxy(CommunicationSettingsEditor::ProxyScope::ThisFile, proxy));

    QSignalSpy created(&editor, &CommunicationSettingsEditor::settingsFileCreated);
    EXPECT_EQ(editor.proposeNewName(), u"untitled"_s);
    ASSERT_TRUE(editor.newTsuushinSetteiOK(u"untitled"_s));
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(editor.currentName(), u"untitled"_s);
    // A new file has its own state, distinct from Readable.
    EXPECT_EQ(editor.fileState(), CommunicationSettingsEditor::FileState::New);
    EXPECT_TRUE(editor.comSetArray().isEmpty());
    // On disk, a just-created file is an empty array, not a settings dictionary.
    EXPECT_EQ(PropertyList::readFile(folder.filePath(u"untitled"_s)), PlistValue(PlistArray()));
    // The proxy fields set on daily still show for the new file.
    EXPECT_EQ(editor.selectAllOrOnlyHttpAndHttpsProxy(CommunicationSettingsEditor::ProxyScope::ThisFile),
              proxy);

    ASSERT_TRUE(editor.tsuushinKaigiTsuika(fields(u"first"_s)));
    const CommunicationSettings saved = folder.readForEditing(u"untitled"_s);
    EXPECT_EQ(idsOf(saved.junkaiArray), QStringList{u"first"_s});
    EXPECT_TRUE(saved.isMyDeskMessageAccess);
    EXPECT_TRUE(saved.isUseProxy);
    EXPECT_EQ(saved.proxies, proxy.proxies);
    // The first save replaces the array with a full dictionary of ten root keys.
    EXPECT_EQ(PropertyList::readDictionaryFile(folder.filePath(u"untitled"_s))->size(), 10);

    // Chosen again later, a new file reads as empty settings with MyDesk off.
    ASSERT_TRUE(editor.newTsuushinSetteiOK(u"untitled 1"_s));
    editor.selectTsuushinKaigiSettei(u"untitled 1"_s);
    EXPECT_FALSE(editor.isMyDeskMessageAccess());
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // A name taken or unusable creates nothing and keeps the current file.
    for (const QString& name : {u"untitled"_s, u"a/b"_s, u".hidden"_s, u"  "_s}) {
        SCOPED_TRACE(name.toStdString());
        alerts.clear();
        EXPECT_FALSE(editor.newTsuushinSetteiOK(name));
        EXPECT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(editor.currentName(), u"untitled 1"_s);
    }
    // Only the two successful creations emitted settingsFileCreated.
    EXPECT_EQ(created.count(), 2);
    EXPECT_EQ(editor.settingsNames(), (QStringList{u"daily"_s, u"untitled"_s, u"untitled 1"_s}));
}

TEST_F(EditorTest, AnUnreadableFileIsShownEmptyAndNeverWrittenOver)
{
    // Cut off inside an open dict, so the property list cannot be parsed.
    writeRaw(u"broken"_s, "<plist><dict><key>JunkaiArray</key><array><dict>");
    const QByteArray before = bytesOf(u"broken"_s);

    editor.selectTsuushinKaigiSettei(u"broken"_s);
    // Choosing the file still succeeds, but it is marked unreadable and its list shows empty.
    EXPECT_EQ(editor.fileState(), CommunicationSettingsEditor::FileState::Unreadable);
    EXPECT_TRUE(editor.comSetArray().isEmpty());
    ASSERT_EQ(alerts.alerts().size(), 1) << "choosing it says so once";
    EXPECT_TRUE(alerts.alerts().first().message.contains(u"(broken)"_s));

    alerts.clear();
    EXPECT_FALSE(editor.tsuushinKaigiTsuika(fields(u"a1"_s)));
    EXPECT_FALSE(editor.checkOnOffMyDeskMessageAccess(true));
    EXPECT_FALSE(editor.setBeforeAfterProcedure({}, {}));
    EXPECT_FALSE(editor.writeToFileThisTsushinSettei());
    // The four refused calls raise three alerts in all.
    EXPECT_EQ(alerts.alerts().size(), 3);
    EXPECT_TRUE(editor.comSetArray().isEmpty());
    EXPECT_FALSE(editor.isMyDeskMessageAccess());
    // Identical bytes show that no refused call wrote over the broken file.
    EXPECT_EQ(bytesOf(u"broken"_s), before);
    // The file scope has nothing to show for an unreadable file.
    EXPECT_FALSE(editor.selectAllOrOnlyHttpAndHttpsProxy(CommunicationSettingsEditor::ProxyScope::ThisFile));

    // With no file at all, edits ask for one.
    editor.selectTsuushinKaigiSettei({});
    alerts.clear();
    EXPECT_FALSE(editor.tsuushinKaigiTsuika(fields(u"a1"_s)));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"TsushinSetteiNoFileAlertTitle"));
}

TEST_F(EditorTest, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    useFile(u"daily"_s, {u"a1"_s});
    const QByteArray before = bytesOf(u"daily"_s);
    bool added = true;
    {
        // The injected fault makes the atomic write fail with ENOSPC, and only inside this block.
        const InjectedFault fault(AtomicFile::Step::Write, 1, ENOSPC);
        added = editor.tsuushinKaigiTsuika(fields(u"b2"_s));
    }

    EXPECT_FALSE(added);
    // The failed atomic write leaves the previous file whole.
    EXPECT_EQ(bytesOf(u"daily"_s), before);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"TsushinSetteiSaveErrorAlertTitle"));
    // The message carries both the system's error text and the file's full path.
    EXPECT_TRUE(alerts.alerts().first().message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_TRUE(alerts.alerts().first().message.contains(folder.filePath(u"daily"_s)));
    // The list keeps the board, so the next save that works writes it.
    EXPECT_EQ(editorIDs(), (QStringList{u"a1"_s, u"b2"_s}));
    // The fault is gone, so an explicit write stores the list the editor kept.
    EXPECT_TRUE(editor.writeToFileThisTsushinSettei());
    EXPECT_EQ(fileIDs(u"daily"_s), (QStringList{u"a1"_s, u"b2"_s}));
}

TEST_F(EditorTest, ProceduresAreCheckedAndStoredAsFullPaths)
{
    const QString program = dir.writeFile(u"bin/before.sh"_s, "#!/bin/sh\n");
    // Setting the owner execute bit makes before.sh a program; notes.txt is not given one here.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString plain = dir.writeFile(u"bin/notes.txt"_s, "x");
    // This path uses ./ and .. and resolves to before.sh; it must be stored as the plain path.
    const QString dotted = dir.path() + u"/bin/./../bin/before.sh";
    struct Case
    {
        const char* name;
        QString before;
        QString after;
        // The stored pair, or nothing when refused with this message key.
        std::optional<QStringList> stored;
        QString messageKey = {};
    };
    // Empty means no procedure. A missing file or a relative path is refused with
    // NoFileAlertMessage. A folder or a non-executable file is refused as not a program.
    const Case cases[] = {
        {"both empty", {}, {}, QStringList{QString(), QString()}},
        {"a program, standardized", dotted, {}, QStringList{program, QString()}},
        {"the same program after", {}, program, QStringList{QString(), program}},
        {"nothing there", dir.path() + u"/bin/missing", {}, std::nullopt, u"NoFileAlertMessage"_s},
        {"a relative path", {}, u"bin/before.sh"_s, std::nullopt, u"NoFileAlertMessage"_s},
        {"a folder", dir.path() + u"/bin", {}, std::nullopt, u"ProcedureNotProgramAlertMessage"_s},
        {"a file that is no program", {}, plain, std::nullopt, u"ProcedureNotProgramAlertMessage"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFile(u"daily"_s, {u"a1"_s});
        // Each case starts with both procedures set to /bin/true, so a refusal can be seen to keep
        // them.
        ASSERT_TRUE(editor.setBeforeAfterProcedure(u"/bin/true"_s, u"/bin/true"_s));
        alerts.clear();
        EXPECT_EQ(editor.setBeforeAfterProcedure(c.before, c.after), c.stored.has_value());
        // A refused case expects the /bin/true pair to remain.
        const QStringList expected = c.stored.value_or(QStringList{u"/bin/true"_s, u"/bin/true"_s});
        EXPECT_EQ((QStringList{editor.runBeforeProcedure(), editor.runAfterProcedure()}), expected);
        const CommunicationSettings saved = folder.readForEditing(u"daily"_s);
        // The saved file must match the editor's values, so storing happened as well as
        // validation.
        EXPECT_EQ((QStringList{saved.beforeProcedure, saved.afterProcedure}), expected);
        if (c.stored) {
            EXPECT_TRUE(alerts.alerts().isEmpty());
        } else {
            ASSERT_EQ(alerts.alerts().size(), 1);
            EXPECT_EQ(alerts.alerts().first().title, uiText(u"NoFileAlertTitle"));
            EXPECT_EQ(alerts.alerts().first().message, uiText(c.messageKey));
        }
    }
}

TEST_F(EditorTest, TheFilesProxyIsSavedTheAllAccessProxyGoesToThePreferences)
{
    using Scope = CommunicationSettingsEditor::ProxyScope;
    // Without a file the file's set shows nothing (the fields stay), the all-access set shows
    // the preferences.
    EXPECT_FALSE(editor.selectAllOrOnlyHttpAndHttpsProxy(Scope::ThisFile));
    // With no preference set yet, the all-access scope gives default, empty fields.
    EXPECT_EQ(editor.selectAllOrOnlyHttpAndHttpsProxy(Scope::AllAccess),
              CommunicationSettingsEditor::ProxyFields());

    useFile(u"daily"_s, {u"a1"_s});
    // The file's own proxy leaves the https pair empty; the all-access one fills both pairs.
    const CommunicationSettingsEditor::ProxyFields own{true, {u"own"_s, u"3128"_s, u""_s, u""_s}};
    const CommunicationSettingsEditor::ProxyFields all{true, {u"all"_s, u"8080"_s, u"alls"_s, u"443"_s}};
    ASSERT_TRUE(editor.setHttpAndHttpsProxy(Scope::ThisFile, own));
    const QByteArray saved = bytesOf(u"daily"_s);
    const CommunicationSettings file = folder.readForEditing(u"daily"_s);
    EXPECT_TRUE(file.isUseProxy);
    EXPECT_EQ(file.proxies, own.proxies);

    ASSERT_TRUE(editor.setHttpAndHttpsProxy(Scope::AllAccess, all));
    EXPECT_EQ(bytesOf(u"daily"_s), saved) << "the all-access proxy does not touch the file";
    // The all-access flag and its four values are written to the preferences.
    EXPECT_TRUE(prefs.get(Pref::IsUseProxyAllAccess));
    EXPECT_EQ(allAccessProxy(prefs), all.proxies);
    EXPECT_EQ(editor.selectAllOrOnlyHttpAndHttpsProxy(Scope::AllAccess), all);
    // Both scopes stay readable side by side, each with its own values.
    EXPECT_EQ(editor.selectAllOrOnlyHttpAndHttpsProxy(Scope::ThisFile), own);

    // A later save, whatever set the panel shows, writes the file's own proxy.
    ASSERT_TRUE(editor.tsuushinKaigiTsuika(fields(u"b2"_s)));
    EXPECT_EQ(folder.readForEditing(u"daily"_s).proxies, own.proxies);

    // Choosing another file loads its own values; the all-access set stays.
    CommunicationSettings other;
    other.isMyDeskMessageAccess = true;
    ASSERT_TRUE(folder.write(u"other"_s, other));
    editor.selectTsuushinKaigiSettei(u"other"_s);
    // The other file was written without a proxy, so its scope shows default fields.
    EXPECT_EQ(editor.selectAllOrOnlyHttpAndHttpsProxy(Scope::ThisFile),
              CommunicationSettingsEditor::ProxyFields());
    EXPECT_TRUE(editor.isMyDeskMessageAccess());
    ASSERT_TRUE(editor.checkOnOffMyDeskMessageAccess(false));
    // The MyDesk change is saved into other at once.
    EXPECT_FALSE(folder.readForEditing(u"other"_s).isMyDeskMessageAccess);
    // Switching files leaves the all-access preferences untouched.
    EXPECT_EQ(allAccessProxy(prefs), all.proxies);
}

TEST_F(EditorTest, SortingIsByBoardIDLiterallyAndKeepsTheOrderOfEqualIDs)
{
    // B comes first because uppercase code points sort before lowercase, with no case folding.
    useFile(u"daily"_s, {u"b"_s, u"a"_s, u"B"_s, u"a"_s});
    // The later a, at row 3, is marked with 500. After sorting to B, a, a, b, it must sit at index
    // 2.
    ASSERT_TRUE(editor.tsuushinKaigiHenkou(3, fields(u"a"_s, kBase, true, u"500"_s)));
    editor.sortComSetArray();
    EXPECT_EQ(fileIDs(u"daily"_s), (QStringList{u"B"_s, u"a"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(editor.comSetArray().at(2).lastXMessage, u"500"_s) << "the later equal ID stays later";
}

TEST_F(EditorTest, FollowsTheSettingsFileListAndAddsBoardsFromABoardList)
{
    useFile(u"daily"_s, {u"a1"_s});
    QSignalSpy names(&editor, &CommunicationSettingsEditor::currentNameChanged);
    // A rename of some other file leaves the current name alone and emits nothing.
    editor.settingsFileRenamed(u"other"_s, u"x"_s);
    EXPECT_EQ(editor.currentName(), u"daily"_s);
    // The folder renames the file on disk; the editor is only told afterwards.
    ASSERT_TRUE(folder.rename(u"daily"_s, u"毎日の巡回"_s, alerts));
    editor.settingsFileRenamed(u"daily"_s, u"毎日の巡回"_s);
    EXPECT_EQ(editor.currentName(), u"毎日の巡回"_s);
    EXPECT_EQ(names.count(), 1);

    // Boards from a list: a listed one or an unsafe one is not added; each added one is saved.
    EXPECT_TRUE(editor.addBoardFromBoardList(u"neko01"_s, kBase));
    EXPECT_FALSE(editor.addBoardFromBoardList(u"a1"_s, kBase));
    EXPECT_FALSE(editor.addBoardFromBoardList(u"../up"_s, kBase));
    EXPECT_FALSE(editor.addBoardFromBoardList(u"ok"_s, u"file:///etc/"_s));
    const QList<PatrolEntry> saved = folder.readForEditing(u"毎日の巡回"_s).junkaiArray;
    ASSERT_EQ(idsOf(saved), (QStringList{u"a1"_s, u"neko01"_s}));
    // A board added from a list gets the defaults: read all, 20 recent and no password.
    EXPECT_EQ(saved.at(1), fields(u"neko01"_s, kBase, true, u"20"_s, {}).toEntry());
    EXPECT_EQ(log.lines().size(), 2);

    // Removing the current file clears the name and the list without an alert.
    editor.settingsFileRemoved(u"毎日の巡回"_s);
    EXPECT_EQ(editor.currentName(), QString());
    EXPECT_TRUE(editor.comSetArray().isEmpty());
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

TEST_F(EditorTest, TheForumTopTableTicksTheFilesForumTopsAndAppendsTheOthers)
{
    ForumTopEntry listed;
    listed.forumID = u"fneko"_s;
    listed.forumTopURL = u"http://m/forum/fneko/top.go"_s;
    listed.isDownloadCheck = false;
    ForumTopEntry unlisted = listed;
    unlisted.forumID = u"ftetsu"_s;
    unlisted.forumTopURL = u"http://m/forum/ftetsu/top.go"_s;
    ForumTopEntry stored = listed;
    stored.isDownloadCheck = true;
    stored.forumName = u"stored name"_s;
    unlisted.isDownloadCheck = true;
    CommunicationSettings settings;
    // The file stores the unlisted forum first and the listed one second, ticked and renamed.
    settings.forumTopDownloadArray = {unlisted, stored};
    ASSERT_TRUE(folder.write(u"daily"_s, settings));

    // The table's rows come from this source, which here lists only fneko, unticked.
    editor.setForumTopRowsSource([&] { return QList<ForumTopEntry>{listed}; });
    editor.selectTsuushinKaigiSettei(u"daily"_s);
    ASSERT_EQ(editor.forumTopDataArray().size(), 2);
    EXPECT_EQ(editor.forumTopDataArray().at(0).forumID, u"fneko"_s);
    // fneko comes first because the source lists it, and its tick is taken from the file.
    EXPECT_TRUE(editor.forumTopDataArray().at(0).isDownloadCheck);
    // ftetsu is absent from the source, so it is appended exactly as the file stores it.
    EXPECT_EQ(editor.forumTopDataArray().at(1), unlisted);

    // Only the entries passed here are saved as the file's forum-top list.
    ASSERT_TRUE(editor.setForumTopRealAccessArray({stored}));
    EXPECT_EQ(folder.readForEditing(u"daily"_s).forumTopDownloadArray, QList<ForumTopEntry>{stored});
}

TEST(BoardUrlPresets, AreTheSevenBasesOfTheConfiguredBoardHosts)
{
    // Three board hosts are overridden. The presets use host A for the first three URLs, E for the
    // next two and D for the last two.
    const ServiceConfiguration configuration = ServiceConfiguration::withOverrides(
        {{u"BoardHostA"_s, u"a.test"_s}, {u"BoardHostD"_s, u"d.test"_s}, {u"BoardHostE"_s, u"e.test"_s}});
    QStringList urls;
    QStringList actions;
    for (const BoardUrlPreset& preset : boardUrlPresets(configuration)) {
        urls.append(preset.url);
        actions.append(preset.action);
        // Each preset's title key must resolve to a text that differs from the key itself.
        EXPECT_NE(uiText(preset.titleKey), preset.titleKey);
    }
    // The order is A over https with the _s path, A over https, A over http, then E with _s, E, D
    // with _s and D.
    EXPECT_EQ(urls, (QStringList{u"https://a.test/nbbin_s/nb_wrent/"_s, u"https://a.test/nbbin/nb_wrent/"_s,
                                 u"http://a.test/nbbin/nb_wrent/"_s, u"http://e.test/mes_s/cf_wrent/"_s,
                                 u"http://e.test/mes/cf_wrent/"_s, u"http://d.test/mes_s/cf_wrent/"_s,
                                 u"http://d.test/mes/cf_wrent/"_s}));
    EXPECT_EQ(actions,
              (QStringList{u"setNiftyKaiinGenteiUrl"_s, u"setNiftyHiKaiinAccessKanouUrl"_s,
                           u"setNiftyOpenKeijibanUrl"_s, u"setNiftyNewLimitedKeijibanUrl"_s,
                           u"setNiftyNewSemiOpenKeijibanUrl"_s, u"setNiftyAfter200308LimitedKeijibanUrl"_s,
                           u"setNiftyAfter200308SemiOpenKeijibanUrl"_s}));
}

} // namespace
