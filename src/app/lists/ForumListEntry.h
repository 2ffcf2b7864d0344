#pragma once

// One forum of the service's forum list: a row of the forum list window.

#include <QString>

namespace tavrel {

struct ForumListEntry
{
    QString goCommand;    // "ForumListGoCommand"
    QString forumName;    // "ForumListForumName"
    QString forumURL;     // "ForumListForumURL": its top page
    QString freeboardURL; // "ForumListForumCM_FreeboardURL": its board-list page, possibly empty
    bool downloadCheckBox = false;

    friend bool operator==(const ForumListEntry&, const ForumListEntry&) = default;
};

} // namespace tavrel
