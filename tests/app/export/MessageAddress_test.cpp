// The message's own address on the service, the mail address of its poster, and the texts of
// the copy commands.

#include "app/browse/KaigishitsuItem.h"
#include "app/export/CopyText.h"
#include "app/export/MessageAddress.h"
#include "store/ServiceConfiguration.h"
#include "store/ServiceHosts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// The links after a message's text as the service writes them.
QString contentsWithLinks(const QString& folderAndScript)
{
    // The first link after the CON E marker is the comment link; the second carries the board
    // folder and script in wr_url, and the built address takes its path from that value, so
    // /mes_s/cf_wren/ gives /mes_s/cf_wrenT_m/. The link inside the text comes before the marker
    // and is not used.
    return u"<!-- CON B -->text<a href=\"http://x.example.com/wr_url=/no/\">in text</a><!-- CON E -->\n"
           u"<br><a "
           u"href=\"http://nbbs-a.example.com/nbbin/nb_wrent_re/BRD01/wr_sq=9?wr_type=C\">comment</a>\n"
           u" | <a href=\"http://nbbs-a.example.com/nbbin/nb_wrenT_m/BRD01/wr_sq=9?wr_url="_s +
           folderAndScript + u"\">url</a>"_s;
}

MessageRecord record(const QString& contents, const QString& commentURL)
{
    MessageRecord r;
    r.setContents(contents);
    // A null commentURL leaves the field unset, which keeps the no-address case apart from the
    // empty-address case.
    if (!commentURL.isNull())
        r.setCommentURL(commentURL);
    return r;
}

} // namespace

TEST(MessageAddress, BuiltFromTheCommentAddressAndTheMessageLink)
{
    const ServiceHosts hosts{ServiceConfiguration()};
    const QString newStyle = contentsWithLinks(u"/nbbin/nb_wren/"_s);
    struct Case
    {
        const char* name;
        QString contents;
        QString commentURL;
        QString expected;
    };
    // Scheme and host come from the comment URL, bid gives the board, wr_add is carried over when
    // present, and wr_psq becomes wr_sq: bid=BRD01&wr_add=f1&wr_psq=9 gives
    // /BRD01/wr_add=f1/wr_sq=9. Keys match in any letter case and keep their spelling, as WR_ADD=z
    // shows. A missing bid or psq, a missing or empty comment address, no wr_url after the text,
    // or a host that only begins with the service host all give a null string.
    const QList<Case> cases = {
        {"with wr_add", newStyle,
         u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_add=f1&wr_type=M&wr_psq=9"_s,
         u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/BRD01/wr_add=f1/wr_sq=9"_s},
        {"without wr_add", newStyle,
         u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M&wr_psq=12"_s,
         u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/BRD01/wr_sq=12"_s},
        {"old-style board over https", contentsWithLinks(u"/mes_s/cf_wren/"_s),
         u"https://mes-e.example.com/mes_s/cf_wrent_do?bid=OLD2&wr_type=M&wr_psq=3"_s,
         u"https://mes-e.example.com/mes_s/cf_wrenT_m/OLD2/wr_sq=3"_s},
        {"markers in another letter case", u"x<!-- con e -->WR_URL=/nbbin/nb_wren/"_s,
         u"HTTP://NBBS-A.EXAMPLE.COM/nbbin/nb_wrent_do?BID=B1&WR_ADD=z&wr_type=M&wr_PSQ=4"_s,
         u"HTTP://NBBS-A.EXAMPLE.COM/nbbin/nb_wrenT_m/B1/WR_ADD=z/wr_sq=4"_s},
        {"no bid=", newStyle, u"http://nbbs-a.example.com/nbbin/nb_wrent_do?wr_add=f1&wr_type=M&wr_psq=9"_s,
         QString()},
        {"no sq=", newStyle, u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M"_s, QString()},
        {"no comment address", newStyle, QString(), QString()},
        {"empty comment address", newStyle, u""_s, QString()},
        {"no message link after the text", u"text<!-- CON E --><a href=\"c\">c</a>"_s,
         u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M&wr_psq=9"_s, QString()},
        {"a host outside the service", newStyle,
         u"http://nbbs-a.example.com.evil.test/nbbin/nb_wrent_do?bid=BRD01&wr_type=M&wr_psq=9"_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageAddress::build(record(c.contents, c.commentURL), hosts), c.expected) << c.name;
}

TEST(MessageAddress, TheHostComesFromTheConfigurationWhateverItsDomain)
{
    // The overrides set both the board host and the service domain, and none is rejected, so the
    // host is accepted because the configuration names it.
    const ServiceConfiguration configuration = ServiceConfiguration::withOverrides(
        {{u"BoardHostA"_s, u"bbs.forum.example.org"_s}, {u"ServiceDomain"_s, u"example.org"_s}});
    ASSERT_TRUE(configuration.rejectedKeys().isEmpty());
    const ServiceHosts hosts(configuration);
    EXPECT_EQ(MessageAddress::build(
                  record(contentsWithLinks(u"/nbbin/nb_wren/"_s),
                         u"http://bbs.forum.example.org/nbbin/nb_wrent_do?bid=B&wr_type=M&wr_psq=5"_s),
                  hosts),
              u"http://bbs.forum.example.org/nbbin/nb_wrenT_m/B/wr_sq=5"_s);
}

TEST(MessageAddress, MailtoKeepsThePosterFromAddingAQuery)
{
    EXPECT_EQ(MessageAddress::mailto(u"taro@example.com"_s), u"mailto:taro@example.com"_s);
    // The question mark is percent-encoded, so the poster's text cannot start a query with fields
    // such as attach or body; slash, ampersand and equals stay as they are.
    EXPECT_EQ(MessageAddress::mailto(u"a@b.test?attach=/etc/passwd&body=x"_s),
              u"mailto:a@b.test%3Fattach=/etc/passwd&body=x"_s);
    // Non-ASCII letters are encoded as their UTF-8 bytes, and the space and angle brackets are
    // encoded as well.
    EXPECT_EQ(MessageAddress::mailto(u"花子 <h@b.test>"_s), u"mailto:%E8%8A%B1%E5%AD%90%20%3Ch@b.test%3E"_s);
    // A null address gives a null text, not a bare mailto prefix.
    EXPECT_EQ(MessageAddress::mailto(QString()), QString());
}

TEST(CopyText, EachCommandCopiesItsFieldOrAnEmptyText)
{
    const ServiceHosts hosts{ServiceConfiguration()};
    MessageRecord full =
        record(contentsWithLinks(u"/nbbin/nb_wren/"_s),
               u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=BRD01&wr_type=M&wr_psq=9"_s);
    full.setTitle(u"題名"_s);
    full.setNumber(u"9"_s);
    full.setName(u"はなこ"_s);
    full.setEMail(u"h@example.com"_s);
    const MessageRecord empty;
    KaigishitsuItem board;
    board.setBoardName(u"猫の部屋"_s);
    board.setForumName(u"ペット"_s);

    struct Case
    {
        CopyField field;
        QString fromFull;
    };
    // URL is the only field built from the record and the hosts, matching what
    // MessageAddress::build gives; board and forum names come from the board item, not the record.
    const QList<Case> cases = {
        {CopyField::Title, u"題名"_s},
        {CopyField::Number, u"9"_s},
        {CopyField::Name, u"はなこ"_s},
        {CopyField::EMail, u"h@example.com"_s},
        {CopyField::URL, u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/BRD01/wr_sq=9"_s},
        {CopyField::BoardName, u"猫の部屋"_s},
        {CopyField::ForumName, u"ペット"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.field));
        EXPECT_EQ(CopyText::textFor(c.field, &full, &board, hosts), c.fromFull);
        const bool boardField = c.field == CopyField::BoardName || c.field == CopyField::ForumName;
        // Values missing: an empty text.
        EXPECT_EQ(CopyText::textFor(c.field, &empty, boardField ? nullptr : &board, hosts), QString());
        // No message selected: the message commands do nothing; the board ones copy.
        const std::optional<QString> none = CopyText::textFor(c.field, nullptr, &board, hosts);
        // The result has a value only for the board fields; a message field with no message
        // returns nullopt.
        EXPECT_EQ(none.has_value(), boardField);
    }
}
