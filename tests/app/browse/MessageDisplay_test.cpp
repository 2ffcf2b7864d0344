/*
 * Checks how a stored message record becomes the HTML and display settings the browser emits. The
 * fixture test builds a BoardBrowser, spies on its signals and shows a board. It then changes
 * preferences and shows the board again to see colour, font and zoom applied. The other two tests
 * call MessageDisplayBuilder directly, with no board header.
 */
#include "app/BrowserTestSupport.h"
#include "app/browse/MessageDisplay.h"
#include "support/QtPrinters.h"

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class Display : public BrowserFixture
{
protected:
    // Board "a" with one message whose body has an action block, an image and a NUL, shown
    // with the board colours of its header.
    void makeBoard()
    {
        BoardLogHeader header = makeHeader(u"a"_s, u"F"_s, {});
        // Board colours are six hex digits. Later in this file the text colour ends up in a font
        // tag and the background in a signal.
        header.setValue(BoardLogHeader::BodyTagTextColor, u"112233"_s);
        header.setValue(BoardLogHeader::BodyTagBGColor, u"FFFFCC"_s);
        BoardLogFile file;
        file.header() = header;
        MessageRecord record = makeRecord({u"1"_s});
        record.setContents(u"<div>ACTION mute</div><!-- CON B -->a\u0000<img src=\"x.gif\">b"_s);
        file.body().append(record);
        MessageRecord bare = makeRecord({u"2"_s});
        // Record 2 has no Contents key at all.
        bare.remove(MessageRecord::Contents);
        file.body().append(bare);
        ASSERT_TRUE(file.write(warehouse + u"/a"));
    }

    QString shownHtml(const QSignalSpy& shown) const
    {
        // The MessageDisplay from the latest messageShown emission, or an empty string when none
        // came.
        return shown.isEmpty() ? QString() : shown.last().at(0).value<MessageDisplay>().html;
    }
};

} // namespace

TEST_F(Display, SettingsShapeTheShownHtml)
{
    makeBoard();
    builder = std::make_unique<BoardTreeBuilder>(alerts, trash, log);
    // Built here so the action label is ACTION and the spies are connected before makeTableNow
    // emits.
    browser = std::make_unique<BoardBrowser>(tree, list, *builder, preferences, log, alerts, u"ACTION"_s);
    QSignalSpy shown(browser.get(), &BoardBrowser::messageShown);
    QSignalSpy background(browser.get(), &BoardBrowser::messageBackgroundChanged);
    QSignalSpy memo(browser.get(), &BoardBrowser::memoMessageChanged);
    browser->makeTableNow(warehouse);
    // The NUL, which no XML file can hold, was stored as U+FFFD.
    const QString imageLink = u"a\uFFFD <a href=\"x.gif\"><img src=\"x.gif\"></a> b"_s;
    // With default preferences the label stays, and the image is wrapped in a link with a space on
    // each side.
    EXPECT_EQ(shownHtml(shown), u"<div>ACTION mute</div><!-- CON B -->"_s + imageLink);
    EXPECT_TRUE(background.isEmpty());
    EXPECT_EQ(memo.last().at(0).toInt(), 0);
    const MessageDisplay plain = shown.last().at(0).value<MessageDisplay>();
    EXPECT_EQ(plain.styleSheet, QString());
    EXPECT_FALSE(plain.fontFamily);
    EXPECT_EQ(plain.zoom, 1.0);

    // Turning this on cuts the label's block down to its first letter.
    preferences.set(Pref::KonoUserHenoActionJokyo, true);
    preferences.set(Pref::IsUseBoardOriginalColorSet, true);
    preferences.set(Pref::HyoujiMessageUseFont, u"Noto \"Serif\""_s);
    preferences.set(Pref::TextBrowserBairitsu, 2);
    browser->clickForumKaigishitsuTable();
    EXPECT_EQ(shownHtml(shown),
              u"<font color=\"#112233\"><div>A</div><!-- CON B -->"_s + imageLink + u"</font>");
    ASSERT_FALSE(background.isEmpty());
    // Each hex pair is divided by 255: CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(background.last().at(0).value<RgbaColor>(), (RgbaColor{1.0, 1.0, 0.8, 1.0}));
    const MessageDisplay styled = shown.last().at(0).value<MessageDisplay>();
    // Quotes inside the family name are backslash-escaped in the CSS string.
    EXPECT_EQ(styled.styleSheet, u"* { font-family: \"Noto \\\"Serif\\\"\"; }"_s);
    EXPECT_EQ(styled.fontFamily, u"Noto \"Serif\""_s);
    EXPECT_EQ(styled.zoom, 2.0);

    // The colour well: all three views, stored, and the message shown again.
    QSignalSpy views(browser.get(), &BoardBrowser::viewBackgroundChanged);
    const qsizetype shownBeforeWell = shown.size();
    // Sends the colour to all views, stores it, and emits messageShown exactly once more.
    browser->setTVLBGColor({0.5, 0.25, 1, 1});
    EXPECT_EQ(views.last().at(0).value<RgbaColor>(), (RgbaColor{0.5, 0.25, 1, 1}));
    EXPECT_EQ(preferences.get(Pref::TextBackGroundColor), (RgbaColor{0.5, 0.25, 1, 1}));
    EXPECT_EQ(shown.size(), shownBeforeWell + 1);

    // A record without contents only clears the view, but still becomes the shown message.
    QSignalSpy cleared(browser.get(), &BoardBrowser::messageCleared);
    const qsizetype shownBefore = shown.size();
    // Row 1 is record 2, the one without contents; selecting it emits messageCleared, not
    // messageShown.
    clickMessages({1});
    EXPECT_EQ(shown.size(), shownBefore);
    EXPECT_EQ(cleared.size(), 1);
    EXPECT_EQ(browser->backPosition().currentMessageNumber(), u"2"_s);
}

TEST(MessageDisplayBuilder, BuildsFromTheRecordAlone)
{
    MessageRecord record = makeRecord({u"1"_s});
    record.setContents(u"<p>x</p>"_s);
    // nullptr is passed as the board header; with none, the contents pass through unchanged.
    const std::optional<MessageDisplay> display = MessageDisplayBuilder::build(record, nullptr, {});
    ASSERT_TRUE(display);
    EXPECT_EQ(display->html, u"<p>x</p>"_s);
    MessageDisplayOptions options;
    options.useBoardOriginalColor = true; // no board header: nothing to colour with
    options.fontFamily = QString();       // empty: the markup's fonts
    EXPECT_EQ(MessageDisplayBuilder::build(record, nullptr, options)->html, u"<p>x</p>"_s);
    EXPECT_FALSE(MessageDisplayBuilder::build(record, nullptr, options)->fontFamily);
    record.remove(MessageRecord::Contents);
    // No Contents gives an empty optional, whereas the browser clears its view instead.
    EXPECT_FALSE(MessageDisplayBuilder::build(record, nullptr, {}));
}

TEST(MessageDisplayBuilder, TheActionBlockNeverShowsWhateverThePreference)
{
    // A block as the service's page gives it, cut by the log cutter.
    const QString contents =
        u"<b><!-- NO B -->5<!-- NO E --></b><!-- PNO=0 -->\n<b><!-- TI B -->t<!-- TI E --></b>\n"
        "<!-- NN B -->n<!-- NN E -->\n<!-- DAT B -->d<!-- DAT E -->\n"
        "<div style=\"position:absolute;visibility:hidden;\">ACTION<br>\n<a "
        "href=\"http://m/send\">send</a></div>\n"
        "<!-- CON B -->\nbody"_s;
    const QString shown =
        u"<b><!-- NO B -->5<!-- NO E --></b>\n<!-- PNO=0 --><b><!-- TI B -->t<!-- TI E --></b>\n"
        "<br><!-- NN B -->n\n<!-- NN E --><!-- DAT B -->d\n\n<!-- DAT E --><br>"
        "<!-- CON B -->\nbody"_s;
    MessageDisplayOptions options;
    options.actionToThisUser = u"ACTION"_s;
    // Both settings give the same output: the label sits inside the hidden div, which goes with
    // its contents either way.
    for (const bool removed : {false, true}) {
        options.konoUserHenoActionJokyo = removed;
        EXPECT_EQ(MessageDisplayBuilder::html(contents, nullptr, options), shown) << removed;
    }
}
