#pragma once

// Many forums for the list pages: a scenario's "generatedForums" ({"count", "boardsPerForum",
// "seed", "malformedEvery"}) adds forums with Japanese names, each with boards of every kind
// (some listed behind "skip:" or as "del:"), and every so many forums a few malformed lines in
// its list blocks, as the service's hand-edited lists had. The boards hold no messages.

#include "ForumState.h"

#include <QJsonObject>

namespace tavrel::forumsim {

class ForumGenerator
{
public:
    struct Options
    {
        int count = 0;
        int boardsPerForum = 6;
        quint32 seed = 1;
        // Every n-th forum's blocks carry malformed lines; 0 for none.
        int malformedEvery = 0;

        static Options fromJson(const QJsonObject& object);
    };

    // Adds the forums and boards; identifiers already in `state` are left alone.
    static void generate(const Options& options, ForumState& state);
};

} // namespace tavrel::forumsim
