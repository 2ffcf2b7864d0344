#pragma once

// What the service's answer to a login says. The service answers a refused ID or password
// with its login form again, or its refusal text (status 200, so curl reports success), and a
// login that went through sets the session cookie. Anything else is no refusal: an HTTP error
// is the service's trouble, and an answer without the cookie started no session; neither
// says the ID or password is wrong.

#include <QByteArray>
#include <QString>

namespace tavrel {

class LoginAnswer
{
public:
    enum class Result
    {
        LoggedIn,
        // The answer page asks for the password again: the ID or password was refused.
        Refused,
        // No session cookie in the answer's headers.
        NoSession,
        // The service answered with an HTTP error status (httpStatus() says which).
        ServiceError,
    };

    // Judges the answer page and the dumped response headers; `sessionCookie` is the name
    // of the session cookie.
    static Result judge(const QByteArray& page, const QByteArray& headers, const QString& sessionCookie);
    // The same from the login's files (a missing file reads as empty).
    static Result read(const QString& pagePath, const QString& headersPath, const QString& sessionCookie);

    // True when the page holds the login form's password field or the service's refusal text.
    static bool asksForPassword(const QByteArray& page);
    // The status of the last response in a header dump (after a proxy's own answer to
    // CONNECT, say); 0 when the dump holds no status line.
    static int httpStatus(const QByteArray& headers);
    // True when a "Set-Cookie:" header sets `name` to a value that is not empty.
    static bool setsCookie(const QByteArray& headers, const QString& name);
};

} // namespace tavrel
