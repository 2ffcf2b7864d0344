// The forum top table rebuilt from a changed forum list keeps what the user did to the rows
// shown before: their ticks, and the rows added by hand or ticked that the new list lacks.

#include "app/settings/ForumTopSelection.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// A row of the forum list (with its board-list address) or, when `byHand`, one added by hand.
ForumTopEntry row(const QString& id, bool ticked, bool byHand = false)
{
    ForumTopEntry entry;
    entry.forumID = id;
    entry.forumName = u"forum "_s + id;
    entry.forumTopURL = u"http://forum.example.com/"_s + id + u'/';
    entry.isDownloadCheck = ticked;
    if (!byHand)
        entry.freeboardURL = u"http://forum.example.com/cm/"_s + id;
    return entry;
}

// "id" for each row, with "+" when ticked.
QStringList shown(const QList<ForumTopEntry>& rows)
{
    QStringList ids;
    for (const ForumTopEntry& entry : rows)
        ids.append(entry.forumID + (entry.isDownloadCheck ? u"+"_s : QString()));
    return ids;
}

TEST(ForumTopChoices, TheNewListComesInWithTheUsersTicksAndRows)
{
    struct Case
    {
        const char* what;
        QList<ForumTopEntry> rebuilt;
        QList<ForumTopEntry> before;
        QStringList after;
    };
    const Case cases[] = {
        {"a first list", {row(u"a"_s, false), row(u"b"_s, false)}, {}, {u"a"_s, u"b"_s}},
        {"a tick made before stays",
         {row(u"a"_s, false), row(u"b"_s, false)},
         {row(u"b"_s, true)},
         {u"a"_s, u"b+"_s}},
        {"an untick made before stays", {row(u"a"_s, true)}, {row(u"a"_s, false)}, {u"a"_s}},
        {"a row added by hand stays, ticked or not",
         {row(u"a"_s, false)},
         {row(u"m"_s, false, true), row(u"n"_s, true, true)},
         {u"a"_s, u"m"_s, u"n+"_s}},
        {"a ticked row of the old list stays", {}, {row(u"a"_s, true), row(u"b"_s, false)}, {u"a+"_s}},
        {"an unticked row of the old list goes", {row(u"c"_s, false)}, {row(u"b"_s, false)}, {u"c"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(ForumTopSelection::keepShownChoices(c.rebuilt, c.before)), c.after);
    }
}

} // namespace
