/*
 * Static helpers over the forum top table's row lists: a hand-entered row is added after a
 * duplicate check, ticked rows are collected in reverse, and a rebuilt table is merged with the
 * user's shown ticks. They never touch a file.
 */
#include "app/settings/ForumTopSelection.h"

#include "store/KeyedAlert.h"

#include <algorithm>

namespace tavrel {

bool ForumTopSelection::addNewForumTop(QList<ForumTopEntry>& rows, const QString& forumID,
                                       const QString& forumName, const QString& forumTopURL,
                                       AlertPanel& alerts)
{
    // The comparison ignores case, so "abc" is refused when "ABC" is listed; names and URLs are
    // not compared.
    const bool listed = std::any_of(rows.cbegin(), rows.cend(), [&](const ForumTopEntry& row) {
        return row.forumID.compare(forumID, Qt::CaseInsensitive) == 0;
    });
    if (listed) {
        showOkAlert(alerts, u"TsushinSetteiForumTopIDErrorTitle", u"TsushinSetteiForumTopIDErrorMessage");
        return false;
    }
    ForumTopEntry row;
    row.forumID = forumID;
    row.forumName = forumName;
    row.forumTopURL = forumTopURL;
    row.isDownloadCheck = false;
    rows.append(row);
    return true;
}

QList<ForumTopEntry> ForumTopSelection::tickedRowsReversed(const QList<ForumTopEntry>& rows)
{
    QList<ForumTopEntry> ticked;
    // Walks from the last row back, so rows A, B (ticked), C (ticked) give C, B.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (row->isDownloadCheck)
            ticked.append(*row);
    }
    return ticked;
}

QList<ForumTopEntry> ForumTopSelection::keepShownChoices(QList<ForumTopEntry> rebuilt,
                                                         const QList<ForumTopEntry>& shown)
{
    for (const ForumTopEntry& row : shown) {
        // Matching is an exact, case-sensitive forumTopURL comparison, and only the first rebuilt
        // row with that address takes the shown tick.
        const auto same = std::find_if(rebuilt.begin(), rebuilt.end(), [&](const ForumTopEntry& r) {
            return r.forumTopURL == row.forumTopURL;
        });
        if (same != rebuilt.end())
            same->isDownloadCheck = row.isDownloadCheck;
        else if (row.isDownloadCheck || !row.freeboardURL)
            rebuilt.append(row);
    }
    return rebuilt;
}

} // namespace tavrel
