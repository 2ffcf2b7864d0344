// The text and HTML exports without a window: the plain text of a message, the bytes of the
// text export, the all-unread export over real board log files, the HTML document.

#include "app/BrowserTestSupport.h"
#include "app/export/ExportEncoding.h"
#include "app/export/HtmlExport.h"
#include "app/export/MessagePlainText.h"
#include "app/export/TextExport.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

const QString kLabel = u"ACTION"_s;
// The block is a div with this absolute, hidden style that holds the label; the cases show the
// style and label matched in any letter case, and a hidden div with other text left alone.
const QString kBlock =
    u"<div style=\"position:absolute;visibility:hidden;\">ACTION<br><a href=\"m\">send</a></div>"_s;

// Renders nothing: the markup itself is the "plain text", so a test sees exactly what the
// removal steps left, and what is written around it.
std::optional<QString> asIs(const QString& html)
{
    return html;
}

// Every record gets number 1; only the contents differ between them.
MessageRecord withContents(const QString& contents)
{
    MessageRecord record;
    record.setNumber(u"1"_s);
    record.setContents(contents);
    return record;
}

} // namespace

TEST(MessagePlainText, RemovesTheActionBlockAndTheFirstLinkAfterTheText)
{
    struct Case
    {
        const char* name;
        QString contents;
        QString expected;
    };
    const QString end = u"<!-- CON E -->"_s;
    // Block removal takes the div through its closing tag and nothing more, so the spaces on both
    // sides stay, as in head and two spaces; with no closing tag nothing is removed. Only the
    // first link after the CON E marker goes, its opening tag, text and closing tag, matched in
    // any letter case; links before the marker stay.
    const QList<Case> cases = {
        {"block in the middle", u"head "_s + kBlock + u" body"_s, u"head  body"_s},
        {"block at the start", kBlock + u" body"_s, u" body"_s},
        {"block in another letter case",
         u"a<DIV STYLE=\"POSITION:ABSOLUTE;VISIBILITY:HIDDEN;\">action x</DIV>b"_s, u"ab"_s},
        {"no block", u"head body"_s, u"head body"_s},
        {"unclosed block keeps the rest",
         u"head <div style=\"position:absolute;visibility:hidden;\">ACTION body"_s,
         u"head <div style=\"position:absolute;visibility:hidden;\">ACTION body"_s},
        {"a hidden div of another label stays",
         u"<div style=\"position:absolute;visibility:hidden;\">OTHER</div>x"_s,
         u"<div style=\"position:absolute;visibility:hidden;\">OTHER</div>x"_s},
        {"first link after the end marker",
         u"text"_s + end + u"<br><a href=\"c\">comment</a> | <a href=\"u\">url</a>"_s,
         u"text"_s + end + u"<br> | <a href=\"u\">url</a>"_s},
        {"links before the marker stay", u"<a href=\"x\">in text</a>"_s + end + u"<A HREF=\"c\">c</A>tail"_s,
         u"<a href=\"x\">in text</a>"_s + end + u"tail"_s},
        {"no link after the marker", u"<a href=\"x\">t</a>"_s + end + u"<br>"_s,
         u"<a href=\"x\">t</a>"_s + end + u"<br>"_s},
        {"no end marker", u"a <a href=\"x\">t</a> b"_s, u"a <a href=\"x\">t</a> b"_s},
        {"unclosed link keeps the rest", u"text"_s + end + u"<a href=\"c\">comment and more"_s,
         u"text"_s + end + u"<a href=\"c\">comment and more"_s},
        {"both steps", kBlock + u"body"_s + end + u"<a href=\"c\">c</a>!"_s, u"body"_s + end + u"!"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessagePlainText::withoutActionBlockAndLink(c.contents, kLabel), c.expected) << c.name;
    // Without a label there is no block to look for.
    EXPECT_EQ(MessagePlainText::withoutActionBlockAndLink(kBlock, u""), kBlock);
}

TEST(TextExport, TwoMessagesInShiftJisWithTheSeparatorYenSignAndNoBreakSpace)
{
    // Each message is followed by a newline, a space, a backspace and a newline as its separator.
    const TextExport exporter(kLabel, asIs);
    const QList<MessageRecord> records = {withContents(u"発言 1 \u00A5100"_s),
                                          withContents(u"two\u00A0words"_s)};
    const std::optional<QString> text = exporter.selectedMessages(records);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, u"発言 1 \u00A5100\n \b\ntwo\u00A0words\n \b\n"_s);

    // After prepared and encode for Shift JIS, the yen sign is a backslash and the no-break space
    // a plain space, so no character is counted as replaced.
    const EncodedExport sjis = ExportEncodings::encode(
        ExportEncodings::prepared(*text, ExportEncoding::ShiftJIS), ExportEncoding::ShiftJIS);
    EXPECT_EQ(sjis.bytes, QByteArray("\x94\xad\x8c\xbe 1 \\100\n \b\ntwo words\n \b\n"));
    EXPECT_EQ(sjis.replacedCharacters, 0);

    // UTF-8 holds both characters and keeps them.
    const EncodedExport utf8 =
        ExportEncodings::encode(ExportEncodings::prepared(*text, ExportEncoding::UTF8), ExportEncoding::UTF8);
    EXPECT_EQ(utf8.bytes, text->toUtf8());
}

TEST(TextExport, CharactersShiftJisCannotHoldAreCounted)
{
    // The emoji and U+2603 have no Shift JIS form; the ASCII question mark passes through
    // unchanged.
    const QString text = u"a?b"_s + QString::fromUcs4(U"\U0001F600") + u"c\u2603d"_s;
    const EncodedExport sjis = ExportEncodings::encode(text, ExportEncoding::ShiftJIS);
    EXPECT_EQ(sjis.bytes, QByteArray("a?b?c?d"));
    // The "?" of the text itself is not counted; the surrogate pair is one character.
    EXPECT_EQ(sjis.replacedCharacters, 2);
    EXPECT_EQ(ExportEncodings::encode(text, ExportEncoding::UTF8).replacedCharacters, 0);
}

TEST(TextExport, AMessageWithoutContentsStopsTheExportAndAnUnrenderableOneIsLeftOut)
{
    MessageRecord noContents;
    noContents.setNumber(u"2"_s);
    const TextExport exporter(kLabel, asIs);
    // A record without contents fails the whole export instead of being skipped; no records at all
    // give an empty string, not nullopt.
    EXPECT_FALSE(exporter.selectedMessages({withContents(u"one"_s), noContents}));
    EXPECT_EQ(exporter.selectedMessages({}), QString());

    // A renderer that returns nullopt for one message leaves out that message and its separator
    // while the others are still exported.
    const TextExport picky(kLabel, [](const QString& html) -> std::optional<QString> {
        if (html.contains(u"bad"))
            return std::nullopt;
        return html;
    });
    EXPECT_EQ(
        picky.selectedMessages({withContents(u"one"_s), withContents(u"bad"_s), withContents(u"three"_s)}),
        u"one\n \b\nthree\n \b\n"_s);
}

class AllUnreadExport : public BrowserFixture
{
protected:
    std::optional<QString> exported() const
    {
        // boardsWithUnread takes the boards from the tree built by start(), and allUnreadMessages
        // reads each listed board's file.
        return TextExport(kLabel, asIs).allUnreadMessages(TextExport::boardsWithUnread(tree));
    }
};

TEST_F(AllUnreadExport, BoardsWithoutUnreadMessagesGiveAnEmptyFile)
{
    // Each board's only message has false in its third field, and the test expects no unread
    // messages on either board.
    board(u"a1"_s, u"forum A"_s, {{u"1"_s, u"0"_s, false}});
    board(u"b1"_s, u"forum B"_s, {{u"7"_s, u"0"_s, false}});
    start();
    const std::optional<QString> text = exported();
    ASSERT_TRUE(text);
    // The text is empty rather than nullopt, so the export succeeds with nothing to write.
    EXPECT_EQ(ExportEncodings::encode(*text, ExportEncoding::ShiftJIS).bytes, QByteArray());
}

TEST_F(AllUnreadExport, EachBoardWithUnreadGivesItsTitleAndItsUnreadMessagesInFileOrder)
{
    // File order 3, 1, 2 with 1 read: the unread ones come as the file holds them.
    const QString a1 =
        writeBoard(warehouse + u"/a1"_s, makeHeader(u"a1"_s, u"forum A"_s, {{u"3"_s}, {u"2"_s}}),
                   {{u"3"_s}, {u"1"_s, u"0"_s, false}, {u"2"_s}});
    // b1 has only a read message and is left out, title included; c1 comes after a1 in tree order.
    board(u"b1"_s, u"forum B"_s, {{u"7"_s, u"0"_s, false}});
    board(u"c1"_s, u"forum C"_s, {{u"9"_s}});
    start();
    // The bytes are saved so the check after the export shows nothing was written back.
    const QByteArray before = readFile(a1);

    const std::optional<QString> text = exported();
    ASSERT_TRUE(text);
    const QString sep = u"\n \b\n"_s;
    // Each board gives its ID, a colon and its title, then each unread message's contents, with a
    // separator after every item.
    EXPECT_EQ(*text, u"a1:title of a1"_s + sep + u"<p>message 3</p>"_s + sep + u"<p>message 2</p>"_s + sep +
                         u"c1:title of c1"_s + sep + u"<p>message 9</p>"_s + sep);
    // Exporting marks nothing read.
    EXPECT_EQ(readFile(a1), before);
}

TEST_F(AllUnreadExport, AnUnreadableBoardGivesItsTitleAlone)
{
    const QString a1 = board(u"a1"_s, u"forum A"_s, {{u"1"_s}});
    board(u"b1"_s, u"forum B"_s, {{u"7"_s}});
    start();
    // Damaged after the tree was built from it.
    QFile file(a1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The cut-off plist makes the file unreadable while the tree still lists a1 with an unread
    // message.
    file.write("<?xml version=\"1.0\"?><plist><dict><key>Body");
    file.close();

    // The unreadable board gives only its title line and separator, and the export goes on to b1.
    EXPECT_EQ(exported(), u"a1:title of a1\n \b\nb1:title of b1\n \b\n<p>message 7</p>\n \b\n"_s);
}

TEST_F(AllUnreadExport, AnUnreadMessageWithoutContentsStopsTheExport)
{
    BoardLogFile file;
    file.header() = makeHeader(u"a1"_s, u"forum A"_s, {{u"1"_s}});
    MessageRecord record = makeRecord({u"1"_s});
    // Removing the Contents key leaves the only unread message without contents, so the whole
    // export returns nullopt.
    record.remove(MessageRecord::Contents);
    file.body().append(record);
    ASSERT_TRUE(file.write(warehouse + u"/a1"_s));
    start();
    EXPECT_FALSE(exported());
}

TEST(HtmlExport, TheFrameTheEscapedBoardNameAndEachMessageUnchanged)
{
    // The frame texts come from the UI texts, so the language is fixed to English before they are
    // compared.
    setUiLanguage(UiLanguage::English);
    const QString first = u"<p>one</p><!-- CON E --><a href=\"c\">c</a>\u00A5\u00A0"_s;
    const QList<MessageRecord> records = {withContents(first), withContents(u"<b>two</b>"_s)};

    // The board name is HTML-escaped in the title, while each message's markup goes in unescaped.
    const std::optional<QString> sjis =
        HtmlExport::document(u"R&D <cafe>"_s, records, ExportEncoding::ShiftJIS);
    ASSERT_TRUE(sjis);
    EXPECT_TRUE(sjis->startsWith(u"<!DOCTYPE html>"));
    EXPECT_TRUE(sjis->contains(u"charset=Shift_JIS\">"));
    EXPECT_TRUE(sjis->contains(u"<title>R&amp;D &lt;cafe&gt;</title>"));
    // The markup is kept as stored (no block or link removal), with the two characters replaced.
    const QString firstSjis = u"<p>one</p><!-- CON E --><a href=\"c\">c</a>\\ "_s;
    const qsizetype one = sjis->indexOf(firstSjis);
    // A position above zero puts the first message after the document head, and the second must
    // come later still.
    EXPECT_GT(one, 0);
    EXPECT_GT(sjis->indexOf(u"<b>two</b>"), one);
    EXPECT_TRUE(sjis->endsWith(uiText(u"HTMLExport3rdStrings")));
    // The start text appears once before each of the two messages.
    EXPECT_EQ(sjis->count(uiText(u"HTMLExportStartMessageStrings")), 2);

    const std::optional<QString> utf8 = HtmlExport::document(u"R&D"_s, records, ExportEncoding::UTF8);
    ASSERT_TRUE(utf8);
    EXPECT_TRUE(utf8->contains(u"charset=UTF-8\">"));
    EXPECT_TRUE(utf8->contains(first));

    // A record without contents makes the whole document nullopt.
    EXPECT_FALSE(
        HtmlExport::document(u"x"_s, {withContents(u"a"_s), MessageRecord()}, ExportEncoding::ShiftJIS));
}
