#pragma once

// The forum top table's own edits: a forum top page added by hand (`addNewForumTop:`), the
// ticked rows stored as the file's forum top download list (`setDownloadForumTop:`), and the
// user's choices carried over when the forum list changes under the table.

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
    // The table built anew from a changed forum list (`rebuilt`), with what the user did to
    // the rows shown until now (`shown`): a row in both keeps its shown tick; a shown row the
    // new list lacks stays when it is ticked or was added by hand (it has no forum list
    // address), and goes when it merely came from the old list. Rows match by their top page.
    static QList<ForumTopEntry> keepShownChoices(QList<ForumTopEntry> rebuilt,
                                                 const QList<ForumTopEntry>& shown);
};

} // namespace tavrel
