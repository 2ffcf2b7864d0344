#pragma once

// Answers searches over all boards without opening the boards in between: which board to go
// to next, and every hit. The search index answers them.

#include "app/browse/BrowserRoles.h"
#include "app/find/FindHit.h"
#include "app/find/FindKind.h"

#include <QList>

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
    // Every hit in the boards of `tree`, in board-tree order, then in message-list order
    // (`order`), then in the order find next reaches them within a message.
    virtual QList<FindHit> allHits(const BoardTreeModel& tree, TitleOrder order, FindKind kind,
                                   const TextFinder& finder) = 0;
};

} // namespace tavrel
