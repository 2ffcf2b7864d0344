#pragma once

// What the service's answer to a login says. The service answers a refused ID or password
// with its login form again (status 200, so curl reports success), and a login that went
// through sets the session cookie; a login without that cookie has not logged in either.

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
    };

    // Judges the answer page and the dumped response headers; `sessionCookie` is the name
    // of the session cookie.
    static Result judge(const QByteArray& page, const QByteArray& headers, const QString& sessionCookie);
    // The same from the login's files (a missing file reads as empty).
    static Result read(const QString& pagePath, const QString& headersPath, const QString& sessionCookie);

    // True when the page holds the login form's password field.
    static bool asksForPassword(const QByteArray& page);
    // True when a "Set-Cookie:" header sets `name` to a value that is not empty.
    static bool setsCookie(const QByteArray& headers, const QString& name);
};

} // namespace tavrel
