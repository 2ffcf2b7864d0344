/*
 * Classifies the service's answer to a login from the saved page and the dumped response headers.
 * judge checks in a fixed order. An HTTP status of 400 or more wins over everything, then a
 * password field or the refusal text in the page, then a session cookie with a value that is not
 * empty. read only loads both files first. Missing files read as empty, which gives status 0, no
 * refusal and no cookie, hence NoSession.
 */
#include "LoginAnswer.h"

#include "text/TextEncoding.h"

#include <QFile>
#include <QRegularExpression>

namespace tavrel {

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool LoginAnswer::asksForPassword(const QByteArray& page)
{
    // The field's name is ASCII in every encoding the service uses, so the bytes are read
    // one to one as characters.
    static const QRegularExpression field(
        QStringLiteral(R"re(<input\b[^>]*\bname\s*=\s*["']?attest_pass\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches an input tag whose name attribute is attest_pass, quoted or not and in any letter
    // case, e.g. <INPUT type=password NAME='attest_pass'>.
    if (field.match(QString::fromLatin1(page)).hasMatch())
        return true;
    // The refusal text, in the service's Shift_JIS.
    static const QByteArray refusal =
        encoding::encodeCp932Lossy(QStringLiteral("IDまたはパスワードが正しくありません"));
    // The text is encoded once and then compared with the page as raw bytes.
    return page.contains(refusal);
}

int LoginAnswer::httpStatus(const QByteArray& headers)
{
    // The last valid status line wins. Example: a proxy's "HTTP/1.1 200 Connection established"
    // followed by "HTTP/2 502" gives 502. A code outside 100–599, or one that does not parse, is
    // skipped.
    int status = 0;
    for (const QByteArray& line : headers.split('\n')) {
        // "HTTP/1.1 500 Internal Server Error", "HTTP/2 200".
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() < 2 || !parts.at(0).toUpper().startsWith("HTTP/"))
            continue;
        bool ok = false;
        const int value = parts.at(1).toInt(&ok);
        if (ok && value >= 100 && value <= 599)
            status = value;
    }
    return status;
}

bool LoginAnswer::setsCookie(const QByteArray& headers, const QString& name)
{
    if (name.isEmpty())
        return false;
    static constexpr QByteArrayView header = "set-cookie:";
    // Example for the name "sid": "Set-Cookie: sid=abc; Path=/" yields "abc" and returns true.
    // "sid=; Path=/" and sid="" do not count, and "sessid=x" never matches, because the cookie
    // must start with "sid=".
    const QByteArray wanted = name.toLatin1() + '=';
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith(header))
            continue;
        const QByteArray cookie = trimmed.mid(header.size()).trimmed();
        if (!cookie.startsWith(wanted))
            continue;
        const QByteArray value = cookie.mid(wanted.size()).split(';').constFirst().trimmed();
        if (!value.isEmpty() && value != "\"\"")
            return true;
    }
    return false;
}

LoginAnswer::Result LoginAnswer::judge(const QByteArray& page, const QByteArray& headers,
                                       const QString& sessionCookie)
{
    // The error status is checked first, so an error page that also holds the login form is not
    // taken for a refusal.
    if (httpStatus(headers) >= 400)
        return Result::ServiceError;
    if (asksForPassword(page))
        return Result::Refused;
    return setsCookie(headers, sessionCookie) ? Result::LoggedIn : Result::NoSession;
}

LoginAnswer::Result LoginAnswer::read(const QString& pagePath, const QString& headersPath,
                                      const QString& sessionCookie)
{
    return judge(readAll(pagePath), readAll(headersPath), sessionCookie);
}

} // namespace tavrel
