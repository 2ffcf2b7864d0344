/*
 * Runs the real tavrelsplit binary as a child process on pages and board log files laid out in a
 * TempDir, then checks its exit status, its standard-error lines and the board log file it leaves.
 * Most tests write a page under Tmp or the folder's root, optionally a stored board log file under
 * Warehouse, call test::runCutter with the board log path and the page path, and read the result
 * back with BoardLogFile::read. The cases cover the shared board scenarios, page encodings, where
 * a post URL may come from, cutting a MyDesk page twice, waiting on another holder's FolderLock,
 * bad arguments and inputs, and failed writes under a file-size limit. Each failure case also
 * states whether the stored bytes stay in place or move to a ".1" backup.
 */
#include "BoardScenarios.h"
#include "CutterProcess.h"
#include "PageMarkup.h"
#include "logcutter/FolderLock.h"
#include "store/BoardLogFile.h"
#include "store/PropertyList.h"
#include "support/BoardLogLists.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "text/TextEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tavrel;
using tavrel::test::backupsOf;
using tavrel::test::MessageMarkup;
using tavrel::test::numberRange;
using tavrel::test::numbersOf;
using tavrel::test::storedBoard;
using tavrel::test::TempDir;

namespace {

// Pages and stored boards share this title, so a cut sees the same board; the long-name test
// stores a different title so that its board counts as retitled.
const QString title = test::kBoardTitle;

// Every page in these tests is built through test::cp932Page from a title and the messages'
// markup.
QByteArray page(const QString& pageTitle, const QList<MessageMarkup>& messages)
{
    return test::cp932Page(pageTitle, messages);
}

} // namespace

// The shared scenarios each drive the binary through this lambda, which turns a run into a
// CutReport; in every scenario tavrelsplit must print nothing to standard output.
TEST(TavrelSplit, BoardScenarios)
{
    test::runBoardScenarios([](const QString& boardLogPath, const QString& pagePath) {
        const test::CutterRun run = test::runCutter({boardLogPath, pagePath});
        EXPECT_TRUE(run.output.isEmpty());
        return test::CutReport{run.exitStatus, run.errorLines};
    });
}

// Each fixture page is cut into a board log file that does not exist yet, so the whole header and
// body come from that one page.
TEST(TavrelSplit, NewBoardHeaderAndRecordsFromEachEncoding)
{
    struct Case
    {
        const char* fixture;
        int records;
        QString firstTitle;
        QString firstName;
    };
    // Per fixture: how many records the page holds, and the first record's title and name as they
    // must read once decoded.
    const Case cases[] = {
        {"pages/board_sjis.html", 3, u"最初の発言"_qs, u"山田 太郎"_qs},
        {"pages/board_jis.html", 2, u"最初の発言"_qs, u"山田 太郎"_qs},
        {"pages/board_x0213.html", 1, u"鷗外を読む"_qs, u"森"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        // Only the Warehouse folder is made; BRD01 is absent, so the cut has to create it.
        const QString logPath = dir.makeDir(u"Warehouse"_qs) + u"/BRD01"_qs;
        const QString pagePath =
            dir.writeFile(u"Tmp/BRD01.1"_qs, test::readFixture(QString::fromLatin1(c.fixture)));
        const test::CutterRun run = test::runCutter({logPath, pagePath});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errorLines, QStringList());
        const std::optional<BoardLogFile> log = BoardLogFile::read(logPath);
        ASSERT_TRUE(log);
        // A key list compared with QStringList equality, so both the set of keys and their order
        // must match.
        EXPECT_EQ(log->header().toDict().keys(),
                  (QStringList{u"ForumName"_qs, u"KaigishitsuName"_qs, u"BoardName"_qs, u"ForumID"_qs,
                               u"PostURL"_qs, u"MidokuSu"_qs, u"NumberOfLastMes"_qs, u"Delete"_qs,
                               u"DeleteDay"_qs, u"BodyTagBGColor"_qs, u"BodyTagTextColor"_qs,
                               u"BodyTagLinkColor"_qs, u"BodyTagVLinkColor"_qs, u"BodyTagALinkColor"_qs}));
        EXPECT_EQ(log->header().kaigishitsuName(),
                  u"＠ｎｉｆｔｙ：フォーラム：テストフォーラム：雑談会議室"_qs);
        // All records are new here, so MidokuSu equals the record count, e.g. "3" for the first
        // fixture.
        EXPECT_EQ(log->header().midokuSu(), QString::number(c.records));
        ASSERT_EQ(log->body().size(), c.records);
        const MessageRecord& first = log->body().first();
        EXPECT_EQ(first.title(), c.firstTitle);
        EXPECT_EQ(first.name(), c.firstName);
        // The first record refers to nothing ("参照:0"), and its contents begin with its number
        // inside the NO B / NO E markers.
        EXPECT_EQ(first.refference(), u"参照:0"_qs);
        EXPECT_TRUE(first.contents().startsWith(u"<!-- NO B -->1<!-- NO E -->"_qs))
            << first.contents().toStdString();
    }
}

// A link's host decides whether it may set the board's PostURL or a record's comment URL; the
// preferences can widen the accepted hosts.
TEST(TavrelSplit, PostUrlComesOnlyFromLinksToTheServicesHostsOfThePreferences)
{
    // legit's host gives results in the first case; hostile carries the accepted host's text only
    // inside its query, after a host of evil.test; other's host is accepted only once the
    // preferences name it.
    const QString legit = u"http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=2?m=c"_qs;
    const QString hostile = u"https://evil.test/?x=.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=3?m=c"_qs;
    const QString other = u"http://nb1.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=4?m=c"_qs;
    const QString legitPost = u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M"_qs;
    const QString otherPost = u"http://nb1.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M"_qs;
    // Builds messages with only a number and a link set, in the order given.
    const auto messages = [](const QList<QPair<int, QString>>& links) {
        QList<MessageMarkup> list;
        for (const auto& [number, link] : links) {
            MessageMarkup m;
            m.number = QString::number(number);
            m.link = link;
            list.append(m);
        }
        return list;
    };
    // The preferences name one more board host; tavrelsplit reads them as the application does.
    TempDir config;
    // The preferences hold a ServiceConfiguration dictionary naming nb1.example.com as BoardHostB.
    PlistDict preferences;
    preferences.insert(u"ServiceConfiguration"_qs, PlistDict{{u"BoardHostB"_qs, u"nb1.example.com"_qs}});
    ASSERT_TRUE(PropertyList::writeFile(config.filePath(u"org.tavrel.Tavrel.plist"_qs), preferences));
    QProcessEnvironment withPreferences = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_CONFIG_HOME at the temporary folder lets the child find the plist just written
    // there and no other.
    withPreferences.insert(u"XDG_CONFIG_HOME"_qs, config.path());

    // Case 1: legit sets the PostURL and record 2's comment URL ends in wr_psq=2, while hostile
    // adds nothing. Case 2: a stored PostURL on evil.test is cleared. Case 3: without preferences,
    // other's link leaves the stored URL and gives no comment URL. Case 4: with preferences, the
    // same link replaces the PostURL and yields wr_psq=4, taken from its wr_sq=4.
    const struct
    {
        const char* name;
        QString storedPostURL;
        QList<QPair<int, QString>> links; // in page order
        QProcessEnvironment environment;
        QString postURL;
        QStringList commentURLs; // of the new records, empty for none
    } cases[] = {
        {"a later link elsewhere does not replace the board's",
         QString(),
         {{2, legit}, {3, hostile}},
         QProcessEnvironment::systemEnvironment(),
         legitPost,
         {legitPost + u"&wr_psq=2"_qs, QString()}},
        {"a stored post URL elsewhere is dropped",
         u"https://evil.test/?x=.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M"_qs,
         {{2, hostile}},
         QProcessEnvironment::systemEnvironment(),
         QString(),
         {QString()}},
        {"a host unknown to the compiled-in table",
         legitPost,
         {{2, other}},
         QProcessEnvironment::systemEnvironment(),
         legitPost,
         {QString()}},
        {"the same host named in the preferences",
         legitPost,
         {{2, other}},
         withPreferences,
         otherPost,
         {otherPost + u"&wr_psq=4"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString logPath = dir.makeDir(u"Warehouse"_qs) + u"/BRD01"_qs;
        // Each case starts from a stored board holding only record 1, whose PostURL is then set to
        // the case's value, empty for the first.
        BoardLogFile stored = storedBoard(title, {u"1"_qs}, u"1"_qs);
        stored.header().setPostURL(c.storedPostURL);
        dir.writeFile(u"Warehouse/BRD01"_qs, stored.serialize());
        const QString pagePath = dir.writeFile(u"Tmp/BRD01.1"_qs, page(title, messages(c.links)));
        const test::CutterRun run = test::runCutter({logPath, pagePath}, c.environment);
        EXPECT_EQ(run.exitStatus, 0);
        const std::optional<BoardLogFile> log = BoardLogFile::read(logPath);
        ASSERT_TRUE(log);
        EXPECT_EQ(log->header().postURL(), c.postURL);
        QStringList commentURLs;
        // sliced(1) skips stored record 1, so only the comment URLs of the records this cut added
        // are compared.
        for (const MessageRecord& record : log->body().sliced(1))
            commentURLs.append(record.commentURL());
        EXPECT_EQ(commentURLs, c.commentURLs);
    }
}

TEST(TavrelSplit, AMyDeskPageCutAgainAddsOnlyTheMessagesNotStored)
{
    TempDir dir;
    // The board log file is named "message", and the header's ForumID must come out as that same
    // name.
    const QString logPath = dir.makeDir(u"Warehouse"_qs) + u"/message"_qs;
    const QString pagePath = dir.writeFile(u"Tmp/message.1"_qs, test::readFixture(u"pages/mydesk.html"_qs));
    // The same page twice (a cut that a kill interrupted is done again), then a page holding
    // one stored message and one new one.
    for (int run = 0; run < 2; ++run) {
        // The second run of the same page must succeed and add nothing, so the record list below
        // shows one cut's worth.
        const test::CutterRun result = test::runCutter({logPath, pagePath});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.errorLines, QStringList());
    }
    std::optional<BoardLogFile> log = BoardLogFile::read(logPath);
    ASSERT_TRUE(log);
    // Numbers are the message dates as YYYYMMDD; two records of one day both stay, so a repeated
    // number alone does not mark a message as already stored.
    EXPECT_EQ(numbersOf(*log), (QStringList{u"20040512"_qs, u"20040512"_qs, u"20040513"_qs}));
    EXPECT_EQ(log->header().midokuSu(), u"3"_qs);
    EXPECT_EQ(log->header().forumID(), u"message"_qs);
    EXPECT_EQ(log->header().kaigishitsuName(), u"マイデスク：メッセージ"_qs);
    // A MyDesk page gives the header no non-empty PostURL.
    EXPECT_FALSE(log->header().contains(BoardLogHeader::PostURL) && !log->header().postURL().isEmpty());

    // Builds one message as two table rows: sender link and ID, then the date in the 70% cell,
    // then the text in the jpsystem cell.
    const auto message = [](const QString& date, const QString& text) -> QString {
        return u"<tr><td><a class=\"classname\" href=\"/p\">田中</a></td>\n<td>ABC01234\n</td>\n"
               u"<td width=\"70%\">"_qs +
               date + u"</td></tr>\n<tr><td class=\"jpsystem\">"_qs + text + u"</td></tr>\n"_qs;
    };
    // The 2004/05/12 13:45 message matches one already stored; only the 2004/05/14 one is new.
    const QString second =
        u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
        u"<title>マイデスク：メッセージ</title></head><body><table>\n"_qs +
        message(u"2004/05/12 13:45"_qs, u"会議のお知らせ<br>\n明日十時からです。"_qs) +
        message(u"2004/05/14 09:00"_qs, u"追伸<br>\n場所は三階です。"_qs) + u"</table></body></html>"_qs;
    // Encoded as CP932 to agree with the Shift_JIS charset the page declares.
    const QString secondPath = dir.writeFile(u"Tmp/message.2"_qs, encoding::encodeCp932Lossy(second));
    const test::CutterRun result = test::runCutter({logPath, secondPath});
    EXPECT_EQ(result.exitStatus, 0);
    log = BoardLogFile::read(logPath);
    ASSERT_TRUE(log);
    // Exactly one record is appended, and MidokuSu grows from 3 to 4.
    EXPECT_EQ(numbersOf(*log), (QStringList{u"20040512"_qs, u"20040512"_qs, u"20040513"_qs, u"20040514"_qs}));
    EXPECT_EQ(log->body().constLast().title(), u"追伸"_qs);
    EXPECT_EQ(log->header().midokuSu(), u"4"_qs);
}

TEST(TavrelSplit, ACutterWaitsUntilNoOtherWorksOnTheFolder)
{
    // Another cutter (one a killed program left running, say) holds the folder: this one
    // neither reads nor writes the board log file until it is done.
    TempDir dir;
    const QString warehouse = dir.makeDir(u"Warehouse"_qs);
    const QString logPath = warehouse + u"/BRD01"_qs;
    const QString pagePath = dir.writeFile(u"Tmp/BRD01.1"_qs, page(title, test::numbered(1, 3)));
    // Held in an optional so that reset() can release the lock in the middle of the test.
    std::optional<FolderLock> other(std::in_place, warehouse);
    ASSERT_TRUE(other->isLocked());
    QProcess cutter;
    cutter.start(test::binaryDir() + u"/tavrelsplit"_qs, {logPath, pagePath});
    ASSERT_TRUE(cutter.waitForStarted(30000));
    // The 700 ms wait must time out: the cutter is still blocked on the lock.
    EXPECT_FALSE(cutter.waitForFinished(700));
    // While blocked, the cutter has not yet created the board log file.
    EXPECT_FALSE(QFileInfo::exists(logPath));

    // Releasing the lock lets the waiting cutter go on and finish.
    other.reset();
    ASSERT_TRUE(cutter.waitForFinished(30000));
    EXPECT_EQ(cutter.exitCode(), 0);
    const std::optional<BoardLogFile> log = BoardLogFile::read(logPath);
    ASSERT_TRUE(log);
    EXPECT_EQ(numbersOf(*log), numberRange(1, 3));
}

TEST(TavrelSplit, FailuresReportAndLoseNothing)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> stored; // the board log file's bytes before
        std::optional<QByteArray> page;   // nothing: no page file
        int arguments;                    // how many arguments to pass (2 = board log file, page)
        int exitStatus;
        QStringList errorStarts; // the start of each standard-error line
        bool storedMovesToBackup;
    };
    const QByteArray validLog = storedBoard(title, {u"1"_qs}).serialize();
    const QByteArray goodPage = page(title, test::numbered(2, 3));
    // Wrong argument counts, a missing or empty page, and an undecodable page all exit 0 and leave
    // the stored file alone; a stored file that cannot be read exits 1 with two lines and moves to
    // "BRD01.1".
    const Case cases[] = {
        {"no argument", validLog, goodPage, 0, 0, {u"Tavrel Log Cutter argument wrong!"_qs}, false},
        {"one argument", validLog, goodPage, 1, 0, {u"Tavrel Log Cutter argument wrong!"_qs}, false},
        {"three arguments", validLog, goodPage, 3, 0, {u"Tavrel Log Cutter argument wrong!"_qs}, false},
        {"missing page", validLog, std::nullopt, 2, 0, {}, false},
        {"empty page", validLog, QByteArray(), 2, 0, {}, false},
        {"page that cannot be decoded",
         validLog,
         QByteArray(
             "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">"
             "</head><body>\x82\xa0</body>"),
         2,
         0,
         {u"failed file encoding : "_qs},
         false},
        {"unreadable board log file",
         QByteArray("<?xml version=\"1.0\"?><plist><dict><key>Header</key>"),
         goodPage,
         2,
         1,
         {u"cannot read board log file : "_qs, u"moved to backup log file : "_qs},
         true},
        {"board log file of another type",
         QByteArray("<plist><array/></plist>"),
         goodPage,
         2,
         1,
         {u"cannot read board log file : "_qs, u"moved to backup log file : "_qs},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString logPath = dir.makeDir(u"Warehouse"_qs) + u"/BRD01"_qs;
        if (c.stored)
            dir.writeFile(u"Warehouse/BRD01"_qs, *c.stored);
        // The page path is computed even when no page is written, so the "missing page" case
        // passes a path that does not exist.
        const QString pagePath = dir.filePath(u"BRD01.1"_qs);
        if (c.page)
            dir.writeFile(u"BRD01.1"_qs, *c.page);
        // first(c.arguments) passes 0 to 3 of these; 3 repeats the board log path as a third
        // argument.
        const QStringList all{logPath, pagePath, logPath};
        const test::CutterRun run = test::runCutter(all.first(c.arguments));
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        // Asserted, not expected, so that the loop below never indexes past the lines actually
        // printed.
        ASSERT_EQ(run.errorLines.size(), c.errorStarts.size()) << run.errorLines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < c.errorStarts.size(); ++i)
            EXPECT_TRUE(run.errorLines[i].startsWith(c.errorStarts[i])) << run.errorLines[i].toStdString();
        if (c.storedMovesToBackup) {
            EXPECT_FALSE(QFileInfo::exists(logPath));
            // The backup name is the board log path with ".1" appended, holding exactly the old
            // bytes.
            EXPECT_EQ(test::readFile(logPath + u".1"_qs), *c.stored);
        } else {
            // Otherwise the stored bytes stay in place and no backup of any kind appears.
            EXPECT_EQ(test::readFile(logPath), *c.stored);
            EXPECT_EQ(backupsOf(logPath), QStringList());
        }
        // Whenever a page was given, it is left byte for byte, even when the board log file moved
        // to a backup.
        if (c.page) {
            EXPECT_EQ(test::readFile(pagePath), *c.page);
        }
    }
}

TEST(TavrelSplit, FailedWritesAndMovesExitNonZero)
{
    TempDir dir;
    const QString pagePath = dir.writeFile(u"BRD01.1"_qs, page(title, test::numbered(1, 2)));

    // The board log file's folder does not exist: the write fails.
    const test::CutterRun write = test::runCutter({dir.filePath(u"missing/BRD01"_qs), pagePath});
    EXPECT_EQ(write.exitStatus, 1);
    ASSERT_EQ(write.errorLines.size(), 1);
    EXPECT_TRUE(write.errorLines[0].startsWith(u"failed writing board log file : "_qs));

    // A name so long that no backup name fits: the retitled board's file stays untouched.
    const QString longName = QString(254, u'b');
    // The stored title differs from the page's, so the cut must back up the old file before
    // writing, and that backup is what fails.
    const QByteArray stored = storedBoard(u"旧題"_qs, {u"1"_qs}).serialize();
    const QString logPath = dir.writeFile(longName, stored);
    const test::CutterRun move = test::runCutter({logPath, pagePath});
    EXPECT_EQ(move.exitStatus, 1);
    ASSERT_EQ(move.errorLines.size(), 1);
    EXPECT_TRUE(move.errorLines[0].startsWith(u"cannot back up board log file : "_qs));
    EXPECT_EQ(test::readFile(logPath), stored);
}

TEST(TavrelSplit, AFullDiskLeavesTheBoardLogByteForByteAndSaysWhy)
{
    TempDir dir;
    const QString warehouse = dir.makeDir(u"Warehouse"_qs);
    const QString logPath = warehouse + u"/BRD01"_qs;
    // 300 stored records, and a page of 299 to 305 that overlaps two of them, so the new file is
    // longer than the stored one.
    const QByteArray stored = storedBoard(title, numberRange(1, 300), u"300"_qs).serialize();
    dir.writeFile(u"Warehouse/BRD01"_qs, stored);
    const QString pagePath = dir.writeFile(u"BRD01.1"_qs, page(title, test::numbered(299, 305)));
    // A second name for the stored file: it keeps the old bytes whatever the cutter does.
    const QString link = dir.filePath(u"BRD01.link"_qs);
    // A hard link shares the stored file's inode: it shows later whether the file was rewritten in
    // place or replaced.
    ASSERT_EQ(::link(QFile::encodeName(logPath).constData(), QFile::encodeName(link).constData()), 0);

    // Limits below and at the size of the stored file (the new file is longer), with SIGXFSZ
    // at its default action: the tool must not be killed by it.
    for (const rlim_t limit : {rlim_t(4096), rlim_t(stored.size() / 2), rlim_t(stored.size())}) {
        SCOPED_TRACE(limit);
        // test::limitFileSizeOfChild applies the file-size limit to the child only, leaving this
        // process unlimited.
        const test::CutterRun run =
            test::runCutter({logPath, pagePath}, QProcessEnvironment::systemEnvironment(),
                            [limit](QProcess& process) { test::limitFileSizeOfChild(process, limit); });
        EXPECT_EQ(run.exitStatus, 1);
        // Exactly one line: the board log path, then the EFBIG text from strerror.
        EXPECT_EQ(run.errorLines, QStringList{u"failed writing board log file : "_qs + logPath + u": "_qs +
                                              QString::fromLocal8Bit(std::strerror(EFBIG))});
        EXPECT_EQ(test::readFile(logPath), stored);
        // Only BRD01 remains in Warehouse: no backup and no leftover temporary file.
        EXPECT_EQ(test::allEntries(warehouse), QStringList{u"BRD01"_qs});
    }

    // Without a limit the same page merges to 1 to 305, while the link still holds the stored
    // bytes, so the old inode was replaced rather than written over.
    const test::CutterRun run = test::runCutter({logPath, pagePath});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(numbersOf(*BoardLogFile::read(logPath)), numberRange(1, 305));
    EXPECT_EQ(test::readFile(link), stored);
}
