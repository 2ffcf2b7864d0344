#pragma once

// Reads the forum list page ("ForumList/forum_list.html") into forums: the first complete
// board list block, "[" go command "]" starting a forum, "caption=", "url=" and "BBSINI="
// giving its name, top page and board-list page. A "[" line repeating the forum in force
// starts it over. A page without a complete block gives no forum.
//
// Go commands become file names (the forum's board-list file, its saved top page): a forum
// whose go command is not a safe data name (isSafeDataName: a plain file name of at most 128
// bytes, so never one longer than the 255 bytes a file name may have, and none of the data
// folder's own names) is left out and named in `skipped`.

#include "app/lists/ForumListEntry.h"
#include "store/ForumTopEntry.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class ForumListReader
{
public:
    // Every forum, for the forum list window (`makeForumListArray`).
    static QList<ForumListEntry> makeForumListArray(QStringView page, QStringList* skipped = nullptr);
    // The forums whose top page URL's last path component, a trailing "/" aside, is "top.go"
    // (any letter case), unticked, for the settings panel's forum top table
    // (`makeForumTopDataArray`).
    static QList<ForumTopEntry> makeForumTopDataArray(QStringView page, QStringList* skipped = nullptr);
    // The same read from the data folder's forum list page; a missing page gives no forum.
    static QList<ForumTopEntry> forumTopRows(const QString& forumListPagePath,
                                             QStringList* skipped = nullptr);
};

} // namespace tavrel
