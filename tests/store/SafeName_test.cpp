#include "store/DataFolder.h"
#include "store/SafeName.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

struct Case
{
    QStringView text;
    bool expected;
};

} // namespace

TEST(SafeName, FileNamesFromOutsideAreCheckedBeforeUse)
{
    const Case cases[] = {
        {u"FORUM_B001", true}, {u"message.1", true},
        {u"board.12", true},   {u"..a", true}, // only "." and ".." themselves are refused
        {u"a-b", true},                        // a dash inside is harmless
        {u"会議室", true},     {u"", false},
        {u".", false},         {u"..", false},
        {u"-o", false}, // would read as a curl option
        {u"a/b", false},       {u"../etc", false},
        {u"/abs", false},      {QStringView(u"a\0b", 3), false},
        {u"a\nb", false}, // would end a curl config line
        {u"a\rb", false},      {u"a\tb", false},
        {u"%s%n", true}, // format characters are plain text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        EXPECT_EQ(isSafeFileName(c.text), c.expected);
    }
}

TEST(SafeName, DataNamesRefuseHiddenLongAndReservedNames)
{
    // Board IDs and go commands from list pages and settings files, which become file names in
    // the data folder's sub-folders.
    const QString longest(kMaxDataNameLength, u'x');
    const QString kanji42(42, QChar(0x4F1A)); // 126 bytes in UTF-8
    const struct
    {
        QString name;
        bool expected;
    } cases[] = {
        {u"car1"_qs, true},
        {u"FORUM_B001"_qs, true},
        {u"a-b.c_d"_qs, true},
        {u"会議室"_qs, true},
        {u"%s%n"_qs, true},
        {u"messages"_qs, true}, // only the names themselves are taken
        {u"message.1"_qs, true},
        {u"Warehouse2"_qs, true},
        {longest, true},
        {kanji42, true},
        {u".hid"_qs, false},
        {u"."_qs, false},
        {u".."_qs, false},
        {u"a..b"_qs, false},
        {u"-o"_qs, false},
        {u"a/b"_qs, false},
        {u""_qs, false},
        {u"a\nb"_qs, false},
        {QString(kMaxDataNameLength + 1, u'x'), false},
        {QString(300, u'x'), false},
        {QString(kanji42 + u"abc"_qs), false},               // 129 bytes
        {QString(kMaxDataNameLength, QChar(0x4F1A)), false}, // 128 characters, 384 bytes
        {u"message"_qs, false},                              // the MyDesk log in Warehouse, its pages in Tmp
        {u"MESSAGE"_qs, false},
        {u"Warehouse"_qs, false},
        {u"warehouse"_qs, false},
        {u"Access"_qs, false},
        {u"Tmp"_qs, false},
        {u"Post"_qs, false},
        {u"Drafts"_qs, false},
        {u"ForumTop"_qs, false},
        {u"ForumList"_qs, false},
        {u"SentMessages"_qs, false},
        {u"cm_freeboardList"_qs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.left(40).toStdString());
        EXPECT_EQ(isSafeDataName(c.name), c.expected);
        // Whatever the data names take, the plain file names take too.
        if (c.expected) {
            EXPECT_TRUE(isSafeFileName(c.name));
        }
    }
}

TEST(SafeName, EveryNameTheDataFolderUsesIsReserved)
{
    // A new folder or file of the data folder must join the reserved names.
    tavrel::test::TempDir dir;
    const DataFolder folder(DataFolder::create(dir.path()).value());
    const QStringList entries =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ASSERT_GE(entries.size(), 9);
    const QString paths[] = {folder.tmpPath(),           folder.postPath(),        folder.accessPath(),
                             folder.warehousePath(),     folder.forumListPath(),   folder.forumTopPath(),
                             folder.freeboardListPath(), folder.draftsPath(),      folder.sentMessagesPath(),
                             folder.loginCookiesPath(),  folder.nextCookiesPath(), folder.allBoardListPath()};
    QStringList names = entries;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(isSafeDataName(name));
    }
}

TEST(SafeName, UrlsMustBeHttpOrHttps)
{
    const Case cases[] = {
        {u"http://forum.example.com/x", true},
        {u"https://forum.example.com/x?a=1&b=2", true},
        {u"HTTPS://forum.example.com/", true},
        {u"ftp://forum.example.com/", false},
        {u"file:///etc/passwd", false},
        {u"//forum.example.com/", false},
        {u" http://forum.example.com/", false},
        {u"-K/etc/passwd", false},
        {u"httpx://a", false},
        {u"http:/a", false},
        {u"", false},
        {u"http://a\nurl = \"file:///etc/passwd\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        EXPECT_EQ(isAcceptableUrl(c.text), c.expected);
    }
}
