/*
 * Pins down how a login's answer is judged from its saved page and header dump. judge gives
 * ServiceError when the last response's status is an error, whatever the page holds. Otherwise it
 * gives Refused when the page holds the login form or the refusal text, even if a session cookie
 * came. Otherwise it gives LoggedIn only when the named cookie is set with a value, and NoSession
 * for anything else. httpStatus reads the dump's last status line, and read loads both files,
 * taking a missing one as empty.
 */
#include "comm/LoginAnswer.h"
#include "support/QtPrinters.h"
#include "text/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrel;
using Result = LoginAnswer::Result;

namespace {

// The service's answer to a refused ID or password: its login form again, in Shift_JIS.
QByteArray refusedPage()
{
    // The password field uses upper-case names and single quotes, so the form is expected to be
    // recognised in that spelling as well.
    return encoding::encodeCp932Lossy(
        u"<html><head><title>@nifty：ログイン</title></head><body>\n"
        u"<p><font color=\"red\">@nifty IDまたはパスワードが正しくありません。</font></p>\n"
        u"<form method=\"post\" action=\"/forum/login\">\n"
        u"ID：<input type=\"text\" name=\"attest_id\"><br>\n"
        u"パスワード：<INPUT TYPE='password' NAME='attest_pass'><br>\n"
        u"<input type=\"submit\" value=\"ログイン\">\n</form></body></html>\n");
}

// This page has neither the form nor the refusal text, so with it the result rests on the headers
// alone.
QByteArray welcomePage()
{
    return encoding::encodeCp932Lossy(u"<html><body><p>ログインしました。</p></body></html>\n");
}

// The dump sets two cookies, and only NFSESSION is the name passed to judge, so NFMEMBER alone
// later gives NoSession.
const QByteArray kSession = "HTTP/1.1 200 OK\r\n"
                            "Set-Cookie: NFSESSION=4f2a9c; Domain=example.com; Path=/\r\n"
                            "Set-Cookie: NFMEMBER=TAV00001; Domain=example.com; Path=/\r\n\r\n";

} // namespace

TEST(LoginAnswer, OnlyTheLoginFormOrTheRefusalTextIsARefusalAndOnlyTheSessionCookieALogin)
{
    // The session cookie's name is passed in rather than fixed inside judge; an empty name at the
    // end gives NoSession even with kSession.
    const QString name = QStringLiteral("NFSESSION");
    const struct
    {
        const char* what;
        QByteArray page;
        QByteArray headers;
        Result expected;
    } cases[] = {
        {"welcome page with the session", welcomePage(), kSession, Result::LoggedIn},
        {"header name in lower case", welcomePage(), "HTTP/1.1 200 OK\nset-cookie:NFSESSION=x\n",
         Result::LoggedIn},
        {"the login form again, no cookie", refusedPage(), "HTTP/1.1 200 OK\r\n\r\n", Result::Refused},
        {"the login form again even with a cookie", refusedPage(), kSession, Result::Refused},
        // The service's trouble is no refusal, whatever the page holds.
        {"an error page without cookies", "<html><h1>500 Internal Server Error</h1></html>",
         "HTTP/1.1 500 Internal Server Error\r\n\r\n", Result::ServiceError},
        {"an error status with the login form", refusedPage(), "HTTP/1.1 503 Service Unavailable\r\n\r\n",
         Result::ServiceError},
        {"a proxy's answer, then the service's error", welcomePage(),
         "HTTP/1.1 200 Connection established\r\n\r\nHTTP/2 502\r\nSet-Cookie: NFSESSION=1\r\n\r\n",
         Result::ServiceError},
        {"a proxy's answer, then the service's session", welcomePage(),
         "HTTP/1.1 200 Connection established\r\n\r\nHTTP/2 200\r\nSet-Cookie: NFSESSION=1\r\n\r\n",
         Result::LoggedIn},
        {"the refusal text without the form",
         encoding::encodeCp932Lossy(u"<p>@nifty IDまたはパスワードが正しくありません。</p>"),
         "HTTP/1.1 200 OK\r\n\r\n", Result::Refused},
        {"a welcome page without the session cookie", welcomePage(), "HTTP/1.1 200 OK\r\n\r\n",
         Result::NoSession},
        {"only other cookies", welcomePage(), "HTTP/1.1 200 OK\r\nSet-Cookie: NFMEMBER=TAV00001\r\n",
         Result::NoSession},
        {"a name that only begins alike", welcomePage(), "Set-Cookie: NFSESSIONX=1\r\n", Result::NoSession},
        {"the session cookie cleared", welcomePage(),
         "Set-Cookie: NFSESSION=; Domain=example.com; Expires=Thu, 01 Jan 1970 00:00:00 GMT\r\n",
         Result::NoSession},
        {"the cookie named in the body only", "Set-Cookie: NFSESSION=1", "HTTP/1.1 200 OK\r\n\r\n",
         Result::NoSession},
        {"nothing saved at all", QByteArray(), QByteArray(), Result::NoSession},
        {"a page that merely mentions the field", "<p>attest_pass</p>", kSession, Result::LoggedIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases fix an order of checks. A 503 with the login form is ServiceError, and the
        // login form with kSession is Refused. So the status decides first, then the page, then
        // the cookie.
        EXPECT_EQ(LoginAnswer::judge(c.page, c.headers, name), c.expected);
    }
    EXPECT_EQ(LoginAnswer::judge(welcomePage(), kSession, QString()), Result::NoSession)
        << "no cookie name, no session";
}

TEST(LoginAnswer, TheStatusIsThatOfTheLastResponseInTheDump)
{
    // A proxy's or an interim answer can come first in the dump; the later status line wins, so
    // 100 followed by 503 gives 503.
    const struct
    {
        QByteArray headers;
        // 0 means no usable status: a status line not at a line start, a non-numeric code, 999, or
        // an empty dump.
        int status;
    } cases[] = {
        {"HTTP/1.1 500 Internal Server Error\r\n\r\n", 500},
        {"HTTP/1.0 404 Not Found\n", 404},
        {"HTTP/2 200\r\n", 200},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 503 Service Unavailable\r\n\r\n", 503},
        {"http/1.1 401 Unauthorized\r\n", 401},
        {"Set-Cookie: HTTP/1.1 500\r\n", 0},
        {"HTTP/1.1 abc\r\n", 0},
        {"HTTP/1.1 999 Odd\r\n", 0},
        {QByteArray(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers.toStdString());
        EXPECT_EQ(LoginAnswer::httpStatus(c.headers), c.status);
    }
}

TEST(LoginAnswer, ReadsTheLoginsFilesAndTakesMissingOnesAsEmpty)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("nifty_Login.html"));
    const QString headers = dir.filePath(QStringLiteral("nifty_Login_cookies.txt"));
    const QString name = QStringLiteral("NFSESSION");
    // Neither file exists yet, so both read as empty, the same as judge's nothing-saved case.
    EXPECT_EQ(LoginAnswer::read(page, headers, name), Result::NoSession);
    QFile headerFile(headers);
    ASSERT_TRUE(headerFile.open(QIODevice::WriteOnly));
    headerFile.write(kSession);
    headerFile.close();
    EXPECT_EQ(LoginAnswer::read(page, headers, name), Result::LoggedIn);
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(refusedPage());
    pageFile.close();
    // The refused page alone turns the stored session into a refusal, matching judge's case of the
    // form together with kSession.
    EXPECT_EQ(LoginAnswer::read(page, headers, name), Result::Refused);
}
