#pragma once

// Tells a search over all boards which board to go to next without opening the boards in
// between: the search index answers it.

#include "app/FindKind.h"

#include <optional>

namespace tavrel {

class BoardTreeModel;
class TextFinder;

class BoardHitSource
{
public:
    virtual ~BoardHitSource() = default;

    // The first board row after `row` (backward: the last one before it) of `tree` whose
    // board log file holds a message with a hit of `finder` in `kind`; nothing when no such
    // board exists. Forum rows are never answered.
    virtual std::optional<int> nextBoardRow(const BoardTreeModel& tree, int row, bool backward, FindKind kind,
                                            const TextFinder& finder) = 0;
};

} // namespace tavrel
