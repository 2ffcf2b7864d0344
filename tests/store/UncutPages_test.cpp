/*
 * Tests UncutPages, which keeps a list file in Tmp naming pages still to be cut. Adds and removes
 * keep the list's order, drop duplicates and names that are not page names, and report failure
 * through a bool and an optional error string. names() returns only listed entries whose files
 * exist, and firstFreeNumber looks at both Tmp and the list.
 */
#include "store/UncutPages.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// Creates an empty file, or empties an existing one.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(UncutPages, AddAndRemoveKeepTheOrderAndNamesWhoseFilesAreNotThereYet)
{
    test::TempDir dir;
    const QString tmp = dir.makeDir(u"Tmp"_s);
    const UncutPages uncut(tmp);
    for (const QString& name : {u"bd1.1"_s, u"bd1.2"_s})
        touch(tmp + u'/' + name);

    // message.0 has no file yet but is still accepted into the list.
    ASSERT_TRUE(uncut.add({u"bd1.1"_s, u"message.0"_s}));
    // Listed already, not a page name, then new.
    ASSERT_TRUE(uncut.add({u"bd1.1"_s, u".hidden"_s, u"../x"_s, u"bd1.2"_s}));
    // message.0 is still being fetched: listed, but not yet a page to cut.
    EXPECT_EQ(uncut.names(), (QStringList{u"bd1.1"_s, u"bd1.2"_s}));
    touch(tmp + u"/message.0"_s);
    EXPECT_EQ(uncut.names(), (QStringList{u"bd1.1"_s, u"message.0"_s, u"bd1.2"_s}));

    // A name that is not listed is ignored, and the call still succeeds.
    ASSERT_TRUE(uncut.remove({u"bd1.1"_s, u"not-listed"_s}));
    EXPECT_EQ(uncut.names(), (QStringList{u"message.0"_s, u"bd1.2"_s}));
    ASSERT_TRUE(uncut.remove({u"message.0"_s, u"bd1.2"_s}));
    // Emptying the list deletes its file, and a later remove on the missing list still succeeds.
    EXPECT_FALSE(QFile::exists(tmp + u'/' + UncutPages::listFileName.toString()));
    EXPECT_TRUE(uncut.remove({u"bd1.2"_s}));
}

TEST(UncutPages, AListThatCannotBeReadIsLeftAsItWasAndTheReasonGiven)
{
    test::TempDir dir;
    const QString tmp = dir.makeDir(u"Tmp"_s);
    // A truncated plist: both add and remove must fail, name the list path, and leave its bytes
    // untouched.
    const QString list = dir.writeFile(u"Tmp/.UncutPages"_s, "<plist><array><string>bd1.1");
    const UncutPages uncut(tmp);
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "add" : "remove");
        QString error;
        EXPECT_FALSE(adding ? uncut.add({u"message.0"_s}, &error) : uncut.remove({u"bd1.1"_s}, &error));
        EXPECT_TRUE(error.contains(list)) << error.toStdString();
        EXPECT_EQ(test::readFile(list), "<plist><array><string>bd1.1");
    }
}

// The result is one above the highest message.N found in Tmp or in the list, and gaps are not
// filled. For example, 1 and 5 give 6, and Tmp's 2 with listed 3 gives 4. Other stems, a bare
// "message", a non-numeric suffix and, here, 2147483647 do not count.
TEST(UncutPages, FirstFreeNumberPassesEveryPageInTmpOrListed)
{
    const struct
    {
        const char* name;
        QStringList files;
        QStringList listed;
        int first;
    } cases[] = {
        {"empty", {}, {}, 0},
        {"other stems and names", {u"bd1.7"_s, u"messages.3"_s, u"message"_s, u"message.x"_s}, {}, 0},
        {"a page in Tmp", {u"message.0"_s}, {}, 1},
        {"a gap below the highest", {u"message.1"_s, u"message.5"_s}, {}, 6},
        {"listed, not yet in Tmp", {u"message.2"_s}, {u"message.2"_s, u"message.3"_s}, 4},
        {"a number no run reaches", {u"message.2"_s, u"message.2147483647"_s}, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString tmp = dir.makeDir(u"Tmp"_s);
        for (const QString& name : c.files)
            touch(tmp + u'/' + name);
        ASSERT_TRUE(UncutPages(tmp).add(c.listed));
        // A new UncutPages reads the list back from its file rather than from the object that
        // wrote it.
        EXPECT_EQ(UncutPages(tmp).firstFreeNumber(u"message"), c.first);
    }
}
