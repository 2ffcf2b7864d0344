/*
 * Walks the fixed key paths of the two file kinds and applies one HostRewrite to each string value
 * found there. It sums the values that changed, so the caller can leave an unchanged file
 * unwritten. rewriteValue reads, rewrites and stores one value; rewriteEntries and
 * convertWarehouseFile only find the dictionaries it works on.
 */
#include "HostRewriteRules.h"

#include "store/PlistValue.h"
#include "store/ServiceConfiguration.h"

#include <initializer_list>

namespace tavrel {

namespace {

// Applies `rule` to the string under `key` of `dict`; the value is stored back only when it
// changed, so a dictionary shared with other values is copied only then.
int rewriteValue(PlistValue& dict, QStringView key, const HostRewrite& rule)
{
    // The lookup goes through the read-only view first; the mutable dict() is taken only after the
    // rewrite succeeds.
    const PlistValue* value = dict.toDict().find(key);
    if (!value || !value->isString())
        return 0;
    QString text = value->toString();
    if (!rule.apply(text))
        return 0;
    *dict.dict().find(key) = PlistValue(std::move(text));
    return 1;
}

// Applies `rule` to `keys` of every dictionary entry of the array under `arrayKey`.
int rewriteEntries(PlistDict& root, QStringView arrayKey, std::initializer_list<QStringView> keys,
                   const HostRewrite& rule)
{
    PlistValue* array = root.find(arrayKey);
    // Missing keys, non-array values and empty arrays return before the mutable array() is taken.
    if (!array || !array->isArray() || array->toArray().isEmpty())
        return 0;
    int changed = 0;
    PlistArray& entries = array->array();
    for (PlistValue& entry : entries) {
        if (!entry.isDict())
            continue;
        for (QStringView key : keys)
            changed += rewriteValue(entry, key, rule);
    }
    return changed;
}

} // namespace

HostRewriteRules::HostRewriteRules(HostRewrite boardHost, HostRewrite memberHost)
    : m_boardHost(std::move(boardHost))
    , m_memberHost(std::move(memberHost))
{}

HostRewriteRules HostRewriteRules::fromConfiguration(const ServiceConfiguration& configuration)
{
    // The member rule gets a leading slash on both sides. For example, member hosts "m1" and "m2"
    // give "/m1" → "/m2", which leaves "xm1" alone.
    return HostRewriteRules({configuration.boardHostELegacy(), configuration.boardHostE()},
                            {u'/' + configuration.memberHostLegacy(), u'/' + configuration.memberHost()});
}

int HostRewriteRules::convertAccessFile(PlistDict& root) const
{
    // Example: one patrol entry with both keys changed plus one forum entry changed gives 3.
    return rewriteEntries(root, u"JunkaiArray", {u"JushinURL", u"URLFormat"}, m_boardHost) +
           rewriteEntries(root, u"ForumTopDownloadArray", {u"ForumTopURL"}, m_memberHost);
}

int HostRewriteRules::convertWarehouseFile(PlistDict& root) const
{
    int changed = 0;
    if (PlistValue* header = root.find(u"Header"); header && header->isDict())
        changed += rewriteValue(*header, u"PostURL", m_boardHost);
    if (PlistValue* body = root.find(u"Body"); body && body->isArray()) {
        // Records that are not dictionaries are skipped; each dictionary record can add at most 1.
        for (PlistValue& record : body->array()) {
            if (record.isDict())
                changed += rewriteValue(record, u"CommentURL", m_boardHost);
        }
    }
    return changed;
}

} // namespace tavrel
