#include "ServiceHosts.h"

#include "store/SafeName.h"

#include <QUrl>

namespace tavrel {

namespace {

bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

} // namespace

ServiceHosts::ServiceHosts(const ServiceConfiguration& configuration)
    : m_serviceDomain(configuration.serviceDomain())
{
    for (const QString& key : ServiceConfiguration::hostKeys()) {
        // The domain the hosts live in, not a host of its own.
        if (key == u"ServiceDomain")
            continue;
        const QString host = configuration.value(key).toLower();
        if (!host.isEmpty() && !m_hosts.contains(host))
            m_hosts.append(host);
    }
}

bool ServiceHosts::isServiceUrl(QStringView url) const
{
    if (!isAcceptableUrl(url))
        return false;
    const qsizetype schemeEnd = url.indexOf(u"://");
    const bool https = url.first(schemeEnd).compare(u"https", Qt::CaseInsensitive) == 0;
    const int defaultPort = https ? 443 : 80;

    // The authority as written: up to the first "/", "?", "#" or the end.
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = authorityStart;
    while (authorityEnd < url.size() && url[authorityEnd] != u'/' && url[authorityEnd] != u'?' &&
           url[authorityEnd] != u'#')
        ++authorityEnd;
    const QStringView authority = url.sliced(authorityStart, authorityEnd - authorityStart);
    const qsizetype colon = authority.indexOf(u':');
    const QString host = (colon < 0 ? authority : authority.first(colon)).toString();
    if (!ServiceConfiguration::isPlainHostName(host) || !m_hosts.contains(host.toLower()))
        return false;
    if (colon >= 0) {
        const QStringView port = authority.sliced(colon + 1);
        if (!isDigits(port) || port.size() > 5 || port.toInt() != defaultPort)
            return false;
    }

    // Read as a whole, the URL must agree: the same host, no user info, the default port.
    const QUrl parsed(url.toString());
    return parsed.isValid() && parsed.userInfo().isEmpty() &&
           parsed.host(QUrl::FullyEncoded).compare(host, Qt::CaseInsensitive) == 0 &&
           parsed.port(defaultPort) == defaultPort;
}

} // namespace tavrel
