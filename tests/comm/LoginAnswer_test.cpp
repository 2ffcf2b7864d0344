#include "comm/LoginAnswer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using tavrel::LoginAnswer;

TEST(LoginAnswer, OnlyTheLoginFormAgainIsARefusal)
{
    const struct
    {
        const char* name;
        QByteArray page;
        bool refused;
    } cases[] = {
        {"the form again", R"(<p>@nifty ID</p><form method="post" action="/forum/login">
ID<input type="text" name="attest_id"><input type="password" name="attest_pass"></form>)",
         true},
        {"upper case, unquoted", "<FORM><INPUT TYPE=password NAME=attest_pass></FORM>", true},
        {"single quotes, attributes after", "<input name='attest_pass' size=12>", true},
        {"Shift_JIS text around it",
         "\x82\xb1\x82\xea\x82\xcd<input type=\"password\" name=\"attest_pass\">\x82\xb1", true},
        {"a logged-in page", "<p>\x83\x8d\x83\x4f\x83\x43\x83\x93</p><a href=\"http://member/forum/\">",
         false},
        {"the field named in text only", "<p>attest_pass was sent</p>", false},
        {"another field with that prefix", "<input name=\"attest_password2\">", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginAnswer::isRefusal(c.page), c.refused) << c.name;
}

TEST(LoginAnswer, AMissingAnswerFileIsNoRefusal)
{
    tavrel::test::TempDir dir;
    EXPECT_FALSE(LoginAnswer::isRefusalFile(dir.filePath(QStringLiteral("nifty_Login.html"))));
    const QString page =
        dir.writeFile(QStringLiteral("nifty_Login.html"), "<input type=\"password\" name=\"attest_pass\">");
    EXPECT_TRUE(LoginAnswer::isRefusalFile(page));
}
