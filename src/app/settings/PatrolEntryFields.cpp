/*
 * Converts between the patrol entry form's fields and PatrolEntry, and supplies the recent-count
 * choices and the cleared form state.
 */
#include "app/settings/PatrolEntryFields.h"

namespace tavrel {

const QStringList& PatrolEntryFields::recentCounts()
{
    // Built once on first use; cleared() takes the first item, so "20" is the default count.
    static const QStringList counts{QStringLiteral("20"),  QStringLiteral("50"),  QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000")};
    return counts;
}

PatrolEntryFields PatrolEntryFields::cleared()
{
    PatrolEntryFields fields;
    fields.lastXMessage = recentCounts().first();
    return fields;
}

PatrolEntryFields PatrolEntryFields::of(const PatrolEntry& entry)
{
    return {entry.bbsID, entry.isReadAll(), entry.lastXMessage, entry.jushinURL, entry.hogoPasswordOrEmpty()};
}

PatrolEntry PatrolEntryFields::toEntry() const
{
    PatrolEntry entry;
    entry.bbsID = bbsID;
    // A fresh entry is filled each call, so urlFormat is always rebuilt from the current base URL
    // and board ID.
    entry.readALL = readAll ? QStringLiteral("YES") : QStringLiteral("NO");
    entry.lastXMessage = lastXMessage;
    entry.urlFormat = PatrolEntry::makeUrlFormat(jushinURL, bbsID);
    entry.jushinURL = jushinURL;
    entry.hogoPassword = hogoPassword;
    return entry;
}

} // namespace tavrel
