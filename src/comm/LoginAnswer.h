#pragma once

// What the service's answer to a login says. curl ends with status 0 whether or not the
// service took the ID and password: a refused login is answered with the login form again
// (a page asking for "attest_pass") and sets no session cookie. Only that positive sign counts
// as a refusal; an answer page that is missing or says anything else is taken as a login.

#include <QByteArrayView>
#include <QString>

namespace tavrel {

class LoginAnswer
{
public:
    // True when the page is the login form again.
    static bool isRefusal(QByteArrayView page);
    // The same for the answer saved at `pagePath`; false when there is no such file.
    static bool isRefusalFile(const QString& pagePath);
};

} // namespace tavrel
