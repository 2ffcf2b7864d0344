/*
 * Checks ShownText::fromHtml against a table of HTML inputs and the plain text the view shows for
 * them, covering white space, block elements, character references and hidden elements.
 */
#include "app/browse/ShownText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

// The rules of the view's HTML reader that decide what a stored message shows. Every case was
// read off the view itself; ShownText_guitest compares against the view over many more.
TEST(ShownText, FollowsTheViewsReader)
{
    // The name is printed when a case fails, so a broken rule can be found in the table.
    struct Case
    {
        const char* name;
        QString html;
        QString shown;
    };
    const QList<Case> cases = {
        {"white space collapses", u"a \n\t b"_s, u"a b"_s},
        {"a line break keeps the space before it, drops the one after", u"a <br> b"_s, u"a \nb"_s},
        {"white space after a comment is eaten", u"<!-- CON B -->\n x"_s, u"x"_s},
        {"paragraphs", u"<p>a</p><p>b</p>"_s, u"a\nb"_s},
        {"a division without elements joins what follows", u"a<div>b</div>c"_s, u"a\nbc"_s},
        {"a division with elements ends its paragraph", u"a<div><b>b</b></div>c"_s, u"a\nb\nc"_s},
        {"a rule is an empty paragraph", u"a<hr>b"_s, u"a\n\nb"_s},
        {"images are one object character", u"x<img src=\"y\">z"_s, u"x\uFFFCz"_s},
        {"no-break spaces show as spaces", u"&nbsp;a&amp;b&lt;"_s, u" a&b<"_s},
        {"the ideographic space counts as white space", u"猫　　犬"_s, u"猫 犬"_s},
        {"unknown references stay", u"&bogus; &amp"_s, u"&bogus; &"_s},
        {"Windows-1252 numbers", u"&#150;&#x41;"_s, u"\u2013A"_s},
        {"head and script show nothing", u"<head><title>t</title></head><script>s</script>x"_s, u"x"_s},
        {"pre keeps white space", u"<pre>a  b\nc</pre>"_s, u"a  b\nc"_s},
        {"lists lose their markers", u"<ul><li>a</li><li>b</li></ul>"_s, u"a\nb"_s},
    };
    // The loop does not stop at the first failure, so every broken rule is reported in one run.
    for (const Case& c : cases)
        EXPECT_EQ(ShownText::fromHtml(c.html), c.shown) << c.name;
}
