/*
 * Tests two checks that BoardPageAnswer makes on raw page bytes. The first is whether a fetched
 * page is a board's password form. The second is which message numbers the page holds between its
 * NO B and NO E markers, whatever its Japanese encoding.
 */
#include "comm/BoardPageAnswer.h"
#include "support/QtPrinters.h"
#include "text/TextEncoding.h"

#include <gtest/gtest.h>

using namespace tavrel;

TEST(BoardPageAnswer, OnlyThePasswordFormOfAProtectedBoardAsksForItsPassword)
{
    // Only an input whose name is exactly b_passwd counts as the password form, with any letter
    // case or quoting. The word in the text or a longer field name does not count, and neither
    // does an empty page.
    const struct
    {
        const char* what;
        QByteArray page;
        bool asks;
    } cases[] = {
        {"the password form after a wrong password",
         encoding::encodeCp932Lossy(
             u"<p><font color=\"red\">パスワードが違います。</font></p>\n"
             u"<form method=\"post\"><input type=\"hidden\" name=\"ktype\" value=\"○\">\n"
             u"パスワード：<input type=\"password\" name=\"b_passwd\">\n</form>"),
         true},
        {"other quotes and letter case", "<INPUT TYPE=password NAME='B_PASSWD'>", true},
        {"a board page", "<!-- BEGIN --><!-- NO B -->12<!-- NO E --><!-- END -->", false},
        {"the word in the text only", "<p>b_passwd</p>", false},
        {"a field that only begins alike", "<input name=\"b_passwd2\">", false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardPageAnswer::asksForBoardPassword(c.page), c.asks);
    }
}

TEST(BoardPageAnswer, MessageNumbersInPageOrderWhateverTheEncoding)
{
    // The markers are matched in lower case too, and spaces around a number are ignored. An empty
    // marker pair gives no number, and 99999999999 is too large for int, so it comes out as
    // 2147483647.
    const QString page =
        QString::fromUtf16(u"<html><!-- BEGIN --><!-- NO B -->42<!-- NO E --><!-- TI B -->題名<!-- TI E -->\n"
                           u"<!-- END --><!-- BEGIN --><!-- no b --> 41 <!-- no e --><!-- END -->\n"
                           u"<!-- NO B --><!-- NO E --><!-- NO B -->99999999999<!-- NO E --></html>");
    const QList<int> expected = {42, 41, 2147483647};
    EXPECT_EQ(BoardPageAnswer::messageNumbers(encoding::encodeCp932Lossy(page)), expected);
    // If the ISO-2022-JP encoding fails, an empty array is compared and the check fails.
    EXPECT_EQ(BoardPageAnswer::messageNumbers(encoding::encodeIso2022Jp(page).value_or(QByteArray())),
              expected);
    EXPECT_EQ(BoardPageAnswer::messageNumbers("<html>no numbers</html>"), QList<int>());
    // A start marker without its end marker yields nothing.
    EXPECT_EQ(BoardPageAnswer::messageNumbers("<!-- NO B -->7"), QList<int>()) << "no end marker";
}
