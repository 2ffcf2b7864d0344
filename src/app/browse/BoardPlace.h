#pragma once

// Where the reader is: the board shown (by its file) and the message selected in it (by its
// number). Taken before the board tree is rebuilt and put back afterwards, so that a rebuild
// the reader did not ask for (boards changed by another program, a timed patrol) leaves the
// reader where they were instead of on the first board.

#include <QString>

namespace tavrel {

class BoardBrowser;

struct BoardPlace
{
    QString boardPath;
    // The "Number" of the message selected last; empty when none.
    QString messageNumber;

    static BoardPlace of(BoardBrowser& browser);
    // Shows that board again and selects that message when they are still there; false when
    // the board is gone (the rebuilt tree's own choice then stays). The board shown by the
    // rebuild is left without a save point: nothing has changed it.
    bool restoreIn(BoardBrowser& browser) const;
};

} // namespace tavrel
