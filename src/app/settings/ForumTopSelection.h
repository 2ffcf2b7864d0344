#pragma once

// The forum top table's own edits: a forum top page added by hand (`addNewForumTop:`) and the
// ticked rows stored as the file's forum top download list (`setDownloadForumTop:`).

#include "store/ForumTopEntry.h"

#include <QList>
#include <QString>

namespace tavrel {

class AlertPanel;

class ForumTopSelection
{
public:
    // Appends an unticked row from the three fields, unless a row has the same "ForumID" in
    // any letter case: then the alert "TsushinSetteiForumTopIDErrorTitle" and false. Nothing
    // is written; the row is stored once it is ticked and the ticks are stored.
    static bool addNewForumTop(QList<ForumTopEntry>& rows, const QString& forumID, const QString& forumName,
                               const QString& forumTopURL, AlertPanel& alerts);
    // The ticked rows from the last to the first, as the file stores them.
    static QList<ForumTopEntry> tickedRowsReversed(const QList<ForumTopEntry>& rows);
};

} // namespace tavrel
