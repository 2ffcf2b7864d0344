// The shown text computed headless is, character for character, the text the message text
// view holds once it shows the message: over random markup of the kinds stored messages hold,
// every character reference, and the message blocks of real board pages.

#include "app/browse/HtmlEntities.h"
#include "app/browse/MessageDisplay.h"
#include "app/browse/ShownText.h"
#include "logcutter/BoardPage.h"
#include "logcutter/MessageBlock.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"
#include "ui/browse/MessageTextView.h"

#include <gtest/gtest.h>

#include <random>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// What the view holds after showing `html` as a message, in plain form.
QString viewText(MessageTextView& view, const QString& html, const QString& family = QString())
{
    // The family is optional: when given, both the display's fontFamily and the style sheet from
    // MessageDisplayBuilder::fontStyleSheet are set, so a message can also be checked under a
    // named font; an empty family leaves both at the display's defaults.
    MessageDisplay display;
    display.html = html;
    if (!family.isEmpty()) {
        display.fontFamily = family;
        display.styleSheet = MessageDisplayBuilder::fontStyleSheet(family);
    }
    view.showDisplay(display, true);
    // The document is read back as plain text straight after showDisplay, so the comparison is of
    // the text the document holds, not of how it is painted.
    return view.document()->toPlainText();
}

// The pieces are joined at random, so tags end up unclosed or mismatched, references malformed (no
// semicolon, unknown name, trailing letters after digits) and whitespace kinds mixed; every such
// mix must still give the same text both ways. A precomposed kana sits beside a base letter plus
// combining mark, so a difference in normalisation would also show.
const QStringList kPieces = {
    u"<b>"_s,
    u"</b>"_s,
    u"<i>"_s,
    u"</i>"_s,
    u"<span class=\"id\">"_s,
    u"</span>"_s,
    u"<a href=\"http://x/y\">"_s,
    u"</a>"_s,
    u"<br>"_s,
    u"<br />"_s,
    u"<BR>"_s,
    u"<img src=\"x.gif\">"_s,
    u"<img src='y.png' alt=\"画像\">"_s,
    u"<div>"_s,
    u"</div>"_s,
    u"<div style=\"position:absolute;visibility:hidden;\">"_s,
    u"<p>"_s,
    u"</p>"_s,
    u"<hr>"_s,
    u"<font color=\"#112233\">"_s,
    u"</font>"_s,
    u"<!-- CON B -->"_s,
    u"<!-- x -->"_s,
    u"\n"_s,
    u" "_s,
    u"  "_s,
    u"\r\n"_s,
    u"\t"_s,
    u"　"_s,
    u"&nbsp;"_s,
    u"&amp;"_s,
    u"&lt;"_s,
    u"&gt;"_s,
    u"&#12354;"_s,
    u"&#x41;"_s,
    u"&bogus;"_s,
    u"& "_s,
    u"a"_s,
    u"猫"_s,
    u"テスト"_s,
    u"Ab"_s,
    u"が"_s,
    u"か\u3099"_s,
    u"<u>"_s,
    u"</u>"_s,
    u"<center>"_s,
    u"</center>"_s,
    u"<blockquote>"_s,
    u"</blockquote>"_s,
    u"<pre>"_s,
    u"</pre>"_s,
    u"<nobr>"_s,
    u"</nobr>"_s,
    u"<ul>"_s,
    u"</ul>"_s,
    u"<li>"_s,
    u"</li>"_s,
    u"<ol>"_s,
    u"</ol>"_s,
    u"<h3>"_s,
    u"</h3>"_s,
    u"<tt>"_s,
    u"<small>"_s,
    u"<s>"_s,
    u"</s>"_s,
    u"<p align=center>"_s,
    u"<span style=\"white-space:pre\">"_s,
    u"<marquee>"_s,
    u"</marquee>"_s,
    u"<!DOCTYPE html>"_s,
    u"<html>"_s,
    u"<body>"_s,
    u"</body>"_s,
    u"<head><title>t</title></head>"_s,
    u"<script>x</script>"_s,
    u"<style>p{}</style>"_s,
    u"<b/>"_s,
    u"a < b"_s,
    u"<>"_s,
    u"<dl>"_s,
    u"<dt>"_s,
    u"<dd>"_s,
    u"<sub>"_s,
    u"<sup>"_s,
    u"<h1>"_s,
    u"</h1>"_s,
    u"&#8232;"_s,
    u"&#8233;"_s,
    u"<a title=\"x>y\" href='q'>"_s,
    u"<img src=x title=\"t\" align=right>"_s,
    u"&amp"_s,
    u"&#0;"_s,
    u"&#128;"_s,
    u"&#X41;"_s,
    u"&#65abc;"_s,
    u"<!-->"_s,
    u"<!x>"_s,
    u"< b>"_s,
    u"</ b>"_s,
    u"<p/>"_s,
    u"</br>"_s,
    u"<span style=\"white-space: pre-wrap\">"_s,
    u"<span style=\"white-space:pre-line\">"_s,
    u"\r"_s,
    u"<pre>\n"_s,
    u"\n</pre>"_s,
    u"<th>"_s,
    u"<caption>"_s,
    u"\u2028"_s,
    u"\u00A0"_s,
    u"<meta name=\"qrichtext\" content=\"1\" />"_s,
    u"<!--StartFragment-->"_s,
};

} // namespace

TEST(ShownTextInTheView, RandomMarkup)
{
    // One view serves all 3000 inputs, so each showDisplay must wholly replace the previous
    // message; text left from an earlier input would appear as a mismatch.
    MessageTextView view;
    view.resize(500, 300);
    // The fixed seed gives the same inputs on every run, so a failure reproduces with the html it
    // prints.
    std::mt19937 random(20240611);
    for (int i = 0; i < 3000; ++i) {
        QString html;
        // random() % 14 is 0 to 13, so each input has 1 to 14 pieces; a draw of 27 gives 27 % 14 =
        // 13, that is 14 pieces.
        const int length = 1 + int(random() % 14);
        for (int p = 0; p < length; ++p)
            html += kPieces[qsizetype(random() % quint32(kPieces.size()))];
        // ASSERT stops at the first mismatch and streams the html that caused it.
        ASSERT_EQ(ShownText::fromHtml(html), viewText(view, html)) << html.toStdString();
    }
}

TEST(ShownTextInTheView, EveryCharacterReference)
{
    MessageTextView view;
    // Each name is tried closed by a semicolon and then unclosed before a space, so "amp" gives
    // "x&amp;y&amp z".
    for (QStringView name : HtmlEntities::names()) {
        const QString html = u"x&"_s + name + u";y&"_s + name + u" z"_s;
        EXPECT_EQ(ShownText::fromHtml(html), viewText(view, html)) << html.toStdString();
    }
    // The codes take in zero, a tab, ASCII, the 128 to 159 range, 160, a code above 0xFFFF and
    // 0x110000, one past the last Unicode code point; each is written in decimal and in lowercase
    // hex, so 65 gives "a&#65;b&#x41;".
    for (int code : {0, 9, 65, 128, 141, 150, 159, 160, 0x3042, 0xFFFC, 0x1F600, 0x110000}) {
        const QString html =
            u"a&#"_s + QString::number(code) + u";b&#x"_s + QString::number(code, 16) + u";"_s;
        EXPECT_EQ(ShownText::fromHtml(html), viewText(view, html)) << html.toStdString();
    }
}

TEST(ShownTextInTheView, MessagesOfRealPagesWithEverySetting)
{
    MessageTextView view;
    QStringList bodies;
    for (const char* page :
         {"pages/board_sjis.html", "pages/board_x0213.html", "pages/board_relative_links.html"}) {
        // A page that fails to decode stops the test, rather than letting it go on with fewer
        // bodies.
        const std::optional<QString> text = encoding::decodeShiftJis(readFixture(QString::fromLatin1(page)));
        ASSERT_TRUE(text) << page;
        for (QStringView block : BoardPage::messageBlocks(*text))
            bodies.append(MessageBlock::contents(block));
    }
    // A block in the simulated service's newer markup, with the per-user action block.
    bodies.append(
        u"\n<b><!-- NO B -->12<!-- NO E --></b><!-- PNO=3 -->\n<b><!-- TI B -->Re:猫の日向ぼっこ"
        u"<!-- TI E --></b>\n\n\n<!-- NN B -->山田&nbsp;太郎<!-- NN E --> <span class=\"id\">[TAV00001]"
        u"</span><div style=\"position:absolute;visibility:hidden;\">この人へのアクション<br>\n"
        u"<a href=\"http://x/form\">メッセージを送る</a><br>\n</div>\n<!-- DAT B -->2004/05/12(水) 13:45"
        u"<!-- DAT E -->\n\n<!-- CON B -->\n&gt;&gt;3<br>今朝も窓辺で丸くなっていました。<br>"
        u"<img src=\"http://x/neko.jpg\" alt=\"画像\"><br>\n<!-- CON E -->\n<br><a href=\"http://x/c\">"
        u"この発言にコメントする</a>\n | <a href=\"http://x/u\">この発言のURL</a>\n"_s);
    // The hand-written block is one body, so more than four means the fixture pages yielded at
    // least four blocks.
    ASSERT_GT(bodies.size(), 4);
    BoardLogHeader header = BoardLogHeader::newFileHeader();
    // A body text colour in the header gives useBoardOriginalColor something to apply.
    header.setValue(BoardLogHeader::BodyTagTextColor, u"336699"_s);
    for (const QString& contents : bodies) {
        MessageRecord record;
        record.setContents(contents);
        // Bit 0 of setting turns on konoUserHenoActionJokyo and bit 1 useBoardOriginalColor, so 0
        // to 3 covers each combination; 3 has both on and is also shown under a named font family.
        for (int setting = 0; setting < 4; ++setting) {
            MessageDisplayOptions options;
            options.konoUserHenoActionJokyo = setting & 1;
            options.actionToThisUser = u"この人へのアクション"_s;
            options.useBoardOriginalColor = setting & 2;
            // The expected text comes from the record holding the same contents, with the same
            // header and options that build the html the view is given.
            const QString html = MessageDisplayBuilder::html(contents, &header, options);
            EXPECT_EQ(MessageDisplayBuilder::shownText(record, &header, options),
                      viewText(view, html, setting == 3 ? u"Noto Sans CJK JP"_s : QString()))
                << contents.toStdString();
        }
    }
}
