/*
 * Builds the board tree from the files in a warehouse folder with BoardTreeBuilder and loads it
 * into the fixture's tree model. The result is then checked three ways: as a flat outline of rows,
 * through path and row lookups, and through the Qt item-model calls a view makes. Each test writes
 * board files with the fixture helpers and may queue answers for the alerts that damaged files
 * raise. It then compares the outline, the alerts, the trash and the detail log.
 */
#include "app/BrowserTestSupport.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QFile>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The outline as text: forum rows bare, board rows indented, "*" for bold.
QStringList outline(const BoardTreeModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.flatRowCount(); ++row) {
        const QModelIndex index = model.indexForRow(row);
        // Checked on every row, so each test that uses the outline also checks that rowForIndex
        // undoes indexForRow.
        EXPECT_EQ(model.rowForIndex(index), row);
        QString text = model.data(index).toString();
        // The star lets one string comparison cover both the title and IsBoldRole.
        if (model.data(index, IsBoldRole).toBool())
            text += u'*';
        rows.append(model.itemAtRow(row)->isFirstLevel() ? text : u"  " + text);
    }
    return rows;
}

// build makes a fresh builder over the current warehouse path, so a test that points warehouse
// elsewhere gets the new folder on the next call.
class BoardTree : public BrowserFixture
{
protected:
    KaigishitsuArray build()
    {
        BoardTreeBuilder builder(alerts, trash, log);
        return builder.makeBrowseKaigishitsuTable(warehouse);
    }
};

} // namespace

TEST_F(BoardTree, ForumsInListingOrderUnknownForumsApartBackupsShown)
{
    // Board a's message uses the helper's defaults and comes out bold; c's message, written with
    // more fields ending in false, does not.
    board(u"a"_s, u"F1"_s, {{u"1"_s}});
    // No forum name, but a title of four parts names forum F2 and board X.
    BoardLogHeader fromTitle = makeHeader(u"b"_s, QString(), {});
    // With BoardName gone, the forum and board come from the third and fourth parts of the title,
    // split on the full-width colon.
    fromTitle.remove(BoardLogHeader::BoardName);
    fromTitle.setKaigishitsuName(u"A：B：F2：X"_s);
    writeBoard(warehouse + u"/b", fromTitle, {{u"1"_s, u"0"_s, false}});
    board(u"c"_s, u"F1"_s, {{u"1"_s, u"0"_s, false}});
    // Boards d and e have no forum name; each gets an unknown-forum row of its own, as the outline
    // below shows.
    board(u"d"_s, QString(), {});
    board(u"e"_s, QString(), {});
    // a.1 is listed right after a as its own row with the same title; only the path check below
    // tells the two apart.
    QFile::copy(warehouse + u"/a", warehouse + u"/a.1"); // a backup log file
    // A leading underscore or dot, and the subfolder, keep these out of the outline and the read
    // log alike.
    board(u"_skipped"_s, u"F1"_s, {});
    board(u".hidden"_s, u"F1"_s, {});
    dir.makeDir(u"Warehouse/folder"_s);

    log.setDetailEnabled(true);
    tree.setKaigishitsuArray(build());
    const QString unknown = uiText(u"ForumNameFumei");
    EXPECT_EQ(outline(tree), (QStringList{u"F1*"_s, u"  board a*"_s, u"  board a*"_s, u"  board c"_s, u"F2"_s,
                                          u"  X"_s, unknown, u"  board d"_s, unknown, u"  board e"_s}));
    // Flat row 0 is F1, so rows 1 and 2 are a and its backup.
    EXPECT_EQ(tree.itemAtRow(2)->fullPath(), warehouse + u"/a.1");
    EXPECT_EQ(tree.rowForFullPath(warehouse + u"/c"), 3);
    EXPECT_EQ(tree.rowForFullPath(QString()), -1);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(log.lines(),
              (QStringList{u"Read File in Warehouse Folder : a"_s, u"Read File in Warehouse Folder : a.1"_s,
                           u"Read File in Warehouse Folder : b"_s, u"Read File in Warehouse Folder : c"_s,
                           u"Read File in Warehouse Folder : d"_s, u"Read File in Warehouse Folder : e"_s}));

    // Two levels; forum nodes cannot be selected, boards can; nothing is editable.
    EXPECT_EQ(tree.rowCount(), 4);
    // The top level holds four forums: F1, F2 and the two unknown ones. F1 holds a, a.1 and c.
    const QModelIndex f1 = tree.index(0, 0);
    EXPECT_EQ(tree.rowCount(f1), 3);
    EXPECT_TRUE(tree.hasChildren(f1));
    EXPECT_FALSE(tree.hasChildren(tree.index(0, 0, f1)));
    EXPECT_EQ(tree.parent(tree.index(2, 0, f1)), f1);
    // Forum items carry only ItemIsEnabled, so a view cannot select them.
    EXPECT_EQ(tree.flags(f1), Qt::ItemIsEnabled);
    EXPECT_EQ(tree.flags(tree.index(0, 0, f1)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

TEST_F(BoardTree, BrokenFilesAreReportedWithTheTrashChoice)
{
    board(u"good"_s, u"F"_s, {});
    // Cut-off XML; the first alert is answered Default, and the file stays where it is.
    const QString kept = dir.writeFile(u"Warehouse/broken1"_s, "<plist><dict><key>Header</key>");
    // Not XML at all; the second alert is answered Alternate, which sends it to the trash.
    const QString trashed = dir.writeFile(u"Warehouse/broken2"_s, "not a property list");
    alerts.queueAnswer(AlertAnswer::Default);
    alerts.queueAnswer(AlertAnswer::Alternate);

    tree.setKaigishitsuArray(build());
    EXPECT_EQ(outline(tree), (QStringList{u"F"_s, u"  board good"_s}));
    ASSERT_EQ(alerts.alerts().size(), 2);
    const AlertRequest& alert = alerts.alerts().at(1);
    EXPECT_EQ(alert.title, uiText(u"FileInWarehouseDamageErrorTitle"));
    // The message ends with the file name in parentheses, and with no backup there is no restore
    // button.
    EXPECT_EQ(alert.message, uiText(u"FileInWarehouseDamageErrorMessage") + u"(broken2)");
    EXPECT_EQ(alert.buttons,
              (QStringList{uiText(u"OK"), uiText(u"FileInWarehouseDamageErrorDeleteFileButton")}));
    // trash.paths records each path handed to the trash.
    EXPECT_EQ(trash.paths(), QStringList{trashed});
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(trashed));
}

TEST_F(BoardTree, ABrokenFileWithABackupCanHaveItPutBack)
{
    // The backup is listed after the broken file; once put back it is read under the board's
    // name, and its own name is no longer read.
    const QString broken = dir.writeFile(u"Warehouse/b"_s, "not a property list");
    writeBoard(warehouse + u"/b.1", makeHeader(u"b"_s, u"F"_s, {}), {});
    // Other picks the third button, restoring the backup.
    alerts.queueAnswer(AlertAnswer::Other);

    tree.setKaigishitsuArray(build());
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().buttons,
              (QStringList{uiText(u"OK"), uiText(u"FileInWarehouseDamageErrorDeleteFileButton"),
                           uiText(u"FileInWarehouseDamageErrorRestoreBackupButton")}));
    EXPECT_EQ(outline(tree), (QStringList{u"F"_s, u"  board b"_s}));
    // The row points at b's own path: the damaged file went to the trash and the backup was moved
    // into its place.
    EXPECT_EQ(tree.itemAtRow(1)->fullPath(), broken);
    EXPECT_EQ(trash.paths(), QStringList{broken});
    EXPECT_FALSE(QFile::exists(broken + u".1"));
}

TEST_F(BoardTree, ReadsHeadersOnlyAndFilesWrittenOtherwiseWhole)
{
    // Header first, with a body that would not parse: only the header is read.
    const QString path = board(u"big"_s, u"F"_s, {{u"1"_s}, {u"2"_s}});
    // An unknown entity in message 1 makes the full read fail, yet readWithFile below still
    // succeeds, so only the header was parsed.
    QByteArray bytes = readFile(path);
    bytes.replace("message 1", "message &bogus; 1");
    dir.writeFile(u"Warehouse/big"_s, bytes);
    ASSERT_FALSE(BoardLogFile::read(path));

    // Body before header, as another writer may leave it: read whole.
    dir.writeFile(u"Warehouse/other"_s, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Body</key><array><dict><key>Number</key><string>1</string></dict></array>
<key>Header</key><dict><key>KaigishitsuName</key><string>P：Q：Forum：Board：More</string>
<key>ForumID</key><string>other</string><key>MidokuSu</key><string>4</string></dict>
</dict></plist>)");

    KaigishitsuItem item;
    ASSERT_TRUE(item.readWithFile(path));
    EXPECT_EQ(item.midokuSuu(), 2);
    EXPECT_FALSE(item.isBrokenFile());

    // With the body ahead of the header, the whole file is parsed. The title has five parts, and
    // everything from the fourth part on becomes the board name.
    std::unique_ptr<KaigishitsuItem> other = KaigishitsuItem::initWithFile(warehouse + u"/other");
    ASSERT_FALSE(other->isBrokenFile());
    EXPECT_EQ(other->forumName(), u"Forum"_s);
    EXPECT_EQ(other->boardName(), u"Board：More"_s);
    EXPECT_EQ(other->kaigishitsuTitle(), u"other:P：Q：Forum：Board：More"_s);
    EXPECT_EQ(other->midokuSuu(), 4);
    // 4 - 5 gives -1. The header keeps the negative count as the string "-1", and isMidokuAri
    // turns false.
    other->addMidokuSuu(-5);
    EXPECT_EQ(other->header()->midokuSu(), u"-1"_s);
    EXPECT_FALSE(other->isMidokuAri());
    other->setForumName(u"Renamed"_s);
    EXPECT_EQ(other->header()->forumName(), u"Renamed"_s);

    // A missing file still gives an item, marked broken, rather than null.
    std::unique_ptr<KaigishitsuItem> missing = KaigishitsuItem::initWithFile(warehouse + u"/missing");
    EXPECT_TRUE(missing->isBrokenFile());
    std::unique_ptr<KaigishitsuItem> forum = KaigishitsuItem::initWithForumName(u"F"_s);
    EXPECT_EQ(forum->boardName(), QString());
    EXPECT_EQ(forum->childAtIndex(0), nullptr);
}

TEST_F(BoardTree, UnreadBoardsAndForumsAreBoldAndColoured)
{
    board(u"a"_s, u"F"_s, {{u"1"_s}});
    board(u"b"_s, u"F"_s, {{u"1"_s, u"0"_s, false}});
    tree.setKaigishitsuArray(build());
    EXPECT_EQ(outline(tree), (QStringList{u"F*"_s, u"  board a*"_s, u"  board b"_s}));
    EXPECT_FALSE(tree.data(tree.indexForRow(1), UnreadTitleColorRole).isValid());

    const RgbaColor red{1, 0, 0, 1};
    // Once enabled, the colour goes to the bold forum row and the bold board row only, not to
    // board b.
    tree.setUnreadTitleColor({true, red});
    EXPECT_EQ(tree.data(tree.indexForRow(0), UnreadTitleColorRole).value<RgbaColor>(), red);
    EXPECT_EQ(tree.data(tree.indexForRow(1), UnreadTitleColorRole).value<RgbaColor>(), red);
    EXPECT_FALSE(tree.data(tree.indexForRow(2), UnreadTitleColorRole).isValid());

    QSignalSpy redraws(&tree, &QAbstractItemModel::dataChanged);
    // a's count drops from 1 to 0. After reloadData, a and F lose both bold and colour, and
    // dataChanged is emitted so views redraw.
    tree.boardAtRow(1)->addMidokuSuu(-1);
    tree.reloadData();
    EXPECT_FALSE(redraws.isEmpty());
    EXPECT_EQ(outline(tree), (QStringList{u"F"_s, u"  board a"_s, u"  board b"_s}));
    EXPECT_FALSE(tree.data(tree.indexForRow(0), UnreadTitleColorRole).isValid());
}

TEST_F(BoardTree, EmptyOrMissingWarehouseGivesNoRows)
{
    tree.setKaigishitsuArray(build());
    EXPECT_EQ(tree.flatRowCount(), 0);
    // A path to a folder that does not exist also gives no rows.
    warehouse = dir.filePath(u"nowhere"_s);
    tree.setKaigishitsuArray(build());
    EXPECT_EQ(tree.rowCount(), 0);
    EXPECT_EQ(tree.itemAtRow(0), nullptr);
}
