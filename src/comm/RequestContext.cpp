/*
 * Gathers a RequestContext from the data folder's cookie paths, the account's service ID and
 * password, and the configuration's texts and hosts, reading them anew on each call.
 */
#include "RequestContext.h"

#include "comm/ServiceAccount.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"

namespace tavrel {

RequestContext RequestContext::of(const DataFolder& dataFolder, const ServiceAccount& account,
                                  const ServiceConfiguration& configuration)
{
    return {dataFolder.loginCookiesPath(), dataFolder.nextCookiesPath(), account.niftyID(),
            account.niftyPassword(),       configuration.maru(),         configuration.hatsugenSuru(),
            configuration.memberHost(),    ServiceHosts(configuration)};
}

} // namespace tavrel
