#pragma once

// Merging the messages of a MyDesk message page into the MyDesk message log. A message the
// log already holds is not added again: a page whose cut was cut short (by a kill, say) before
// it was marked as done is cut once more. Two messages are the same when their sender, their
// date as the page shows it and their text are the same: the record's "Name" and its
// "Contents", which holds all three (the "Date" is not compared, since a date the page gives
// without some of its numbers is completed from the time of the cut). Each message added
// counts as unread.

#include "store/AppendableBoardLog.h"

#include <QDateTime>
#include <QStringView>

namespace tavrel {

class MyDeskPageMerge
{
public:
    // The number of records added.
    static int merge(AppendableBoardLog& log, QStringView page,
                     const QDateTime& now = QDateTime::currentDateTime());
};

} // namespace tavrel
