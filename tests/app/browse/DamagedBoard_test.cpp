// A board log file damaged inside its body, which the board tree (reading headers only) takes
// for a good one: opening the board says so and offers the choices for a damaged file.

#include "app/BrowserTestSupport.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Removes length bytes starting at the first occurrence of marker, failing the test if the marker
// is absent; used to cut a record short in the middle of a file.
QByteArray removedAt(QByteArray bytes, const QByteArray& marker, qsizetype length)
{
    const qsizetype at = bytes.indexOf(marker);
    EXPECT_GE(at, 0);
    return bytes.remove(at, length);
}

class DamagedBoard : public BrowserFixture
{
protected:
    // Board "a" (good) and board "b" (messages 1 to 3) in forum F: rows F, a, b, then b's
    // backups. Returns b's path.
    QString boards()
    {
        board(u"a"_s, u"F"_s, {{u"1"_s}});
        return board(u"b"_s, u"F"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}});
    }

    void damage(const QString& path)
    {
        QByteArray bytes = readFile(path);
        // Puts a byte that is not valid UTF-8 into message 2 in the body, so a full read fails
        // while the header ahead of it still reads.
        bytes.replace("message 2", "message \xFF 2");
        // writeFile takes a path relative to the test folder, so the folder prefix and its slash
        // are cut off.
        dir.writeFile(path.sliced(dir.path().size() + 1), bytes);
    }

    // A backup of b holding the messages `numbers`, modified `seconds` after a fixed moment.
    void backup(int n, const QList<Msg>& msgs, int seconds)
    {
        const QString path =
            writeBoard(warehouse + u"/b." + QString::number(n), makeHeader(u"b"_s, u"F"_s, msgs), msgs);
        // Access and modification times are both set to a fixed base plus seconds, so backups
        // order by time no matter when they were written.
        const timespec times[2] = {{1000000000 + seconds, 0}, {1000000000 + seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    QStringList boardIds() const
    {
        QStringList ids;
        for (int row = 0; row < tree.flatRowCount(); ++row) {
            // boardAtRow gives no item for forum rows, so only board file names are collected.
            if (const KaigishitsuItem* item = tree.boardAtRow(row))
                ids.append(QFileInfo(item->fullPath()).fileName());
        }
        return ids;
    }

    // -1 when no row has that file.
    int rowOf(const QString& name) const { return tree.rowForFullPath(warehouse + u'/' + name); }

    QStringList damageAlertButtons(bool withBackup) const
    {
        QStringList buttons{uiText(u"OK"), uiText(u"FileInWarehouseDamageErrorDeleteFileButton")};
        // The restore button is offered only when a backup exists.
        if (withBackup)
            buttons.append(uiText(u"FileInWarehouseDamageErrorRestoreBackupButton"));
        return buttons;
    }
};

} // namespace

TEST_F(DamagedBoard, EveryKindOfDamageIsReportedAndNeverShownAsAnEmptyBoard)
{
    struct Case
    {
        const char* name;
        std::function<QByteArray(QByteArray)> damage;
        // The tree already sees it (the end of the file is wrong): it reports the file and
        // leaves it out.
        bool seenByTree = false;
    };
    // All but the last case leave the end of the file intact, so the tree's header-only read still
    // accepts b.
    const Case cases[] = {
        {"a byte that is not UTF-8 in a record",
         [](QByteArray b) { return b.replace("message 2", "message \xFF 2"); }},
        {"a NUL byte in a record",
         [](QByteArray b) { return b.replace("message 2", QByteArray("mess\0ge 2", 9)); }},
        {"an overlong UTF-8 form in a record",
         [](QByteArray b) { return b.replace("message 2", "message \xC0\xAF 2"); }},
        {"a broken end tag in a record",
         [](QByteArray b) { return b.replace("</string>\n\t\t\t<key>Name", "</strin>\n\t\t\t<key>Name"); }},
        {"an unknown entity in a record",
         [](QByteArray b) { return b.replace("message 2", "message &bogus; 2"); }},
        {"a bare ampersand in a record", [](QByteArray b) { return b.replace("message 2", "message & 2"); }},
        {"a record cut short in the middle of the file",
         [](QByteArray b) { return removedAt(b, "<key>Name</key>", 300); }},
        {"the file cut short", [](QByteArray b) { return b.first(b.size() * 2 / 3); }, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh warehouse folder for each case, together with cleared alerts, keeps one case's
        // files and alerts out of the next.
        warehouse = dir.makeDir(u"W"_s + QString::number(index++));
        alerts.clear();
        const QString b = boards();
        const QByteArray damaged = c.damage(readFile(b));
        // Guards against a replacement that matched nothing.
        ASSERT_NE(damaged, readFile(b));
        dir.writeFile(b.sliced(dir.path().size() + 1), damaged);
        // Every case must make a full read fail.
        ASSERT_FALSE(BoardLogFile::read(b));

        start();
        // A cut-short file already fails in the tree: one alert at start, b left out of the rows,
        // and its bytes untouched.
        if (c.seenByTree) {
            ASSERT_EQ(alerts.alerts().size(), 1);
            EXPECT_EQ(boardIds(), QStringList{u"a"_s});
            EXPECT_EQ(readFile(b), damaged);
            continue;
        }
        EXPECT_TRUE(alerts.alerts().isEmpty());
        // No alert at start, and b sits at row 2, after F and a.
        ASSERT_EQ(rowOf(u"b"_s), 2);
        clickBoard(2);

        ASSERT_EQ(alerts.alerts().size(), 1);
        const AlertRequest& alert = alerts.alerts().first();
        EXPECT_EQ(alert.title, uiText(u"FileInWarehouseDamageErrorTitle"));
        EXPECT_EQ(alert.message, uiText(u"FileInWarehouseDamageErrorMessage") + u"(b)");
        EXPECT_EQ(alert.buttons, damageAlertButtons(false));
        // The log line names the damaged file's full path.
        EXPECT_TRUE(log.lines().last().startsWith(u"Damaged board log file : "_s + b))
            << log.lines().last().toStdString();
        // Left as it is: nothing of it is shown, and no save point writes over it.
        EXPECT_EQ(list.size(), 0);
        // Nothing is displayed and there is no count text, so the damaged board is not shown as an
        // empty one.
        EXPECT_EQ(browser->displayedBoardRow(), -1);
        EXPECT_EQ(browser->countLabelText(), QString());
        clickBoard(1);
        EXPECT_EQ(displayedId(), u"a"_s);
        // After moving to a, b's bytes are unchanged and no new alert came, so leaving b saved
        // nothing over it.
        EXPECT_EQ(readFile(b), damaged);
        EXPECT_EQ(alerts.alerts().size(), 1);
    }
}

TEST_F(DamagedBoard, TheChoicesAreTheTrashOrTheNewestBackup)
{
    struct Case
    {
        const char* name;
        bool withBackups;
        AlertAnswer answer;
        bool trashRefuses;
        QStringList boardsAfter;
        QString displayedAfter; // the board shown after the choice; empty for none
        QStringList numbersShown;
        bool damagedFileTrashed;
    };
    // With backups, restoring moves b.2, the newest by time, into b's place and shows its messages
    // 1 and 2. Trashing keeps every backup. A refusing trash keeps all files and shows nothing.
    const Case cases[] = {
        {"the newest backup takes the damaged file's place",
         true,
         AlertAnswer::Other,
         false,
         {u"a"_s, u"b"_s, u"b.1"_s, u"b.3"_s},
         u"b"_s,
         {u"1"_s, u"2"_s},
         true},
        {"the damaged file goes to the trash",
         true,
         AlertAnswer::Alternate,
         false,
         {u"a"_s, u"b.1"_s, u"b.2"_s, u"b.3"_s},
         QString(),
         {},
         true},
        {"without a backup there is no restoring",
         false,
         AlertAnswer::Alternate,
         false,
         {u"a"_s},
         QString(),
         {},
         true},
        {"a trash that refuses keeps everything",
         true,
         AlertAnswer::Other,
         true,
         {u"a"_s, u"b"_s, u"b.1"_s, u"b.2"_s, u"b.3"_s},
         QString(),
         {},
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warehouse = dir.makeDir(u"W"_s + QString::number(index++));
        alerts.clear();
        trash.setRefuse(c.trashRefuses);
        const QString b = boards();
        damage(b);
        const QByteArray damaged = readFile(b);
        if (c.withBackups) {
            // .2 is the newest by time although .3 has the higher number.
            backup(1, {{u"1"_s}}, 1);
            backup(2, {{u"1"_s}, {u"2"_s}}, 5);
            // Times of 1, 5 and 3 seconds make b.2 the newest.
            backup(3, {{u"1"_s}, {u"2"_s}, {u"3"_s}, {u"4"_s}}, 3);
        }
        start();
        // Queued after start, which raises no alert for damage in the body alone, so this answer
        // goes to the alert from clicking b.
        alerts.queueAnswer(c.answer);
        clickBoard(rowOf(u"b"_s));

        ASSERT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(alerts.alerts().first().buttons, damageAlertButtons(c.withBackups));
        EXPECT_EQ(boardIds(), c.boardsAfter);
        EXPECT_EQ(displayedId(), c.displayedAfter);
        // A board shown after the choice is both displayed and selected at its row.
        if (!c.displayedAfter.isEmpty()) {
            EXPECT_EQ(browser->displayedBoardRow(), rowOf(c.displayedAfter));
            EXPECT_EQ(browser->selectedBoardRow(), rowOf(c.displayedAfter));
        }
        EXPECT_EQ(numbersOf(list.messageArray()), c.numbersShown);
        // b is in trash.paths in every case, refused ones too, so the list records attempts rather
        // than removals.
        EXPECT_EQ(trash.paths().contains(b), true);
        // Restored or trashed, b no longer holds the damaged bytes; a refusal leaves them in
        // place.
        if (c.damagedFileTrashed)
            EXPECT_NE(readFile(b), damaged);
        else
            EXPECT_EQ(readFile(b), damaged);
        // Keeps the refusing trash from outlasting the last case.
        trash.setRefuse(false);
    }
}
