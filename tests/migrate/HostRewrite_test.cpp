// The two host rewrites and where they apply in communication settings files and board log
// files.

#include "migrate/HostRewrite.h"
#include "migrate/HostRewriteRules.h"
#include "migrate/MigrateFixture.h"
#include "store/PlistTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace tavrel::test {
namespace {

// One set of rules built from a default ServiceConfiguration. The function-local static is built
// on the first call and then shared by every test, so all the expectations below use the same old
// and new hosts as the Hosts fixture.
const HostRewriteRules& rules()
{
    static const HostRewriteRules defaults = HostRewriteRules::fromConfiguration(ServiceConfiguration());
    return defaults;
}

// Each case applies a rule and expects three things: the result of apply tells whether the text
// changed, the text becomes the expected one, and a second apply changes nothing unless old text
// is still left.
TEST(HostRewrite, FirstOccurrenceOnlyCaseSensitiveAndNeverInsideTheNewText)
{
    const Hosts h;
    const HostRewrite board = rules().boardHost();
    const HostRewrite member = rules().memberHost();
    // A configuration whose new host contains the old one.
    const HostRewrite grown{QStringLiteral("example.org"), QStringLiteral("www.example.org")};
    // One row of the table. A row whose expected text equals its input asserts that apply reports
    // no change.
    struct Case
    {
        const char* what;
        HostRewrite rule;
        QString value;
        QString expected;
        // A second pass changes nothing, except where the old text is still there.
        bool secondPassChanges = false;
    };
    const Case cases[] = {
        {"old board host", board, u"http://" + h.oldBoard + u"/mes/cf_wrent/",
         u"http://" + h.newBoard + u"/mes/cf_wrent/"},
        {"twice: first only", board, u"http://" + h.oldBoard + u"/a?back=http://" + h.oldBoard + u"/b",
         u"http://" + h.newBoard + u"/a?back=http://" + h.oldBoard + u"/b", true},
        {"other case", board, u"http://" + h.oldBoard.toUpper() + u"/mes/",
         u"http://" + h.oldBoard.toUpper() + u"/mes/"},
        {"another host", board, QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/"),
         QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/")},
        {"already new", board, u"http://" + h.newBoard + u"/mes/", u"http://" + h.newBoard + u"/mes/"},
        {"empty", board, QString(), QString()},
        {"member host after the scheme", member, u"http://" + h.oldMember + u"/forum/f1/",
         u"http://" + h.newMember + u"/forum/f1/"},
        {"member host needs its slash", member, u"http://x" + h.oldMember + u"/forum/",
         u"http://x" + h.oldMember + u"/forum/"},
        {"member host already new", member, u"http://" + h.newMember + u"/forum/",
         u"http://" + h.newMember + u"/forum/"},
        {"grown: old host", grown, QStringLiteral("http://example.org/a"),
         QStringLiteral("http://www.example.org/a")},
        {"grown: already new", grown, QStringLiteral("http://www.example.org/a"),
         QStringLiteral("http://www.example.org/a")},
        {"grown: first old one outside a new one", grown,
         QStringLiteral("http://www.example.org/?u=example.org"),
         QStringLiteral("http://www.example.org/?u=www.example.org")},
        {"no old text", HostRewrite{QString(), QStringLiteral("x")}, QStringLiteral("abc"),
         QStringLiteral("abc")},
    };
    for (const Case& c : cases) {
        QString value = c.value;
        // The expected return is derived from the row: true only when the expected text differs
        // from the input.
        EXPECT_EQ(c.rule.apply(value), c.expected != c.value) << c.what;
        EXPECT_EQ(value, c.expected) << c.what;
        // Runs on the already rewritten value, so it checks that the rewrite settles after one
        // pass.
        EXPECT_EQ(c.rule.apply(value), c.secondPassChanges) << c.what;
    }
}

// The result 3 counts URLFormat and JushinURL in the first patrol entry, plus ForumTopURL. These
// are left as they were: the bare string in JunkaiArray, the second dict (its JushinURL is an
// integer, and Note is not one of the URL keys), the empty dict, the number in
// ForumTopDownloadArray, the key Unknown and the top-level keys.
TEST(HostRewriteRules, CommunicationSettingsFileKeepsEverythingButTheThreeURLs)
{
    const Hosts h;
    const PlistDict entry{
        {QStringLiteral("BbsID"), QStringLiteral("b1")},
        {QStringLiteral("ReadALL"), QStringLiteral("YES")},
        {QStringLiteral("URLFormat"), str(h.oldBoardURL(QStringLiteral("b1")) + u"/wr_page=%d/wr_type=M")},
        {QStringLiteral("JushinURL"), h.oldBoardURL(QString())},
        {QStringLiteral("Unknown"), PlistValue(true)}};
    const PlistDict other{{QStringLiteral("JushinURL"), PlistValue(7)},
                          {QStringLiteral("Note"), str(u"http://" + h.oldBoard)}};
    const PlistDict top{{QStringLiteral("ForumID"), QStringLiteral("f1")},
                        {QStringLiteral("ForumTopURL"), str(u"http://" + h.oldMember + u"/forum/f1/")},
                        {QStringLiteral("IsDownloadCheck"), PlistValue(true)}};
    PlistDict root{{QStringLiteral("BeforeProcedure"), QString()},
                   {QStringLiteral("JunkaiArray"),
                    PlistArray{entry, PlistValue(u"http://" + h.oldBoard), other, PlistDict()}},
                   {QStringLiteral("ForumTopDownloadArray"), PlistArray{top, PlistValue(3.5)}},
                   {QStringLiteral("Extra"), PlistValue(QByteArray("\x01\x02"))}};

    // The expected tree is a copy of the input with only the two converted dicts replaced. Any
    // other change to root makes the comparison below fail.
    PlistDict expected = root;
    PlistDict convertedEntry = entry;
    convertedEntry.insert(QStringLiteral("URLFormat"),
                          str(h.newBoardURL(QStringLiteral("b1")) + u"/wr_page=%d/wr_type=M"));
    convertedEntry.insert(QStringLiteral("JushinURL"), h.newBoardURL(QString()));
    // array() gives mutable access, so the element is swapped in place inside the copied tree.
    expected[QStringLiteral("JunkaiArray")].array()[0] = convertedEntry;
    PlistDict convertedTop = top;
    convertedTop.insert(QStringLiteral("ForumTopURL"), str(u"http://" + h.newMember + u"/forum/f1/"));
    expected[QStringLiteral("ForumTopDownloadArray")].array()[0] = convertedTop;

    EXPECT_EQ(rules().convertAccessFile(root), 3);
    EXPECT_EQ(root, expected);
}

// An empty JunkaiArray does not stop the conversion. The count of 1 comes from the forum top
// alone, and the empty array is kept as an array.
TEST(HostRewriteRules, AnEmptyPatrolListStillHasItsForumTopsConverted)
{
    const Hosts h;
    PlistDict root{{QStringLiteral("JunkaiArray"), PlistArray()},
                   {QStringLiteral("ForumTopDownloadArray"),
                    PlistArray{PlistDict{
                        {QStringLiteral("ForumTopURL"), str(u"http://" + h.oldMember + u"/forum/f9/")}}}}};
    EXPECT_EQ(rules().convertAccessFile(root), 1);
    EXPECT_EQ(root.value(u"ForumTopDownloadArray").toArray().at(0).toDict().string(u"ForumTopURL"),
              u"http://" + h.newMember + u"/forum/f9/");
    EXPECT_TRUE(root.value(u"JunkaiArray").isArray());
}

// The result 3 counts the header's PostURL and the CommentURL of records 1 and 5. These are left
// as they were: record 2 (no link), the string element, record 3 (integer link), record 4 (already
// new), every Contents field, KaigishitsuName and the date.
TEST(HostRewriteRules, BoardLogFileRewritesThePostLinkAndEveryCommentLink)
{
    const Hosts h;
    const QString id = QStringLiteral("b1");
    const PlistDict header{{QStringLiteral("ForumID"), id},
                           {QStringLiteral("PostURL"), str(h.oldBoardURL(id) + u"/post")},
                           {QStringLiteral("KaigishitsuName"), str(u"http://" + h.oldBoard)}};
    // Every record carries old-host text in Contents, which must stay untouched. CommentURL is
    // added only for a valid value, so record(…, {}) builds a record without that key.
    auto record = [&](const QString& number, const PlistValue& url) {
        PlistDict r{{QStringLiteral("Number"), number},
                    {QStringLiteral("Contents"), str(u"see http://" + h.oldBoard)}};
        if (url.isValid())
            r.insert(QStringLiteral("CommentURL"), url);
        return r;
    };
    PlistDict root{
        {QStringLiteral("Header"), header},
        {QStringLiteral("Body"),
         PlistArray{record(QStringLiteral("1"), str(h.oldBoardURL(id) + u"/c1")),
                    record(QStringLiteral("2"), {}), PlistValue(QStringLiteral("not a record")),
                    record(QStringLiteral("3"), PlistValue(qint64(4))),
                    record(QStringLiteral("4"), str(h.newBoardURL(id) + u"/c4")),
                    record(QStringLiteral("5"), str(h.oldBoardURL(id) + u"/c5"))}},
        {QStringLiteral("Later"), PlistValue(QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9), Qt::UTC))}};

    PlistDict expected = root;
    expected[QStringLiteral("Header")].dict().insert(QStringLiteral("PostURL"),
                                                     str(h.newBoardURL(id) + u"/post"));
    PlistArray& body = expected[QStringLiteral("Body")].array();
    // Body indices count the string element, so record 5 sits at index 5.
    body[0] = record(QStringLiteral("1"), str(h.newBoardURL(id) + u"/c1"));
    body[5] = record(QStringLiteral("5"), str(h.newBoardURL(id) + u"/c5"));

    EXPECT_EQ(rules().convertWarehouseFile(root), 3);
    EXPECT_EQ(root, expected);
}

// The three inputs are an empty root, a Header and Body of the wrong types, and a JunkaiArray and
// ForumTopDownloadArray of the wrong types. Both converters must report 0 and add no key.
TEST(HostRewriteRules, MissingOrMistypedPartsAreLeftAloneAndNothingIsAdded)
{
    const Hosts h;
    const PlistDict inputs[] = {
        {},
        {{QStringLiteral("Header"), str(u"http://" + h.oldBoard)}, {QStringLiteral("Body"), PlistDict()}},
        {{QStringLiteral("JunkaiArray"), PlistDict{{QStringLiteral("JushinURL"), h.oldBoardURL(QString())}}},
         {QStringLiteral("ForumTopDownloadArray"), str(u"http://" + h.oldMember + u"/")}},
    };
    for (const PlistDict& input : inputs) {
        // Separate copies, so each converter works on the untouched input.
        PlistDict access = input;
        PlistDict warehouse = input;
        EXPECT_EQ(rules().convertAccessFile(access), 0);
        EXPECT_EQ(rules().convertWarehouseFile(warehouse), 0);
        EXPECT_EQ(access, input);
        EXPECT_EQ(warehouse, input);
    }
}

} // namespace
} // namespace tavrel::test
