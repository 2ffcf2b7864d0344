/*
 * Tests reextracting a message's name, date, title and comment address from its stored contents.
 * MessageFieldsReextraction::refind works on one record, using the service hosts to rebuild
 * comment addresses and the present moment to fill date parts that are missing or out of range; a
 * field whose markers are missing or incomplete keeps its stored value, and every other field
 * stays as it was. BoardMaintenance applies this to the board on display and also clears that
 * board's title; with no board displayed it writes nothing.
 */
#include "app/BrowserTestSupport.h"
#include "app/maintenance/BoardMaintenance.h"
#include "app/maintenance/MessageFieldsReextraction.h"
#include "store/DateText.h"
#include "store/ServiceHosts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// The present moment, local time: it fills missing and out-of-range date fields.
const QDateTime now(QDate(2005, 3, 17), QTime(8, 9, 30));

// Contents as the log cutter stores them, from the pieces a test leaves out or changes.
struct Markup
{
    // The default pieces form complete markup; the expected values show the entities decoded and
    // the bracketed part of the date dropped.
    QString name = u"<!-- NN B -->山田 &amp;太郎<!-- NN E -->"_qs;
    QString date = u"<!-- DAT B -->2004/05/12(水) 13:45<!-- DAT E -->"_qs;
    QString title = u"<!-- TI B -->Ｒｅ：会議 &lt;1&gt;<!-- TI E -->"_qs;
    // Comment link from which the full address is rebuilt: board BRD01, the wr_add part and
    // sequence 9.
    QString link = u"http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_add=f1/wr_sq=9?m=c"_qs;

    QString contents() const
    {
        // Pieces are joined in stored order: number, title, name and date, then the body up to its
        // end marker, then the link.
        return u"<!-- BEGIN -->\n<!-- NO B -->9<!-- NO E --><!-- PNO=0 -->"_qs + title + u"\n"_qs + name +
               u" "_qs + date + u"本文<!-- CON E -->\n<a href=\""_qs + link + u"\">コメントする</a>\n"_qs;
    }
};

// Every field differs from what the markup yields, so the expectations tell a reextracted field
// from a kept one; lock, read state and memo must survive unchanged.
MessageRecord stored(const QString& contents)
{
    MessageRecord r;
    r.setNumber(u"9"_qs);
    r.setTitle(u"old title"_qs);
    r.setName(u"old name"_qs);
    r.setDate(u"2001-01-01 00:00:00 +0900"_qs);
    r.setCommentURL(u"http://old/"_qs);
    r.setContents(contents);
    r.setDontRead(u"NO"_qs);
    r.setLock(u"YES"_qs);
    r.setMemo(u"memo"_qs);
    return r;
}

const ServiceHosts hosts{ServiceConfiguration()};

// Worked example: nb_wrent_cm/BRD01/wr_add=f1/wr_sq=9 becomes
// nb_wrent_do?bid=BRD01&wr_add=f1&wr_type=M&wr_psq=9 on the same host.
const QString fullURL =
    u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_add=f1&wr_type=M&wr_psq=9"_qs;

TEST(MessageFieldsReextractionTest, ReadsNameDateTitleAndCommentAddressAgain)
{
    struct Case
    {
        const char* what;
        Markup markup;
        QString name;
        QString date;
        QString title;
        QString commentURL;
    };
    // Each case starts from the complete markup `{}` and is changed below by index, so the order
    // of this array and of the patches must stay in step.
    Case cases[] = {
        {"complete markup",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"no name markers",
         {},
         u"old name"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"name without its end marker",
         {},
         u"old name"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"empty name", {}, QString(), u"2004-05-12 13:45:00 +0900"_qs, u"Ｒｅ：会議 <1>"_qs, fullURL},
        {"markers in lower case", {}, u"山田 &太郎"_qs, u"2004-05-12 13:45:00 +0900"_qs, u"t"_qs, fullURL},
        {"no title markers", {}, u"山田 &太郎"_qs, u"2004-05-12 13:45:00 +0900"_qs, u"old title"_qs, fullURL},
        {"empty date block keeps the date",
         {},
         u"山田 &太郎"_qs,
         u"2001-01-01 00:00:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"year and month only",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-17 08:09:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"month 13, hour 99",
         {},
         u"山田 &太郎"_qs,
         u"2004-03-12 08:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"31 April takes the present day",
         {},
         u"山田 &太郎"_qs,
         u"2004-04-17 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"no digits at all",
         {},
         u"山田 &太郎"_qs,
         u"2005-03-17 08:09:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         fullURL},
        {"link without wr_add",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M&wr_psq=9"_qs},
        {"link on another host",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         u"http://old/"_qs},
        {"link without a sequence",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         u"http://old/"_qs},
        {"host in the domain but not the service's",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         u"http://old/"_qs},
        {"old-style board host",
         {},
         u"山田 &太郎"_qs,
         u"2004-05-12 13:45:00 +0900"_qs,
         u"Ｒｅ：会議 <1>"_qs,
         u"http://mes-e.example.com/mes/cf_wrent_do?bid=F1&wr_type=M&wr_psq=3"_qs},
    };
    cases[1].markup.name.clear();
    // A start marker with no end keeps the stored name, as if there were no markers.
    cases[2].markup.name = u"<!-- NN B -->someone"_qs;
    // Markers with nothing between them set the name to empty instead of keeping it.
    cases[3].markup.name = u"<!-- NN B --><!-- NN E -->"_qs;
    // Lower-case markers are read like upper-case ones.
    cases[4].markup.name = u"<!-- nn b -->山田 &amp;太郎<!-- nn e -->"_qs;
    cases[4].markup.title = u"<!-- ti b -->t<!-- ti e -->"_qs;
    cases[4].markup.date = u"<!-- dat b -->2004/05/12 13:45<!-- dat e -->"_qs;
    cases[5].markup.title.clear();
    // A blank date block keeps the stored date.
    cases[6].markup.date = u"<!-- DAT B -->  <!-- DAT E -->"_qs;
    // Year and month come from the text; day and time from `now`, seconds 0: 2004-05-17 08:09:00.
    cases[7].markup.date = u"<!-- DAT B -->2004年05月<!-- DAT E -->"_qs;
    // Month 13 and hour 99 are out of range and take `now`'s month 3 and hour 8; day 12 and minute
    // 45 stay.
    cases[8].markup.date = u"<!-- DAT B -->2004/13/12 99:45<!-- DAT E -->"_qs;
    // 31 April does not exist, so the day alone becomes `now`'s 17.
    cases[9].markup.date = u"<!-- DAT B -->2004/04/31 13:45<!-- DAT E -->"_qs;
    // No digits: the whole date is `now` with its seconds dropped.
    cases[10].markup.date = u"<!-- DAT B -->昨日<!-- DAT E -->"_qs;
    // Without the wr_add part, the rebuilt address omits that parameter.
    cases[11].markup.link = u"http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=9?m=c"_qs;
    // A foreign host, a missing sequence or a host in the domain that the service does not use all
    // leave the stored address.
    cases[12].markup.link = u"http://nb1.elsewhere.org/nbbin/nb_wrent_cm/BRD01/wr_add=f1/wr_sq=9?m=c"_qs;
    cases[13].markup.link = u"http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_add=f1/"_qs;
    cases[14].markup.link = u"http://elsewhere.example.com/nbbin/nb_wrent_cm/BRD01/wr_sq=9?m=c"_qs;
    // An old-style board link becomes the matching cf_wrent_do address on the same host.
    cases[15].markup.link = u"http://mes-e.example.com/mes/cf_wrent_re/F1/wr_sq=3?m=c"_qs;

    const MessageFieldsReextraction extraction(hosts, now);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MessageRecord original = stored(c.markup.contents());
        const MessageRecord refound = extraction.refind(original);
        EXPECT_EQ(refound.name(), c.name);
        EXPECT_EQ(refound.date(), c.date);
        // Even dates filled from `now` must be valid date text.
        EXPECT_TRUE(parseDateText(refound.date()).has_value());
        EXPECT_EQ(refound.title(), c.title);
        EXPECT_EQ(refound.commentURL(), c.commentURL);
        // Everything else stays.
        EXPECT_EQ(refound.number(), original.number());
        EXPECT_EQ(refound.contents(), original.contents());
        EXPECT_EQ(refound.lock(), original.lock());
        EXPECT_EQ(refound.dontRead(), original.dontRead());
        EXPECT_EQ(refound.memo(), original.memo());
    }
}

TEST(MessageFieldsReextractionTest, ContentsWithoutAnyMarkersChangeNothing)
{
    const MessageRecord original = stored(u"plain text, no markup"_qs);
    // Without markers, refind returns a record equal to the original in every field.
    EXPECT_EQ(MessageFieldsReextraction(hosts, now).refind(original), original);
}

class BoardMaintenanceTest : public BrowserFixture
{};

TEST_F(BoardMaintenanceTest, ReextractionRewritesTheDisplayedBoardAndClearingEmptiesItsTitle)
{
    const QString path = board(u"BRD01"_qs, u"forum"_qs, {{u"1"_qs}, {u"2"_qs}});
    BoardLogFile file = readBoard(path);
    Markup markup;
    // Only message 2 gets markup; message 1 keeps what board() stored and must come back
    // unchanged.
    file.body()[1].setContents(markup.contents());
    ASSERT_TRUE(file.write(path));
    start();
    ASSERT_EQ(displayedId(), u"BRD01"_qs);

    BoardMaintenance maintenance(*browser, hosts);
    // Exactly one message changed: the one with markup.
    EXPECT_EQ(maintenance.refindMessengerName(now).changedMessages, 1);
    BoardLogFile saved = readBoard(path);
    EXPECT_EQ(saved.body()[0].name(), file.body()[0].name());
    EXPECT_EQ(saved.body()[0].date(), file.body()[0].date());
    EXPECT_EQ(saved.body()[1].name(), u"山田 &太郎"_qs);
    EXPECT_EQ(saved.body()[1].commentURL(), fullURL);

    // Clearing the title empties kaigishitsuName but keeps the forum name.
    EXPECT_TRUE(maintenance.deleteKaigishitsuName());
    EXPECT_EQ(readBoard(path).header().kaigishitsuName(), QString());
    EXPECT_EQ(readBoard(path).header().forumName(), u"forum"_qs);
}

TEST_F(BoardMaintenanceTest, WithNoBoardDisplayedNothingIsWritten)
{
    const QString path = board(u"BRD01"_qs, u"forum"_qs, {{u"1"_qs}});
    start();
    // Deselects the board table, leaving no board displayed.
    browser->noSelectMyKaigishitsuTable();
    const QByteArray before = readFile(path);
    BoardMaintenance maintenance(*browser, hosts);
    // No message processed and a false return: there is no board to work on.
    EXPECT_EQ(maintenance.refindMessengerName(now).messages, 0);
    EXPECT_FALSE(maintenance.deleteKaigishitsuName());
    EXPECT_EQ(readFile(path), before);
}

} // namespace
