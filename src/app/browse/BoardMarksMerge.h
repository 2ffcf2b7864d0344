#pragma once

// Puts what the reader did to a board in memory onto a newer copy of the same board read from
// its file (written meanwhile by another program): the marks of every message both hold, and
// the per-board settings. What the file gained (new messages, a new last number) stays;
// messages it no longer holds stay gone.

#include "store/BoardLogFile.h"

#include <QList>

namespace tavrel {

class BoardMarksMerge
{
public:
    // For each record of `file` with the "Number" and "Date" of a record in `shown`, takes that
    // record's "DontRead", "Lock", "Memo" and "Label"; takes "Delete", "DeleteDay",
    // "ForumName" and "BoardName" from `shownHeader`; then counts "MidokuSu" anew.
    static void apply(BoardLogFile& file, const BoardLogHeader& shownHeader,
                      const QList<MessageRecord>& shown);
};

} // namespace tavrel
