// The editor's pure text functions: the reply title, paste as quotation, tag insertion and
// line-width alignment.

#include "app/compose/KetaSoroe.h"
#include "app/compose/Quotation.h"
#include "app/compose/ReplyTitle.h"
#include "app/compose/TagInsertion.h"
#include "support/QtPrinters.h"
#include "text/TextEncoding.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

// Each case maps a title to the reply title it should get.
TEST(ReplyTitle, CountsUpOrQuotesTheTitle)
{
    const struct
    {
        QString title;
        QString reply;
    } cases[] = {
        {u"Hello"_s, u"Re:Hello"_s},
        {u"Re: Hello"_s, u"Re2: Hello"_s},
        {u"Re2: Hello"_s, u"Re3: Hello"_s},
        {u"Re3:Topic"_s, u"Re4:Topic"_s},
        {u"RE5:x"_s, u"Re6:x"_s},
        {u"re:x"_s, u"Re2:x"_s},
        {u"Re"_s, u"Re:Re"_s},
        {u"Re  "_s, u"Re:Re  "_s},
        {u"Reply: x"_s, u"Re1: x"_s},
        {u"Rest"_s, u"Re:Rest"_s},
        {u"x"_s, u"Re:x"_s},
        {u"R"_s, u"Re:R"_s},
        {QString(), u"Re:"_s},
        {u"返信"_s, u"Re:返信"_s},
        {u"Re:"_s, u"Re2:"_s},
        {u"Re : x"_s, u"Re2: x"_s},
        // The number saturates instead of wrapping around.
        {u"Re2147483646:x"_s, u"Re2147483647:x"_s},
        {u"Re2147483647:x"_s, u"Re2147483647:x"_s},
        {u"Re99999999999:x"_s, u"Re2147483647:x"_s},
    };
    // The title is printed with each failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(replyTitle(c.title), c.reply);
    }
}

TEST(Quotation, EveryLineGetsTheMarkAndLineBreaksStay)
{
    // The mark is put before every line of the clipboard text, including the first.
    const QString mark = u"> "_s;
    const struct
    {
        const char* name;
        QString clipboard;
        QString before;
        QString after;
        // inserted is the whole text to insert: the before-text, the marked lines and the
        // after-text.
        QString inserted;
    } cases[] = {
        {"one line", u"a"_s, {}, {}, u"> a"_s},
        {"empty line between", u"a\n\nb"_s, {}, {}, u"> a\n\n> b"_s},
        {"ends with a line feed", u"a\nb\n"_s, {}, {}, u"> a\n> b\n"_s},
        {"carriage returns kept", u"a\r\nb\rc"_s, {}, {}, u"> a\r\n> b\r> c"_s},
        {"starts with line breaks", u"\n\na"_s, {}, {}, u"> \n\n> a"_s},
        {"before and after", u"a\nb"_s, u"Taro wrote:"_s, u"(end)"_s, u"Taro wrote:\n> a\n> b\n(end)\n"_s},
        {"after a final line feed: none added", u"a\n"_s, {}, u"(end)"_s, u"> a\n(end)\n"_s},
        {"after a final carriage return: a line feed", u"a\r"_s, {}, u"(end)"_s, u"> a\r\n(end)\n"_s},
        {"empty before-text adds nothing", u"a"_s, QString(), u""_s, u"> a"_s},
        {"Japanese text", u"こんにちは\n世界"_s, {}, {}, u"> こんにちは\n> 世界"_s},
        {"empty clipboard inserts nothing", QString(), u"before"_s, u"after"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The before-text and the after-text each take a line of their own; a line feed is added
        // after the quoted part only when it ends without one, and a final CR gets its LF.
        EXPECT_EQ(pasteWithInyouText(c.clipboard, mark, c.before, c.after), c.inserted);
    }
}

TEST(TagInsertion, TagsGoAroundTheSelection)
{
    const struct
    {
        // Each case gives the tag kind and the selected text, then the text to insert and the
        // caret.
        TagKind kind;
        QString selected;
        QString text;
        // The caret is an offset into the inserted text, or nullopt when the caret needs no
        // placing.
        std::optional<qsizetype> caret;
    } cases[] = {
        {TagKind::Anchor, u"word"_s, u"<a href=\"\" target=\"_blank\">word</a>"_s, 9},
        {TagKind::Bold, QString(), u"<b></b>"_s, std::nullopt},
        {TagKind::Italic, u"x"_s, u"<i>x</i>"_s, std::nullopt},
        {TagKind::Font, u"x"_s, u"<font color=\"#RRGGBB\" size=\"+0\">x</font>"_s, 20},
        {TagKind::Image, u"dropped"_s, u"<img src=\"\" alt=\"\">"_s, 10},
        {TagKind::Subscript, u"2"_s, u"<sub>2</sub>"_s, std::nullopt},
        {TagKind::Superscript, u"2"_s, u"<sup>2</sup>"_s, std::nullopt},
        {TagKind::Underline, u"u"_s, u"<u>u</u>"_s, std::nullopt},
        {TagKind::StrikeThrough, u"s"_s, u"<s>s</s>"_s, std::nullopt},
        {TagKind::TeleType, u"t"_s, u"<tt>t</tt>"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The selected text goes between the opening and the closing tag.
        const TagInsertion insertion = tagInsertion(c.kind, c.selected);
        EXPECT_EQ(insertion.text, c.text);
        EXPECT_EQ(insertion.caret, c.caret);
    }
    // The carets fall where the user types next.
    EXPECT_EQ(tagInsertion(TagKind::Anchor, u"w").text.mid(9, 2), u"\" "_s);
    EXPECT_EQ(tagInsertion(TagKind::Font, u"w").text.mid(14, 6), u"RRGGBB"_s);
    EXPECT_EQ(tagInsertion(TagKind::Image, u"w").text.mid(10, 1), u"\""_s);
}

namespace {

// Only LF splits the text, so a CR stays at the end of its line.
QStringList linesOf(const QString& text)
{
    return text.split(u'\n');
}

} // namespace

TEST(KetaSoroe, BreaksLinesAtTheWidthInBytes)
{
    // The emoji is one character made of a surrogate pair, and it counts as one byte because CP932
    // writes it as "?".
    const QString emoji = u"\U0001F600"_s; // one character, two code units, "?" in CP932
    const struct
    {
        const char* name;
        QString text;
        // The width is counted in CP932 bytes, not in characters.
        int width;
        QString aligned;
    } cases[] = {
        {"25 ASCII characters at 10", QString(25, u'a'), 10, u"aaaaaaaaaa\naaaaaaaaaa\naaaaa"_s},
        {"exactly the width", QString(10, u'a'), 10, QString(10, u'a')},
        {"full-width: the crossing character stays", u"あいうえおかき"_s, 5, u"あいう\nえおか\nき"_s},
        {"mixed: a full-width character after 9 bytes", u"aaaaaaaaaあb"_s, 10, u"aaaaaaaaaあ\nb"_s},
        {"half-width katakana are one byte", u"ｱｲｳｴｵｶｷｸｹｺｻ"_s, 10, u"ｱｲｳｴｵｶｷｸｹｺ\nｻ"_s},
        {"existing line breaks start lines", u"aaaaaa\naaaaaa\r\naaaaaa"_s, 4,
         u"aaaa\naa\naaaa\naa\r\naaaa\naa"_s},
        {"never between CR and LF", u"aaaa\r\nbbbb\r\n"_s, 4, u"aaaa\r\nbbbb\r\n"_s},
        {"surrogate pair at the break stays whole", u"aaa"_s + emoji + emoji + u"b"_s, 4,
         u"aaa"_s + emoji + u"\n"_s + emoji + u"b"_s},
        {"surrogate pairs only", emoji + emoji + emoji, 1, emoji + u"\n"_s + emoji + u"\n"_s + emoji},
        {"width 1", u"abc"_s, 1, u"a\nb\nc"_s},
        {"width 0 changes nothing", QString(100, u'a'), 0, QString(100, u'a')},
        {"negative width changes nothing", QString(100, u'a'), -5, QString(100, u'a')},
        {"empty", QString(), 10, QString()},
        {"lines are never joined", u"a\nb\n\nc"_s, 75, u"a\nb\n\nc"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ketaSoroe(c.text, c.width), c.aligned);
    }
}

TEST(KetaSoroe, ParagraphsLongerThanManyLines)
{
    // With the default width of 75: ASCII lines of 75 characters, full-width lines of 38.
    const QString ascii(1000, u'x');
    // 1000 characters make 13 full lines of 75 and a last line of 25, which gives 14 lines.
    const QStringList asciiLines = linesOf(ketaSoroe(ascii, 75));
    ASSERT_EQ(asciiLines.size(), 14);
    for (qsizetype i = 0; i + 1 < asciiLines.size(); ++i)
        EXPECT_EQ(asciiLines.at(i).size(), 75);
    EXPECT_EQ(asciiLines.last().size(), 1000 - 13 * 75);

    const QString wide(200, u'漢');
    // With 2 bytes each, 37 characters make 74 bytes, less than 75, so the 38th character crosses
    // the width and stays, which gives 76 bytes a line.
    const QStringList wideLines = linesOf(ketaSoroe(wide, 75));
    for (qsizetype i = 0; i + 1 < wideLines.size(); ++i) {
        EXPECT_EQ(wideLines.at(i).size(), 38);
        EXPECT_EQ(encoding::cp932ByteLength(wideLines.at(i)), 76);
    }
    EXPECT_EQ(wideLines.join(QString()), wide) << "nothing but line feeds is added";
    // Aligning again changes nothing.
    EXPECT_EQ(ketaSoroe(ketaSoroe(wide, 75), 75), ketaSoroe(wide, 75));
}
