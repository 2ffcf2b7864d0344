#pragma once

// The entry fields of the communication settings panel: what the user typed for one board of
// the patrol list, before it becomes a patrol list entry, and an entry shown back in them.

#include "store/PatrolEntry.h"

#include <QString>
#include <QStringList>

namespace tavrel {

struct PatrolEntryFields
{
    QString bbsID;        // board ID field
    bool readAll = true;  // read-all radio on, else the recent radio
    QString lastXMessage; // title of the selected recent count
    QString jushinURL;    // board server base URL field
    QString hogoPassword; // protection password field

    // The items of the recent-count pop-up, first the one the cleared fields select.
    static const QStringList& recentCounts();
    // The fields after a click outside the table's rows: read all, the first recent count,
    // everything else empty.
    static PatrolEntryFields cleared();
    // An entry shown in the fields; a missing "HogoPassword" shows as empty.
    static PatrolEntryFields of(const PatrolEntry& entry);

    // The patrol list entry these fields give: every value as typed, "ReadALL" "YES" or
    // "NO", "URLFormat" built from the base URL and the board ID.
    PatrolEntry toEntry() const;

    friend bool operator==(const PatrolEntryFields&, const PatrolEntryFields&) = default;
};

} // namespace tavrel
