/*
 * Builds one table of board scenarios and a runner that drives any cutter through it. The cutter
 * is given as a BoardCutter, so the same expectations hold for the in-process LogCutter and for
 * the tavrelsplit program. For each scenario the runner takes a fresh folder and writes the stored
 * board log file as serialized bytes under Warehouse/<boardID>. It fills the taken backup slots,
 * then writes each CP932 page in turn to Tmp/<boardID>.1 and cuts it. Afterwards it reads the
 * board log file back and compares the body's numbers, the listed header values and the backup
 * suffixes. Where asked, it also checks that the newest backup equals the stored bytes.
 */
#pragma once

// The log cutter's board scenarios: a stored board log file (or none), pages cut one after
// the other, and what the file, its header and its backups hold afterwards. One table, run
// both in-process (LogCutter) and through the tavrelsplit program.

#include "PageMarkup.h"
#include "store/BoardLogFile.h"
#include "support/BoardLogLists.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace tavrel::test {

// In the first scenario, ForumName and BoardName are expected to be the third and fourth parts of
// this title when split at its full-width colons.
inline const QString kBoardTitle = QStringLiteral("＠ｎｉｆｔｙ：フォーラム：テストフォーラム：雑談会議室");
// The post URL that the default comment link of MessageMarkup gives.
inline const QString kPostURL =
    QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_add=f1&wr_type=M");

// The cutter is handed bytes. Every scenario page is the CP932 encoding of the markup that
// boardPage builds.
inline QByteArray cp932Page(const QString& pageTitle, const QList<MessageMarkup>& messages)
{
    return encoding::encodeCp932Lossy(boardPage(pageTitle, messages));
}

// Sets only the number of each default MessageMarkup, in the given order. This allows repeated or
// zero-padded numbers such as "007", which a numbered range cannot give.
inline QList<MessageMarkup> withNumbers(const QStringList& numbers)
{
    QList<MessageMarkup> messages;
    for (const QString& n : numbers) {
        MessageMarkup m;
        m.number = n;
        messages.append(m);
    }
    return messages;
}

// A stored board: its title, record numbers, "NumberOfLastMes", "DateOfLastMes" (none when
// empty) and "MidokuSu".
inline BoardLogFile storedBoard(const QString& boardTitle, const QStringList& numbers,
                                const QString& lastNumber = QStringLiteral("0"),
                                const QString& lastDate = QString(),
                                const QString& unread = QStringLiteral("0"))
{
    // The header's ForumID is "STORED" rather than the page's "BRD01". Scenarios can therefore
    // tell a kept header from a replaced one: the retitled board still expects STORED afterwards.
    BoardLogFile log;
    log.header() = BoardLogHeader::newFileHeader();
    log.header().setKaigishitsuName(boardTitle);
    log.header().setForumID(QStringLiteral("STORED"));
    log.header().setNumberOfLastMes(lastNumber);
    log.header().setMidokuSu(unread);
    // An empty lastDate leaves the key out rather than storing an empty value. The "never
    // restarts" scenario depends on the key being absent.
    if (!lastDate.isEmpty())
        log.header().setDateOfLastMes(lastDate);
    for (const QString& n : numbers) {
        MessageRecord record;
        record.setNumber(n);
        record.setTitle(QStringLiteral("stored"));
        // Stored records differ from page records only by number, title "stored" and DontRead
        // "NO". The body comparison looks at numbers alone.
        record.setDontRead(QStringLiteral("NO"));
        log.body().append(record);
    }
    return log;
}

// The backup suffixes present next to the board log file.
inline QStringList backupsOf(const QString& boardLogPath)
{
    QStringList found;
    // Only suffixes .1 to .5 are probed. They are returned in ascending order, so last() is the
    // highest one present.
    for (int n = 1; n <= 5; ++n) {
        if (QFileInfo::exists(boardLogPath + u'.' + QString::number(n)))
            found.append(u'.' + QString::number(n));
    }
    return found;
}

using HeaderValues = QList<std::pair<BoardLogHeader::Key, QString>>;

// The members keep the order the aggregate initializers in boardScenarios rely on. Trailing
// members left out keep their defaults: no stored backup check and board "BRD01".
struct BoardScenario
{
    const char* name;
    std::optional<BoardLogFile> stored;
    QList<QByteArray> pages; // cut one after the other
    // Each suffix is written with the bytes "taken" before the first cut, occupying that backup
    // slot.
    QStringList takenBackups;
    // After the last cut: the body's numbers (nothing = no board log file).
    std::optional<QStringList> numbers;
    // Only the listed keys are compared; any other header value may hold anything.
    HeaderValues header;
    // The expected suffixes must be listed in ascending order, the order backupsOf returns.
    QStringList backups;
    // The newest backup holds the stored file as it was.
    bool backupIsStored = false;
    // The board log file's name: a board identifier, or "message" for MyDesk pages.
    QString boardID = QStringLiteral("BRD01");
};

// The duplicates scenario traces as follows. The stored board holds 7, last number 5 and unread 1,
// and the page brings 6, 007, 7, 8, 3, 8, 5. Then 6 is added, 007 is added as text distinct from
// 7, and 7 is skipped as already stored. The first 8 is added and the second skipped, while 3 and
// 5 are not above 5. The body becomes 7, 6, 007, 8 and MidokuSu becomes 1 + 3 = 4.
inline QList<BoardScenario> boardScenarios()
{
    using H = BoardLogHeader;
    const QString title = kBoardTitle;
    // restartPage numbers its messages 1 to 12 under the date 2004/05/12. Against a stored board
    // whose last number is 150, an earlier stored date makes it a restart, while a stored date at
    // the page's last message does not.
    const QByteArray twenty = cp932Page(title, numbered(1, 20));
    const QByteArray restartPage = cp932Page(title, numbered(1, 12, QStringLiteral("2004/05/12")));
    // Turns a UTF-16 literal into a QString, keeping the expected values short.
    const auto s = [](const char16_t* text) { return QString::fromUtf16(text); };
    return {
        {"a new board takes the page's messages",
         std::nullopt,
         {twenty},
         {},
         numberRange(1, 20),
         {{H::MidokuSu, s(u"20")},
          {H::NumberOfLastMes, s(u"0")},
          {H::ForumID, s(u"BRD01")},
          {H::KaigishitsuName, title},
          {H::ForumName, s(u"テストフォーラム")},
          {H::BoardName, s(u"雑談会議室")},
          {H::BodyTagBGColor, s(u"FFFFEE")},
          {H::Delete, QString()},
          {H::DeleteDay, QString()},
          {H::PostURL, kPostURL}},
         {}},
        {"cutting the same page twice adds nothing the second time",
         std::nullopt,
         {twenty, twenty},
         {},
         numberRange(1, 20),
         {{H::MidokuSu, s(u"20")}},
         {}},
        {"a stored board gets the messages above its last number, each one unread",
         storedBoard(title, numberRange(1, 5), s(u"5"), s(u"2004-05-12 13:05:00 +0900"), s(u"2")),
         {cp932Page(title, numbered(3, 8))},
         {},
         numberRange(1, 8),
         {{H::MidokuSu, s(u"5")},
          {H::NumberOfLastMes, s(u"5")},
          {H::DateOfLastMes, s(u"2004-05-12 13:05:00 +0900")},
          {H::ForumID, s(u"STORED")}},
         {}},
        {"duplicates go by the exact number text",
         storedBoard(title, {s(u"7")}, s(u"5"), QString(), s(u"1")),
         {cp932Page(title, withNumbers({s(u"6"), s(u"007"), s(u"7"), s(u"8"), s(u"3"), s(u"8"), s(u"5")}))},
         {},
         QStringList{s(u"7"), s(u"6"), s(u"007"), s(u"8")},
         {{H::MidokuSu, s(u"4")}, {H::NumberOfLastMes, s(u"5")}, {H::ForumID, s(u"STORED")}},
         {}},
        {"the last comment link of the page sets the post URL, even on a message not added",
         storedBoard(title, numberRange(1, 3), s(u"3")),
         {cp932Page(title,
                    [] {
                        // The messages are 4 with a link, 5 with none, and 2 with a NEW02 link.
                        // Message 2 is not added, being at or below the stored last number 3. Its
                        // link is still the page's last, so PostURL takes the NEW02 form, while
                        // the body becomes 1 to 5 with MidokuSu 2.
                        QList<MessageMarkup> messages = numbered(4, 5) + numbered(2, 2);
                        messages[0].link =
                            QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=4");
                        messages[1].link.clear();
                        messages[2].link =
                            QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent_cm/NEW02/wr_sq=2");
                        return messages;
                    }())},
         {},
         numberRange(1, 5),
         {{H::PostURL, s(u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=NEW02&wr_type=M")},
          {H::MidokuSu, s(u"2")}},
         {}},
        {"a retitled board starts afresh and keeps the old file as backup .1",
         [&] {
             // Delete, DeleteDay and PostURL are set so the scenario can show which values survive
             // the fresh start. ForumID, Delete and DeleteDay are expected to be kept. PostURL
             // goes back to kPostURL and NumberOfLastMes to 0, and the body holds only 32 and 33.
             BoardLogFile log =
                 storedBoard(title, {s(u"30"), s(u"31")}, s(u"31"), s(u"2004-05-01 00:00:00 +0900"), s(u"2"));
             log.header().setDeleteFlag(s(u"NO"));
             log.header().setDeleteDay(s(u"9"));
             log.header().setPostURL(s(u"http://nbbs-a.example.com/old"));
             return log;
         }(),
         {cp932Page(s(u"新しい：会議室"), withNumbers({s(u"32"), s(u"33")}))},
         {},
         QStringList{s(u"32"), s(u"33")},
         {{H::KaigishitsuName, s(u"新しい：会議室")},
          {H::BoardName, s(u"新しい：会議室")},
          {H::MidokuSu, s(u"2")},
          {H::NumberOfLastMes, s(u"0")},
          {H::PostURL, kPostURL},
          {H::ForumID, s(u"STORED")},
          {H::Delete, s(u"NO")},
          {H::DeleteDay, s(u"9")}},
         {s(u".1")},
         true},
        {"a page without title retitles a board that has one",
         storedBoard(title, {s(u"1")}),
         {cp932Page(QString(), numbered(2, 2))},
         {},
         QStringList{s(u"2")},
         {{H::KaigishitsuName, QString()}, {H::MidokuSu, s(u"1")}},
         {s(u".1")},
         true},
        {"a stored board whose header lacks the title key counts as retitled",
         [] {
             // The title key is removed outright. Compare the next scenario, where an empty title
             // value takes the page's title without a reset or backup and yields 1, 2, 3 with
             // MidokuSu 2.
             BoardLogFile log = storedBoard(QString(), {QStringLiteral("1")});
             log.header().remove(BoardLogHeader::KaigishitsuName);
             return log;
         }(),
         {cp932Page(title, numbered(1, 3))},
         {},
         numberRange(1, 3),
         {{H::KaigishitsuName, title}, {H::MidokuSu, s(u"3")}},
         {s(u".1")},
         true},
        {"a stored board without title takes the page's without a reset",
         storedBoard(QString(), {s(u"1")}),
         {cp932Page(title, numbered(1, 3))},
         {},
         QStringList{s(u"1"), s(u"2"), s(u"3")},
         {{H::KaigishitsuName, title}, {H::BoardName, s(u"雑談会議室")}, {H::MidokuSu, s(u"2")}},
         {}},
        {"a restarted board backs up above the highest backup",
         storedBoard(title, {s(u"149"), s(u"150")}, s(u"150"), s(u"2004-05-10 00:00:00 +0900"), s(u"2")),
         {restartPage},
         {s(u".2")},
         numberRange(1, 12),
         {{H::MidokuSu, s(u"12")}, {H::NumberOfLastMes, s(u"0")}, {H::PostURL, kPostURL}},
         {s(u".2"), s(u".3")},
         true},
        {"a last message dated at the stored date is no restart",
         storedBoard(title, {s(u"149"), s(u"150")}, s(u"150"), s(u"2004-05-12 13:12:00 +0900"), s(u"2")),
         {restartPage},
         {},
         QStringList{s(u"149"), s(u"150")},
         {{H::MidokuSu, s(u"2")}, {H::NumberOfLastMes, s(u"150")}},
         {}},
        {"a later last message numbered above the stored last number is no restart",
         storedBoard(title, {s(u"10")}, s(u"10"), s(u"2004-05-10 00:00:00 +0900")),
         {restartPage},
         {},
         QStringList{s(u"10"), s(u"11"), s(u"12")},
         {{H::MidokuSu, s(u"2")}, {H::NumberOfLastMes, s(u"10")}},
         {}},
        {"a stored board without last date never restarts",
         storedBoard(title, {s(u"150")}, s(u"150")),
         {restartPage},
         {},
         QStringList{s(u"150")},
         {{H::MidokuSu, s(u"0")}},
         {}},
        {"a page without messages creates no board",
         std::nullopt,
         {cp932Page(title, {})},
         {},
         std::nullopt,
         {},
         {}},
        {"a retitle that yields no message keeps the old file in place",
         storedBoard(title, {s(u"1")}),
         {cp932Page(s(u"別の会議室"), {})},
         {},
         QStringList{s(u"1")},
         {{H::KaigishitsuName, title}},
         {}},
        {"MyDesk pages add each message once, without restart checks",
         std::nullopt,
         {readFixture(QStringLiteral("pages/mydesk.html")), readFixture(QStringLiteral("pages/mydesk.html"))},
         {},
         QStringList{s(u"20040512"), s(u"20040512"), s(u"20040513")},
         {{H::MidokuSu, s(u"3")},
          {H::ForumID, s(u"message")},
          {H::KaigishitsuName, s(u"マイデスク：メッセージ")},
          {H::NumberOfLastMes, s(u"0")}},
         {},
         false,
         s(u"message")},
    };
}

// What one cut reported.
struct CutReport
{
    // Starts at -1, so a cutter that never sets the status fails the check for 0.
    int exitStatus = -1;
    QStringList errorLines;
};
using BoardCutter = std::function<CutReport(const QString& boardLogPath, const QString& pagePath)>;

// Runs every scenario, each in a folder of its own, cutting with `cut`.
inline void runBoardScenarios(const BoardCutter& cut)
{
    // Each scenario gets its own temporary folder, so files and backups from one cannot affect the
    // next.
    for (const BoardScenario& s : boardScenarios()) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        const QString logPath = dir.makeDir(QStringLiteral("Warehouse")) + u'/' + s.boardID;
        QByteArray storedBytes;
        if (s.stored) {
            // The exact stored bytes are kept for the byte-for-byte comparison with the newest
            // backup.
            storedBytes = s.stored->serialize();
            dir.writeFile(QStringLiteral("Warehouse/") + s.boardID, storedBytes);
        }
        for (const QString& suffix : s.takenBackups)
            dir.writeFile(QStringLiteral("Warehouse/") + s.boardID + suffix, "taken");
        // Every page is written to the same Tmp path, replacing the one before. The cuts thus run
        // in order against the same board log file.
        for (const QByteArray& bytes : s.pages) {
            const QString pagePath =
                dir.writeFile(QStringLiteral("Tmp/") + s.boardID + QStringLiteral(".1"), bytes);
            const CutReport report = cut(logPath, pagePath);
            EXPECT_EQ(report.exitStatus, 0);
            EXPECT_EQ(report.errorLines, QStringList());
        }

        const std::optional<BoardLogFile> after = BoardLogFile::read(logPath);
        // An absent expected list means the cuts must leave no board log file behind.
        if (s.numbers) {
            ASSERT_TRUE(after);
            EXPECT_EQ(numbersOf(*after), *s.numbers);
        } else {
            EXPECT_FALSE(QFileInfo::exists(logPath));
        }
        // The ASSERT sits inside the loop, so a scenario listing no header values never needs a
        // file to have been read.
        for (const auto& [key, value] : s.header) {
            ASSERT_TRUE(after);
            EXPECT_EQ(after->header().value(key), value) << BoardLogHeader::keyName(key).data();
        }
        EXPECT_EQ(backupsOf(logPath), s.backups);
        // Because backupsOf lists suffixes in ascending order, last() is the highest backup, the
        // one the last cut made.
        if (s.backupIsStored) {
            EXPECT_EQ(readFile(logPath + s.backups.last()), storedBytes);
        }
    }
}

} // namespace tavrel::test
