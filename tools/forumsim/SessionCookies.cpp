/*
 * Writes the session's Set-Cookie headers. set adds the session and member cookies for the whole
 * service domain, plus a host-only cookie naming the requested host. clear expires the two domain
 * cookies.
 */
#include "SessionCookies.h"

namespace tavrel::forumsim {

namespace {

void addCookie(Exchange& exchange, const QString& cookie)
{
    exchange.response().headers.emplace("Set-Cookie", cookie.toStdString());
}

} // namespace

void SessionCookies::set(Exchange& exchange, const ServiceConfiguration& configuration, const QString& token,
                         const QString& memberId)
{
    const QString domain =
        QStringLiteral("; Domain=") + configuration.serviceDomain() + QStringLiteral("; Path=/");
    addCookie(exchange, sessionCookieName(configuration) + u'=' + token + domain);
    addCookie(exchange, memberCookieName() + u'=' + memberId + domain);
    addCookie(exchange, QStringLiteral("NFLASTHOST=") + exchange.host() + QStringLiteral("; Path=/"));
}

void SessionCookies::clear(Exchange& exchange, const ServiceConfiguration& configuration)
{
    // Clearing repeats the same Domain and Path, so the empty, already-expired values replace the
    // cookies set above. The host-only cookie is left as it is.
    const QString expired = QStringLiteral("=; Domain=") + configuration.serviceDomain() +
                            QStringLiteral("; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT");
    addCookie(exchange, sessionCookieName(configuration) + expired);
    addCookie(exchange, memberCookieName() + expired);
}

} // namespace tavrel::forumsim
