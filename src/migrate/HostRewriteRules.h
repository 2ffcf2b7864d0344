#pragma once

// The two rewrites of the host converter and where they apply.
//
// Communication settings file: "JushinURL" and "URLFormat" of each patrol list entry
// ("JunkaiArray") get the board host rule; "ForumTopURL" of each forum top entry
// ("ForumTopDownloadArray") gets the member host rule, which matches the "/" in front of the
// host so that only a host right after a slash is renamed.
// Board log file: "PostURL" of the "Header" and "CommentURL" of each record of the "Body" get
// the board host rule.
//
// Only string values are rewritten; entries that are not dictionaries, missing keys, values
// of other types and every other key are left exactly as they are.

#include "migrate/HostRewrite.h"

namespace tavrel {

class PlistDict;
class ServiceConfiguration;

class HostRewriteRules
{
public:
    HostRewriteRules(HostRewrite boardHost, HostRewrite memberHost);
    // BoardHostELegacy → BoardHostE and "/" + MemberHostLegacy → "/" + MemberHost.
    static HostRewriteRules fromConfiguration(const ServiceConfiguration& configuration);

    const HostRewrite& boardHost() const { return m_boardHost; }
    const HostRewrite& memberHost() const { return m_memberHost; }

    // Each rewrites the root dictionary of a file in place and returns how many values
    // changed.
    int convertAccessFile(PlistDict& root) const;
    int convertWarehouseFile(PlistDict& root) const;

private:
    HostRewrite m_boardHost;
    HostRewrite m_memberHost;
};

} // namespace tavrel
