// Reading the service's list pages: the lines of a board list block, the candidates of the
// board selection sheet from the all-board list and from the forum board-list files, the
// forum list and forum top rows, and the selection's OK adding boards to the patrol list.

#include "app/lists/AllBoardCandidates.h"
#include "app/lists/BoardListBlock.h"
#include "app/lists/BoardListLine.h"
#include "app/lists/BoardListPage.h"
#include "app/lists/ForumListReader.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "app/settings/ForumTopSelection.h"
#include "app/settings/PatrolEntryFields.h"
#include "comm/ServiceAccount.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeKeychain.h"
#include "platform/FakeSystemLog.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/SafeName.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = BoardListLine::Kind;
using Type = BoardListLine::BoardType;

// Each board host key gets its own test host, so an expected base URL shows which key a board type
// uses: NS2, NO2 and NF2 go to d.test, the other NS, NO and NF forms to e.test, the OPEN1 group to
// b.test, OPEN2 to c.test, the rest to a.test.
ServiceConfiguration hosts()
{
    return ServiceConfiguration::withOverrides({{u"BoardHostA"_s, u"a.test"_s},
                                                {u"BoardHostB"_s, u"b.test"_s},
                                                {u"BoardHostC"_s, u"c.test"_s},
                                                {u"BoardHostD"_s, u"d.test"_s},
                                                {u"BoardHostE"_s, u"e.test"_s}});
}

// "go forum : id (name)" of every candidate, for comparing whole tables at a glance.
QStringList texts(const QList<BoardCandidate>& rows)
{
    // The access URL follows rowText, so each string also pins the base URL chosen for the row's
    // board type; a row with no forum starts with two spaces, as in "  : pre (Before) ...".
    QStringList result;
    for (const BoardCandidate& row : rows)
        result.append(AllBoardCandidates::rowText(row) + u' ' + row.accessURL);
    return result;
}

// Each case reads one line; name and type are compared only for Board lines. Traced rows:
// "skip:CLOSE:car2#Trucks" drops skip: and reads the board line behind it. In "semiopen1:abc #\t#
// Name two" the run of spaces, '#' and tab is one separator. Leading full-width spaces are
// trimmed, but "<li>OPEN:x</li>" is Other because no prefix starts the line.
TEST(BoardListLineTest, LineKindsTagsAndBoardLines)
{
    struct Case
    {
        QString line;
        Kind kind;
        QString value;
        QString name = {};
        Type type = Type::Open;
    };
    const Case cases[] = {
        {u"[fabc]"_s, Kind::Forum, u"fabc"_s},
        {u"[]"_s, Kind::Other, {}},
        {u"[fabc"_s, Kind::Other, {}},
        {u"CAPTION=Cars"_s, Kind::Caption, u"Cars"_s},
        {u"caption=\u3000車の話"_s, Kind::Caption, u"車の話"_s},
        {u"caption="_s, Kind::Other, {}},
        {u"Url=http://f.test/fabc/top.go"_s, Kind::Url, u"http://f.test/fabc/top.go"_s},
        {u"welcome=ようこそ"_s, Kind::Welcome, u"ようこそ"_s},
        {u"bbsini=http://f.test/fabc/cm_freeboard.html"_s, Kind::BbsIni,
         u"http://f.test/fabc/cm_freeboard.html"_s},
        {u"DEL:gone"_s, Kind::Del, u"gone"_s},
        {u"OPEN:car1 Sedans"_s, Kind::Board, u"car1"_s, u"Sedans"_s, Type::Open},
        {u"open:x"_s, Kind::Board, u"x"_s, {}, Type::Open},
        {u"OPENX:x"_s, Kind::Other, {}},
        {u"NS1:abc"_s, Kind::Board, u"abc"_s, {}, Type::NS1},
        {u"OPEN:abc#Name"_s, Kind::Board, u"abc"_s, u"Name"_s, Type::Open},
        {u"semiopen1:abc #\t# Name two"_s, Kind::Board, u"abc"_s, u"Name two"_s, Type::SemiOpen1},
        {u"skip:CLOSE:car2#Trucks"_s, Kind::Board, u"car2"_s, u"Trucks"_s, Type::Close},
        {u"Skip:\u3000nf2:old 古い会議室"_s, Kind::Board, u"old"_s, u"古い会議室"_s, Type::NF2},
        {u"\u3000\u3000OPEN2: z9 Zed"_s, Kind::Board, u"z9"_s, u"Zed"_s, Type::Open2},
        {u"OPEN:"_s, Kind::Other, {}},
        {u"OPEN:#name"_s, Kind::Other, {}},
        {u"skip:"_s, Kind::Other, {}},
        {u"<li>OPEN:x</li>"_s, Kind::Other, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const BoardListLine line = BoardListLine::read(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.value, c.value);
        if (c.kind == Kind::Board) {
            EXPECT_EQ(line.name, c.name);
            EXPECT_EQ(line.type, c.type);
        }
    }
}

// OPEN and its numbered forms use http, the SEMIOPEN and CLOSE forms https, and only the CLOSE
// forms the nbbin_s path.
TEST(BoardListLineTest, BaseUrlByBoardType)
{
    const ServiceConfiguration configuration = hosts();
    const std::pair<QString, QString> cases[] = {
        {u"OPEN:"_s, u"http://a.test/nbbin/nb_wrent/"_s},
        {u"SEMIOPEN:"_s, u"https://a.test/nbbin/nb_wrent/"_s},
        {u"CLOSE:"_s, u"https://a.test/nbbin_s/nb_wrent/"_s},
        {u"SEMIOPENF:"_s, u"https://a.test/nbbin/nb_wrent/"_s},
        {u"CLOSEF:"_s, u"https://a.test/nbbin_s/nb_wrent/"_s},
        {u"NS:"_s, u"http://e.test/mes_s/cf_wrent/"_s},
        {u"NS1:"_s, u"http://e.test/mes_s/cf_wrent/"_s},
        {u"NS2:"_s, u"http://d.test/mes_s/cf_wrent/"_s},
        {u"NO:"_s, u"http://e.test/mes/cf_wrent/"_s},
        {u"NO1:"_s, u"http://e.test/mes/cf_wrent/"_s},
        {u"NO2:"_s, u"http://d.test/mes/cf_wrent/"_s},
        {u"NF:"_s, u"http://e.test/mes/cf_wrent/"_s},
        {u"NF1:"_s, u"http://e.test/mes/cf_wrent/"_s},
        {u"NF2:"_s, u"http://d.test/mes/cf_wrent/"_s},
        {u"OPEN1:"_s, u"http://b.test/nbbin/nb_wrent/"_s},
        {u"SEMIOPEN1:"_s, u"https://b.test/nbbin/nb_wrent/"_s},
        {u"CLOSE1:"_s, u"https://b.test/nbbin_s/nb_wrent/"_s},
        {u"OPEN2:"_s, u"http://c.test/nbbin/nb_wrent/"_s},
    };
    // Tying the row count to Type::Count makes a new board type fail here until it gets a row.
    ASSERT_EQ(std::size(cases), size_t(Type::Count));
    for (const auto& [prefix, url] : cases) {
        SCOPED_TRACE(prefix.toStdString());
        // A bare prefix reads as Other, as "OPEN:" does above, so "id" is appended to make a board
        // line.
        const BoardListLine line = BoardListLine::read(QString(prefix + u"id"));
        ASSERT_EQ(line.kind, Kind::Board);
        EXPECT_EQ(BoardListLine::boardTypePrefix(line.type), prefix);
        EXPECT_EQ(BoardListLine::baseUrl(line.type, configuration), url);
    }
}

TEST(BoardListBlockTest, BlocksAndLines)
{
    // The page holds text before the first marker, markers in mixed case, blank lines, one holding
    // only a full-width space, and a third block with no end marker.
    const QString page = u"<html>OPEN:out1 x\r\n<!--cm_freeboard_start\r\n  [fabc]\r\n\r\n\u3000\r\n"
                         u"caption=Cars\nCM_FreeBoard_End-->tail\n<!--CM_FREEBOARD_START\nOPEN:b2\n"
                         u"CM_FREEBOARD_END-->\n<!--CM_FREEBOARD_START\nOPEN:open\n"_s;
    const auto first = BoardListBlock::first(page);
    ASSERT_TRUE(first);
    // Lines come back trimmed with blank ones dropped, leaving only the first block's two fields.
    const QList<QStringView> lines = BoardListBlock::lines(*first);
    QStringList texts;
    for (const QStringView line : lines)
        texts.append(line.toString());
    EXPECT_EQ(texts, (QStringList{u"[fabc]"_s, u"caption=Cars"_s}));
    // The unterminated third block is not counted.
    const QList<QStringView> blocks = BoardListBlock::all(page);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[1].trimmed(), u"OPEN:b2");
    // first() needs both markers: a start without an end, or an end without a start, gives no
    // block.
    EXPECT_FALSE(BoardListBlock::first(u"<!--CM_FREEBOARD_START\nOPEN:x\n"));
    EXPECT_FALSE(BoardListBlock::first(u"OPEN:x\nCM_FREEBOARD_END-->"));
}

// One candidates object serves every case; each read replaces the rows, since no expectation
// carries the previous case's rows.
TEST(AllBoardCandidatesTest, AllBoardListFile)
{
    const ServiceConfiguration configuration = hosts();
    AllBoardCandidates candidates(configuration);
    struct Case
    {
        const char* what;
        QString page;
        QStringList rows;
    };
    // In the first page, "OPEN:outside" lies outside the block and is dropped, and "pre" comes
    // before any forum header, so its forum is empty. The del: and url= lines add no row, and car1
    // is kept again under fdef, which has no caption. With no end marker, or no block at all, the
    // whole page is read and its HTML lines add nothing.
    const Case cases[] = {
        {"a forum block, boards before the first forum, a board listed twice",
         u"<p>OPEN:outside</p>\n<!--Cm_FreeBoard_Start\nOPEN:pre Before\n[fabc]\ncaption=Cars\n\n"
         u"  OPEN:car1 Sedans\r\nskip:CLOSE:car2#Trucks\ndel:car3\nurl=http://f/top.go\n[fdef]\n"
         u"NS1:car1\nCM_FREEBOARD_END-->\n"_s,
         {u"  : pre (Before) http://a.test/nbbin/nb_wrent/"_s,
          u"fabc Cars : car1 (Sedans) http://a.test/nbbin/nb_wrent/"_s,
          u"fabc Cars : car2 (Trucks) https://a.test/nbbin_s/nb_wrent/"_s,
          u"fdef  : car1 () http://e.test/mes_s/cf_wrent/"_s}},
        {"no end marker: the whole page",
         u"<!--CM_FREEBOARD_START\n[f1]\nOPEN:b1 One\n"_s,
         {u"f1  : b1 (One) http://a.test/nbbin/nb_wrent/"_s}},
        {"no block at all",
         u"<html>\n[f2]\ncaption=日本語\nNO2:b2\n</html>"_s,
         {u"f2 日本語 : b2 () http://d.test/mes/cf_wrent/"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        candidates.makeAllBoardDataArray(c.page);
        EXPECT_EQ(texts(candidates.rows()), c.rows);
        // Reading never ticks a row.
        for (const BoardCandidate& row : candidates.rows())
            EXPECT_FALSE(row.selected);
    }
}

TEST(AllBoardCandidatesTest, ForumBoardListFilesDropLaterDuplicates)
{
    const ServiceConfiguration configuration = hosts();
    AllBoardCandidates candidates(configuration);
    // Each pair is a go command and its page. Both of fabc's blocks are read: the caption from the
    // first still names car2 in the second, and the [fxyz] header moves x1 to that forum. fdef's
    // page has no block and is read whole, and its car1 is dropped because fabc listed it first.
    candidates.readForumBoardLists({
        {u"fabc"_s,
         u"<!--CM_FREEBOARD_START\ncaption=Cars\nOPEN:car1 Sedans\nCM_FREEBOARD_END-->\n"
         u"<!--CM_FREEBOARD_START\nOPEN:car2 Trucks\n[fxyz]\nOPEN:x1\nCM_FREEBOARD_END-->\n</html>"_s},
        // A board of the first forum listed again by another forum, and a page without a block.
        {u"fdef"_s, u"caption=Bikes\nopen:car1 Again\nNF:bike1 Road\n"_s},
    });
    EXPECT_EQ(texts(candidates.rows()), (QStringList{
                                            u"fabc Cars : car1 (Sedans) http://a.test/nbbin/nb_wrent/"_s,
                                            u"fabc Cars : car2 (Trucks) http://a.test/nbbin/nb_wrent/"_s,
                                            u"fxyz  : x1 () http://a.test/nbbin/nb_wrent/"_s,
                                            u"fdef Bikes : bike1 (Road) http://e.test/mes/cf_wrent/"_s,
                                        }));
}

// The folder holds one board-list file and three that are skipped: a hidden download in progress,
// a name one character over kMaxDataNameLength and a name with a control character.
TEST(AllBoardCandidatesTest, ForumBoardListFolderSkipsHiddenAndUnsafeNames)
{
    TempDir dir;
    const ServiceConfiguration configuration = hosts();
    // The page is stored as cp932 bytes with a matching meta charset, so the Japanese caption and
    // name match only when the file is decoded.
    const QByteArray page = encoding::encodeCp932Lossy(
        u"<html><head><meta charset=\"Shift_JIS\"></head>\n<!--CM_FREEBOARD_START\ncaption=猫の部屋\n"
        u"OPEN:neko1 三毛猫\nCM_FREEBOARD_END-->\n"_s);
    dir.writeFile(u"cm/fneko"_s, page);
    dir.writeFile(u"cm/.fneko.download"_s, "OPEN:partial\n");
    dir.writeFile(u"cm/"_s + QString(kMaxDataNameLength + 1, u'f'), "OPEN:long\n");
    dir.writeFile(u"cm/bad\u0001name"_s, "OPEN:control\n");
    FakeSystemLog log;
    AllBoardCandidates candidates(configuration);
    candidates.makeAllBoardDataArrayFromCm_Freeboard(dir.filePath(u"cm"_s), log);
    EXPECT_EQ(texts(candidates.rows()),
              (QStringList{u"fneko 猫の部屋 : neko1 (三毛猫) http://a.test/nbbin/nb_wrent/"_s}));
    // Exactly two log lines are expected for the three skipped files.
    EXPECT_EQ(log.lines().size(), 2) << log.lines().join(u'\n').toStdString();

    // A missing folder leaves no rows rather than keeping those of the earlier read.
    candidates.makeAllBoardDataArrayFromCm_Freeboard(dir.filePath(u"missing"_s), log);
    EXPECT_TRUE(candidates.rows().isEmpty());
}

// A go command that cannot be a file name is dropped: too many characters or bytes, a leading dot,
// a path, or a reserved name such as message, Warehouse or ForumTop. Each refused one is reported
// in skipped and left out of the forum-top rows as well.
TEST(ForumListReaderTest, GoCommandsThatCannotBeFileNamesAreRefused)
{
    // 86 kanji: few characters, but 258 bytes, more than a file name may have.
    const QString tooManyBytes(86, QChar(0x732B));
    const QString longest(kMaxDataNameLength, u'f');
    const struct
    {
        QString goCommand;
        bool kept;
    } cases[] = {
        {u"fabc"_s, true},           {longest, true},       {QString(longest + u'f'), false},
        {QString(300, u'f'), false}, {tooManyBytes, false}, {u".hidden"_s, false},
        {u"../etc"_s, false},        {u"message"_s, false}, {u"Warehouse"_s, false},
        {u"ForumTop"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goCommand.left(40).toStdString());
        // The url ends in top.go, so a kept forum also gives exactly one forum-top row.
        const QString page = u"<!--CM_FREEBOARD_START\n["_s + c.goCommand +
                             u"]\ncaption=X\nurl=http://f.test/x/top.go\nCM_FREEBOARD_END-->\n"_s;
        QStringList skipped;
        const QList<ForumListEntry> forums = ForumListReader::makeForumListArray(page, &skipped);
        EXPECT_EQ(forums.size(), c.kept ? 1 : 0);
        EXPECT_EQ(skipped, c.kept ? QStringList() : QStringList{c.goCommand});
        EXPECT_EQ(ForumListReader::makeForumTopDataArray(page).size(), c.kept ? 1 : 0);
    }
}

// A url is a forum top page only when its last path component is top.go in any case, with at most
// one trailing slash; a host named top.go, a deeper path, a double slash or stop.go does not
// count.
TEST(ForumListReaderTest, ForumTopUrlsByTheirLastPathComponent)
{
    const struct
    {
        QString url;
        bool top;
    } cases[] = {
        {u"http://f.test/fabc/top.go"_s, true},
        {u"http://f.test/fabc/TOP.GO"_s, true},
        {u"http://f.test/fabc/top.go/"_s, true},
        {u"https://f.test/top.go/"_s, true},
        {u"http://f.test/fabc/"_s, false},
        {u"http://f.test/fabc/top.go/x"_s, false},
        {u"http://f.test/fabc/top.go//"_s, false},
        {u"http://f.test/fabc/stop.go"_s, false},
        {u"http://top.go/"_s, false}, // a host, no path
        {u"http://top.go"_s, false},
        {u""_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const QString page =
            u"<!--CM_FREEBOARD_START\n[fabc]\ncaption=X\nurl="_s + c.url + u"\nCM_FREEBOARD_END-->\n"_s;
        const QList<ForumTopEntry> tops = ForumListReader::makeForumTopDataArray(page);
        ASSERT_EQ(tops.size(), c.top ? 1 : 0);
        if (c.top) {
            // The URL is kept as written: not lowered and not stripped of its slash.
            EXPECT_EQ(tops[0].forumTopURL, c.url);
        }
    }
}

TEST(ForumListReaderTest, ForumsAndForumTopRows)
{
    // Traced: fdef's second header discards "Old name", and its welcome and board lines do not
    // reach the forum row. ../etc and .hidden are refused even though .hidden has no fields, and
    // fneko's leading spaces and full-width space are trimmed.
    const QString page =
        u"<html><!--CM_FREEBOARD_START\n"
        u"[fabc]\ncaption=Cars\nurl=http://f.test/fabc/Top.GO\nBBSINI=http://f.test/fabc/cm.html\n"
        // The same forum started again: what was gathered before is dropped.
        u"[fdef]\ncaption=Old name\n[fdef]\ncaption=Bikes\nurl=http://p.test/forum/fdef/\n"
        u"welcome=hi\nOPEN:board1 x\n"
        u"[../etc]\ncaption=Bad\nurl=http://f.test/x/top.go\n"
        u"[.hidden]\n"
        u"  [fneko]\n\u3000caption=猫\nurl=http://f.test/fneko/top.go\n"
        u"CM_FREEBOARD_END-->\n</html>"_s;
    QStringList skipped;
    const QList<ForumListEntry> forums = ForumListReader::makeForumListArray(page, &skipped);
    const QList<ForumListEntry> expected = {
        {u"fabc"_s, u"Cars"_s, u"http://f.test/fabc/Top.GO"_s, u"http://f.test/fabc/cm.html"_s, false},
        {u"fdef"_s, u"Bikes"_s, u"http://p.test/forum/fdef/"_s, {}, false},
        {u"fneko"_s, u"猫"_s, u"http://f.test/fneko/top.go"_s, {}, false},
    };
    EXPECT_EQ(forums, expected);
    EXPECT_EQ(skipped, (QStringList{u"../etc"_s, u".hidden"_s}));

    // Only fabc and fneko have a url ending in top.go, so fdef gets no top row; fabc's bbsini URL
    // becomes its freeboardURL.
    const QList<ForumTopEntry> tops = ForumListReader::makeForumTopDataArray(page);
    ASSERT_EQ(tops.size(), 2);
    EXPECT_EQ(tops[0].forumID, u"fabc");
    EXPECT_EQ(tops[0].freeboardURL, u"http://f.test/fabc/cm.html"_s);
    EXPECT_FALSE(tops[0].isDownloadCheck);
    EXPECT_EQ(tops[1].forumID, u"fneko");
    EXPECT_EQ(tops[1].forumName, u"猫");

    // A page that stops after a bare forum header yields no forum, and a file that does not exist
    // yields no top rows.
    EXPECT_TRUE(ForumListReader::makeForumListArray(u"<!--CM_FREEBOARD_START\n[fabc]\n"_s).isEmpty());
    EXPECT_TRUE(ForumListReader::forumTopRows(u"/nonexistent/forum_list.html"_s).isEmpty());
}

// Without a meta charset this page is decoded as cp932; the line with bad bytes comes out empty
// while the lines around it survive.
TEST(BoardListPageTest, DecodesByCharsetAndKeepsLinesAroundBadBytes)
{
    QByteArray sjis = encoding::encodeCp932Lossy(u"caption=猫\n"_s);
    sjis += "OPEN:bad \x81\x20\n";
    sjis += encoding::encodeCp932Lossy(u"OPEN:neko 三毛\n"_s);
    EXPECT_EQ(BoardListPage::decode(sjis), u"caption=猫\n\nOPEN:neko 三毛\n"_s);

    const QByteArray jis = "<html><head><meta charset=\"iso-2022-jp\"></head>\ncaption=" +
                           encoding::encodeIso2022Jp(u"犬"_s).value() + "\n";
    // The meta tag selects ISO-2022-JP; slicing at a byte offset works because everything before
    // "caption" is ASCII, so byte and character offsets agree.
    EXPECT_EQ(BoardListPage::decode(jis).sliced(jis.indexOf("caption")), u"caption=犬\n"_s);
}

// Members are built in declaration order, and the initialiser list relies on it: dir before data
// and prefs, keychain before account, everything editor takes before editor, and configuration,
// with its default initialiser, before candidates, which is given it.
class BoardSelectionTest : public ::testing::Test
{
protected:
    BoardSelectionTest()
        : data(DataFolder::create(dir.path()).value())
        , prefs(dir.filePath(u"prefs.plist"_s))
        , account(keychain)
        , editor({data, prefs, account, alerts, log})
        , candidates(configuration)
    {}

    TempDir dir;
    DataFolder data;
    Preferences prefs;
    FakeKeychain keychain;
    ServiceAccount account;
    FakeAlertPanel alerts;
    FakeSystemLog log;
    CommunicationSettingsEditor editor;
    ServiceConfiguration configuration = hosts();
    AllBoardCandidates candidates;
};

// Each ID is tried through the board list sheet's OK and then through the settings panel's add.
// Accepted IDs must reach the stored patrol list and refused ones must not: too long in characters
// or bytes, hidden, holding "..", or reserved, with both "message" and "Message" refused.
TEST_F(BoardSelectionTest, HostileBoardIdsNeverReachThePatrolList)
{
    CommunicationSettingsFolder folder(data.accessPath());
    ASSERT_TRUE(folder.write(u"Main"_s, CommunicationSettings()));
    editor.selectTsuushinKaigiSettei(u"Main"_s);

    const struct
    {
        QString id;
        bool added;
    } cases[] = {
        {u"car1"_s, true},           {QString(kMaxDataNameLength, u'b'), true},
        {u".hid"_s, false},          {QString(129, u'b'), false},
        {QString(300, u'b'), false}, {QString(86, QChar(0x732B)), false}, // 258 bytes
        {u"message"_s, false},                                            // the MyDesk log's name
        {u"Message"_s, false},       {u"Warehouse"_s, false},
        {u"Access"_s, false},        {u"Tmp"_s, false},
        {u"Post"_s, false},          {u"Drafts"_s, false},
        {u"ForumTop"_s, false},      {u"a..b"_s, false},
    };
    qsizetype patrolled = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.left(40).toStdString());
        // From the board list sheet's OK.
        candidates.makeAllBoardDataArray(QString(u"[fabc]\nOPEN:"_s + c.id + u" Name\n"_s));
        ASSERT_EQ(candidates.rows().size(), 1);
        // The row keeps the ID exactly as read, so any refusal happens only at OK.
        EXPECT_EQ(candidates.rows()[0].keijibanID, c.id);
        candidates.rows()[0].selected = true;
        EXPECT_EQ(candidates.selectFromAllBoardOK(editor), c.added ? 1 : 0);
        if (c.added)
            ++patrolled;
        const QList<PatrolEntry> saved = folder.readForEditing(u"Main"_s).junkaiArray;
        ASSERT_EQ(saved.size(), patrolled);
        if (c.added) {
            EXPECT_EQ(saved.constLast().bbsID, c.id);
        } else {
            // A refusal at OK leaves a log line naming the ID.
            EXPECT_TRUE(log.lines().constLast().contains(c.id)) << log.lines().constLast().toStdString();
        }
    }

    // The same IDs typed into the settings panel's fields, in a file of their own.
    ASSERT_TRUE(folder.write(u"Typed"_s, CommunicationSettings()));
    editor.selectTsuushinKaigiSettei(u"Typed"_s);
    patrolled = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.left(40).toStdString());
        const qsizetype alertsBefore = alerts.alerts().size();
        EXPECT_EQ(editor.tsuushinKaigiTsuika({c.id, true, u"20"_s, u"http://x.test/"_s, {}}), c.added);
        // Through the panel, each refusal raises exactly one alert and an accepted ID raises none.
        EXPECT_EQ(alerts.alerts().size(), alertsBefore + (c.added ? 0 : 1));
        if (c.added)
            ++patrolled;
        EXPECT_EQ(folder.readForEditing(u"Typed"_s).junkaiArray.size(), patrolled);
    }
}

TEST_F(BoardSelectionTest, OkAddsTickedBoardsOnceWithTheirBaseUrls)
{
    CommunicationSettings settings;
    settings.junkaiArray.append(
        PatrolEntryFields{u"car2"_s, false, u"50"_s, u"http://x.test/"_s, {}}.toEntry());
    CommunicationSettingsFolder folder(data.accessPath());
    ASSERT_TRUE(folder.write(u"Main"_s, settings));
    editor.selectTsuushinKaigiSettei(u"Main"_s);

    // Rows in order: car1, car2 as CLOSE, car2 as NS2, old1, bad/id.
    candidates.makeAllBoardDataArray(u"[fabc]\nOPEN:car1 Sedans\nskip:CLOSE:car2#Trucks\nNS2:car2\n"
                                     u"NO1:old1\nOPEN:bad/id\n"_s);
    // The patrolled board is ticked on its first row only.
    EXPECT_EQ(candidates.checkAndAddFromNowTsushinSettei(editor.comSetArray()), QList<int>{1});
    // Only car2's first row, index 1, is ticked and returned.
    EXPECT_FALSE(candidates.rows()[2].selected);

    QList<BoardCandidate>& rows = candidates.rows();
    rows[0].selected = true;
    rows[2].selected = true; // car2 again: already patrolled
    rows[3].selected = true;
    rows[4].selected = true; // an ID that cannot be a file name
    // car1 and old1 are added; car2 is already patrolled and bad/id cannot be a file name, so the
    // count is 2.
    EXPECT_EQ(candidates.selectFromAllBoardOK(editor), 2);

    const QList<PatrolEntry> saved = folder.readForEditing(u"Main"_s).junkaiArray;
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].lastXMessage, u"50"); // left as it was
    EXPECT_EQ(saved[1].bbsID, u"car1");
    EXPECT_EQ(saved[1].jushinURL, u"http://a.test/nbbin/nb_wrent/");
    // urlFormat is the base URL, the ID and "/wr_page=%d/wr_type=M"; old1, an NO1 board, gets
    // e.test's mes/cf_wrent base.
    EXPECT_EQ(saved[1].urlFormat, u"http://a.test/nbbin/nb_wrent/car1/wr_page=%d/wr_type=M");
    EXPECT_EQ(saved[1].readALL, u"YES");
    EXPECT_EQ(saved[1].lastXMessage, u"20");
    EXPECT_EQ(saved[1].hogoPassword, QString());
    EXPECT_EQ(saved[2].bbsID, u"old1");
    EXPECT_EQ(saved[2].urlFormat, u"http://e.test/mes/cf_wrent/old1/wr_page=%d/wr_type=M");

    // A second OK adds nothing more.
    EXPECT_EQ(candidates.selectFromAllBoardOK(editor), 0);
    // The rows are still ticked, but each is now patrolled or refused, so nothing is added.
    EXPECT_EQ(folder.readForEditing(u"Main"_s).junkaiArray.size(), 3);
}

} // namespace

namespace {

// Forum-top rows merge the forum list file with the stored settings, and adding a forum refuses a
// go command already present in any case.
TEST_F(BoardSelectionTest, ForumTopRowsFromTheListTheFileAndByHand)
{
    const QString page = data.forumListPath() + u"/forum_list.html";
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // fa and fb have top.go URLs and fc does not, so only fa and fb become rows from the list.
    file.write("<!--CM_FREEBOARD_START\n[fa]\ncaption=A\nurl=http://f.test/fa/top.go\n"
               "[fb]\ncaption=B\nurl=http://f.test/fb/top.go\n[fc]\ncaption=C\nurl=http://f.test/fc/\n"
               "CM_FREEBOARD_END-->\n");
    file.close();
    // The source reads the list file on each call; it is set before Main is selected so that the
    // rows below come from this file.
    editor.setForumTopRowsSource([page] { return ForumListReader::forumTopRows(page); });
    ForumTopEntry byHand;
    byHand.forumID = u"fx"_s;
    byHand.forumName = u"X"_s;
    byHand.forumTopURL = u"http://f.test/fx/top.go"_s;
    ForumTopEntry listed = byHand;
    listed.forumID = u"fb"_s;
    listed.forumTopURL = u"http://f.test/fb/top.go"_s;
    CommunicationSettings settings;
    settings.forumTopDownloadArray = {byHand, listed};
    CommunicationSettingsFolder folder(data.accessPath());
    ASSERT_TRUE(folder.write(u"Main"_s, settings));
    editor.selectTsuushinKaigiSettei(u"Main"_s);

    // The list's forums with a top page, the file's one ticked, then the file's own entry.
    QList<ForumTopEntry>& rows = editor.forumTopDataArray();
    QStringList shown;
    for (const ForumTopEntry& row : rows)
        shown.append(row.forumID + (row.isDownloadCheck ? u"+" : u"-"));
    EXPECT_EQ(shown, (QStringList{u"fa-"_s, u"fb+"_s, u"fx+"_s}));

    // "FA" matches fa ignoring case, so it is refused with one alert.
    EXPECT_FALSE(ForumTopSelection::addNewForumTop(rows, u"FA"_s, u"again"_s, u"http://x/top.go"_s, alerts));
    EXPECT_EQ(alerts.alerts().size(), 1);
    ASSERT_TRUE(ForumTopSelection::addNewForumTop(rows, u"fnew"_s, u"New"_s, u"http://x/top.go"_s, alerts));
    EXPECT_FALSE(rows.constLast().isDownloadCheck);

    // Ticked rows A above B are stored as B, A.
    rows[0].isDownloadCheck = true;
    // With rows 0 and 3 ticked as well, fa, fb, fx and fnew are all ticked, and reversing them
    // gives fnew, fx, fb, fa, the stored order.
    rows[3].isDownloadCheck = true;
    ASSERT_TRUE(editor.setForumTopRealAccessArray(ForumTopSelection::tickedRowsReversed(rows)));
    QStringList stored;
    for (const ForumTopEntry& entry : folder.readForEditing(u"Main"_s).forumTopDownloadArray)
        stored.append(entry.forumID);
    EXPECT_EQ(stored, (QStringList{u"fnew"_s, u"fx"_s, u"fb"_s, u"fa"_s}));
}

} // namespace
