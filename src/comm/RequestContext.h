#pragma once

// What the request builders take besides a request's own data: the cookie files, the service
// ID, the service's texts and its hosts. Only a URL on one of those hosts is sent the
// credentials (the service ID as "-u", the cookie files). A run makes one from its
// collaborators for each request.

#include "store/ServiceHosts.h"

#include <QString>

namespace tavrel {

class DataFolder;
class ServiceAccount;
class ServiceConfiguration;

struct RequestContext
{
    QString cookiePath;     // full path of "nifty_Login_cookies.txt"
    QString nextCookiePath; // full path of "next_cookies.txt"
    QString niftyID;
    QString niftyPassword;
    QString maru;         // the "ktype" value of protected boards and posts, before encoding
    QString hatsugenSuru; // the "exec" value of old-style posts
    QString memberHost;   // the MyDesk sending host
    ServiceHosts hosts;

    static RequestContext of(const DataFolder& dataFolder, const ServiceAccount& account,
                             const ServiceConfiguration& configuration);
};

} // namespace tavrel
