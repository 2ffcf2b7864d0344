/*
 * Chooses the proxies for one run, and reads or writes the four all-access proxy texts in the
 * preferences.
 */
#include "ProxyScope.h"

#include "Preferences.h"

namespace tavrel {

ProxySettings proxiesForRun(const CommunicationSettings& settings, bool isUseProxyAllAccess,
                            const ProxySettings& allAccess)
{
    // The settings file wins: with its IsUseProxy on, the all-access proxies are ignored even when
    // enabled; with both off, the result is an empty ProxySettings.
    if (settings.isUseProxy)
        return settings.proxies;
    if (isUseProxyAllAccess)
        return allAccess;
    return {};
}

ProxySettings proxiesForRun(const CommunicationSettings& settings, const Preferences& preferences)
{
    return proxiesForRun(settings, preferences.get(Pref::IsUseProxyAllAccess), allAccessProxy(preferences));
}

ProxySettings allAccessProxy(const Preferences& preferences)
{
    return {preferences.get(Pref::HttpProxyAllAccess), preferences.get(Pref::HttpProxyPortAllAccess),
            preferences.get(Pref::HttpsProxyAllAccess), preferences.get(Pref::HttpsProxyPortAllAccess)};
}

void setAllAccessProxy(Preferences& preferences, const ProxySettings& proxy)
{
    // Each text goes through set(), so an unchanged one is skipped and changes made together share
    // one scheduled write.
    preferences.set(Pref::HttpProxyAllAccess, proxy.httpProxy);
    preferences.set(Pref::HttpProxyPortAllAccess, proxy.httpProxyPort);
    preferences.set(Pref::HttpsProxyAllAccess, proxy.httpsProxy);
    preferences.set(Pref::HttpsProxyPortAllAccess, proxy.httpsProxyPort);
}

} // namespace tavrel
