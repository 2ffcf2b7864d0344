#pragma once

// The hosts of the service configuration table, and which URLs point at them. Only such a URL
// is a post or comment target or gets the login credentials (the service ID as "-u", the
// cookie files): a link from a page that points anywhere else stays a plain link.

#include "store/ServiceConfiguration.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class ServiceHosts
{
public:
    explicit ServiceHosts(const ServiceConfiguration& configuration);

    // The service's domain name, where comment links point into.
    const QString& serviceDomain() const { return m_serviceDomain; }

    // True when `url` is an http or https URL whose host is one of the table's hosts, in any
    // letter case but otherwise exactly (no trailing dot, no user info), on the default port
    // of its scheme. The host must also be written so that every URL reader finds the same
    // one: only letters, digits, "-" and "." up to an optional ":" and port, then "/", "?",
    // "#" or the end.
    bool isServiceUrl(QStringView url) const;

private:
    QString m_serviceDomain;
    // Lower case.
    QStringList m_hosts;
};

} // namespace tavrel
