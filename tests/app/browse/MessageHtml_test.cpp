/*
 * Table-driven checks of the text functions that clean and reshape message HTML, plus the board
 * colour and view geometry helpers. Each function is called directly on a string or on numbers,
 * with no shared state. Each case pairs an input with the exact expected output, and is named
 * where a table holds several.
 */
#include "app/browse/BoardColor.h"
#include "app/browse/MessageHtml.h"
#include "app/browse/ViewGeometry.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

TEST(MessageHtml, ControlCharactersAndNonCharactersGo)
{
    // Dropped: C0 controls other than tab, newline and carriage return; DEL; the C1 control
    // U+0085; lone surrogates of either kind; and the noncharacters U+FFFE, U+FDD0 and U+10FFFF.
    // The valid pair for U+1F600 stays.
    const QString text = u"a\u0000b\u000Cc\td\ne\rf\u0007\u007F\u0085g"_s + QChar(0xD800) +
                         u"h\uFFFEi\uFDD0j"_s + QString::fromUcs4(U"\U0001F600\U0010FFFF") + QChar(0xDC00);
    EXPECT_EQ(withoutControlCharacters(text), u"abc\td\ne\rfghij"_s + QString::fromUcs4(U"\U0001F600"));
}

TEST(MessageHtml, UserActionBlockRemoval)
{
    const QString label = u"ACTION"_s;
    struct Case
    {
        const char* name;
        QString text;
        QString expected;
    };
    // The label is found in any case before the CON B marker. The text from it up to the next
    // </div> (or up to the marker when no </div> comes first) becomes the label's first character
    // as written. A label after the marker, a text with no marker, and a label preceded only by
    // whitespace are all left alone.
    const QList<Case> cases = {
        {"block removed up to div, first label character kept",
         u"<p>head</p>ACTION: mute <a>x</a></div><!-- CON B -->body</div>"_s,
         u"<p>head</p>A</div><!-- CON B -->body</div>"_s},
        {"no div before the marker: up to the marker", u"<p>x</p>ACTION here<!-- con b -->body</div>"_s,
         u"<p>x</p>A<!-- con b -->body</div>"_s},
        {"label only after the marker", u"<p>x</p><!-- CON B -->ACTION</div>"_s,
         u"<p>x</p><!-- CON B -->ACTION</div>"_s},
        {"no marker", u"<p>x</p>ACTION y</div>"_s, u"<p>x</p>ACTION y</div>"_s},
        {"label at the very start is not found by scanning up to it", u"  ACTION y</div><!-- CON B -->"_s,
         u"  ACTION y</div><!-- CON B -->"_s},
        {"label matched in any case", u"<p>x</p>action y</div><!-- CON B -->"_s,
         u"<p>x</p>a</div><!-- CON B -->"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutUserActionBlock(c.text, label), c.expected) << c.name;
    // An empty label changes nothing.
    EXPECT_EQ(withoutUserActionBlock(cases[0].text, u""), cases[0].text);
}

TEST(MessageHtml, HiddenElementsGoWithTheirContents)
{
    struct Case
    {
        const char* name;
        QString text;
        QString expected;
    };
    // An element goes, along with everything up to its matching end tag, when its style attribute
    // says visibility:hidden or display:none, in any case and with spaces around the colon.
    // Nesting of same-named elements is counted, but end tags inside comments are not. A hidden
    // img goes alone, and an element that never ends stays.
    const QList<Case> cases = {
        {"the service's action block",
         u"date\n<div style=\"position:absolute;visibility:hidden;\">ACTION<br>\n<a "
         u"href=\"x\">send</a></div>\n"
         "<!-- CON B -->body"_s,
         u"date\n\n<!-- CON B -->body"_s},
        {"display none, upper case and spaces", u"a<SPAN Style='DISPLAY : None !important'>b</SPAN>c"_s,
         u"ac"_s},
        {"nested elements of the same name",
         u"<div style=\"visibility:hidden\"><div>x</div><!-- </div> -->y</div>z</div>"_s, u"z</div>"_s},
        {"a hidden image alone", u"a<img style=\"display:none\" src=\"x.gif\">b"_s, u"ab"_s},
        {"visible styles stay", u"<div style=\"visibility:visible;color:red\">x</div>"_s,
         u"<div style=\"visibility:visible;color:red\">x</div>"_s},
        {"hidden text outside a style attribute stays",
         u"<div title=\"visibility:hidden\">visibility:hidden</div>"_s,
         u"<div title=\"visibility:hidden\">visibility:hidden</div>"_s},
        {"an element that never ends stays", u"<div style=\"display:none\">x"_s,
         u"<div style=\"display:none\">x"_s},
        {"stray angle brackets", u"1 < 2 <div style=\"display:none\">x < y</div>> 0 <"_s, u"1 < 2 > 0 <"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutHiddenElements(c.text), c.expected) << c.name;
}

TEST(MessageHtml, HeaderFieldsAreSetApart)
{
    struct Case
    {
        const char* name;
        QString text;
        QString expected;
    };
    // Only the part before CON B changes, and only when both NO B and CON B appear, in any case.
    // The newline after PNO moves ahead of it. A <br> goes before the name marker, and before CON
    // B unless a <br> already ends the header. Whitespace after the name and date end markers
    // moves inside them.
    const QList<Case> cases = {
        {"new-style board: number and title, then name, ID and date, then the text",
         u"<b><!-- NO B -->62<!-- NO E --></b><!-- PNO=61 -->\n<b><!-- TI B -->Re:hi<!-- TI E --></b>\n"
         "<!-- NN B -->hanako<!-- NN E --> <span class=\"id\">[TAV00002]</span>\n"
         "<!-- DAT B -->2026/12/13 09:06<!-- DAT E -->\n\n<!-- CON B -->\nwelcome"_s,
         u"<b><!-- NO B -->62<!-- NO E --></b>\n<!-- PNO=61 --><b><!-- TI B -->Re:hi<!-- TI E --></b>\n"
         "<br><!-- NN B -->hanako <!-- NN E --><span class=\"id\">[TAV00002]</span>\n"
         "<!-- DAT B -->2026/12/13 09:06\n\n<!-- DAT E --><br><!-- CON B -->\nwelcome"_s},
        {"old-style board: its own line break before the text is kept alone",
         u"No.<b><!-- NO B -->1<!-- NO E --></b><!-- PNO=0 -->\n【<!-- TI B -->t<!-- TI E -->】\n"
         "<!-- NN B -->n<!-- NN E -->\n<!-- DAT B -->d<!-- DAT E -->\n<br>\n<!-- CON B -->\nbody"_s,
         u"No.<b><!-- NO B -->1<!-- NO E --></b>\n<!-- PNO=0 -->【<!-- TI B -->t<!-- TI E -->】\n"
         "<br><!-- NN B -->n\n<!-- NN E --><!-- DAT B -->d\n<!-- DAT E --><br>\n<!-- CON B -->\nbody"_s},
        {"markers in any letter case",
         u"<!-- no b -->1<!-- no e --><!-- nn b -->n<!-- nn e --><!-- con b -->x"_s,
         u"<!-- no b -->1<!-- no e --><br><!-- nn b -->n<!-- nn e --><br><!-- con b -->x"_s},
        {"no number marker: not a message block", u"<p>1</p><!-- NN B -->n\n<!-- CON B -->x"_s,
         u"<p>1</p><!-- NN B -->n\n<!-- CON B -->x"_s},
        {"no message text marker", u"<!-- NO B -->1<!-- NO E -->\nx"_s, u"<!-- NO B -->1<!-- NO E -->\nx"_s},
        {"markers inside the text are the writer's",
         u"<!-- NO B -->1<!-- NO E --><br><!-- CON B -->a<!-- NN B -->\nb"_s,
         u"<!-- NO B -->1<!-- NO E --><br><!-- CON B -->a<!-- NN B -->\nb"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withSeparatedHeaderFields(c.text), c.expected) << c.name;
}

TEST(MessageHtml, ImagesBecomeLinks)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // Only an img with a nonempty double-quoted src is wrapped in a link to that src, with a space
    // on each side. Tag and attribute match in any case, and the href keeps the src's case.
    const QList<Case> cases = {
        {u"<p>a<img src=\"x.gif\">b</p>"_s, u"<p>a <a href=\"x.gif\"><img src=\"x.gif\"></a> b</p>"_s},
        {u"<IMG SRC=\"Y.PNG\" alt=1>"_s, u" <a href=\"Y.PNG\"><IMG SRC=\"Y.PNG\" alt=1></a> "_s},
        {u"<img src=\"\">"_s, u"<img src=\"\">"_s},
        {u"<img src=x.gif>"_s, u"<img src=x.gif>"_s},
        {u"<img src=\"1\"> \n <img src=\"2\">"_s,
         u" <a href=\"1\"><img src=\"1\"></a>  \n  <a href=\"2\"><img src=\"2\"></a> "_s},
        {u"text <img src=\"never closed\""_s, u"text <img src=\"never closed\""_s},
        {u"no images at all"_s, u"no images at all"_s},
        {u""_s, u""_s},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        imgTagAddLink(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(MessageHtml, BoardColours)
{
    EXPECT_EQ(withBoardTextColor(u"t"_s, u"00ff80"), u"<font color=\"#00ff80\">t</font>"_s);
    // Anything but exactly six hex digits, markup included, leaves the text without a font tag.
    for (QStringView odd : {u"", u"00ff8", u"00ff800", u"\"><b>x", u"00gg00"})
        EXPECT_EQ(withBoardTextColor(u"t"_s, odd), u"t"_s) << odd.toString().toStdString();

    const RgbaColor well{0.1, 0.2, 0.3, 0.5};
    // A valid code comes out opaque whatever the well's alpha; an invalid code gives back the well
    // colour.
    EXPECT_EQ(BoardColor::messageBackground(u"FFFFCC", well), (RgbaColor{1.0, 1.0, 0.8, 1.0}));
    EXPECT_EQ(BoardColor::messageBackground(u"FFFFC", well), well);
    EXPECT_EQ(BoardColor::messageBackground(u"zzzzzz", well), well);
}

TEST(ViewGeometry, CentredRevealAndPageSizing)
{
    // 200 points visible with rows of 20: ten rows, so k = r + 4.
    EXPECT_EQ(ViewGeometry::centredRevealRow(10, 200, 20, 100), 14);
    // 98 + 4 = 102 is clamped to the last row, 99.
    EXPECT_EQ(ViewGeometry::centredRevealRow(98, 200, 20, 100), 99);
    EXPECT_EQ(ViewGeometry::centredRevealRow(3, 50, 20, 100), 3); // (2.5 - 2) * 0.5 truncates to 0
    // With half a row visible, (0.5 - 2) * 0.5 is -0.75, which comes to no offset, so row 0 stays.
    EXPECT_EQ(ViewGeometry::centredRevealRow(0, 10, 20, 100), 0);
    // A row height of 0 leaves the row as given.
    EXPECT_EQ(ViewGeometry::centredRevealRow(5, 200, 0, 100), 5);

    // Text 1000 high in a 220 view: (980 / 200) gives 5 pages, so 5 * 200 + 20 - 10.
    EXPECT_EQ(ViewGeometry::completePageHeight(1000, 220, 1), 1010.0);
    // A whole quotient is not increased: 800 / 200 is 4 pages.
    EXPECT_EQ(ViewGeometry::completePageHeight(820, 220, 1), 810.0);
    EXPECT_EQ(ViewGeometry::completePageHeight(820, 220, 2), 1630.0);
    // A 20-high view leaves pages of 0 (20 - 20), so no height is returned.
    EXPECT_FALSE(ViewGeometry::completePageHeight(820, 20, 1));
}
