#pragma once

// Which records of a board an expiry deletion removes. A record goes when it is marked for
// deletion ("Lock" "DEL"), whatever the board says; or, on a board whose "Delete" is "YES",
// when it is read, not locked, and its "Date" lies more than "DeleteDay" days (by the text's
// floating-point value, 0 when it has none) before the present moment, counted in whole
// seconds. A record whose date cannot be read is never old.

#include "store/BoardLogHeader.h"
#include "store/MessageRecord.h"

#include <QDateTime>

namespace tavrel {

class ExpiryRule
{
public:
    ExpiryRule(const BoardLogHeader& header, const QDateTime& now);

    bool removes(const MessageRecord& record) const;

    bool isEnabled() const { return m_enabled; }
    double maximumAgeSeconds() const { return m_maximumAgeSeconds; }

private:
    bool m_enabled;
    double m_maximumAgeSeconds;
    QDateTime m_now;
};

} // namespace tavrel
