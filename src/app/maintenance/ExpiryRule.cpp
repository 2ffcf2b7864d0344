#include "app/maintenance/ExpiryRule.h"

#include "store/PreferenceValue.h"

namespace tavrel {

ExpiryRule::ExpiryRule(const BoardLogHeader& header, const QDateTime& now)
    : m_enabled(header.deleteFlag() == u"YES")
    , m_maximumAgeSeconds(preference::leadingNumber(header.deleteDay()) * 24 * 60 * 60)
    , m_now(now)
{}

bool ExpiryRule::removes(const MessageRecord& record) const
{
    const QString& lock = record.lock();
    if (lock == u"DEL")
        return true;
    if (!m_enabled || lock == u"YES" || record.isUnread())
        return false;
    const std::optional<QDateTime> date = record.dateValue();
    if (!date)
        return false;
    // Whole seconds: a message exactly as old as the limit stays, one second older goes.
    return double(date->secsTo(m_now)) > m_maximumAgeSeconds;
}

} // namespace tavrel
