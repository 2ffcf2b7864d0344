#pragma once

// Rebuilds the board tree when another program changed the boards of Warehouse (a patrol run
// elsewhere, a file synchronisation), keeping the reader's place: the board shown and the
// message selected stay. Nothing the reader did is lost: the board shown is saved first, and
// when its own file is among the changed ones, its marks go onto the new file instead of the
// old messages over it.
//
// The board tree's builds take the folder's snapshot (WarehouseSnapshot::take) and the save
// point notes its own writes, so only changes from outside lead to a rebuild.

#include "app/browse/WarehouseSnapshot.h"

#include <functional>

namespace tavrel {

class BoardBrowser;
class SystemLog;

class WarehouseRefresh
{
public:
    struct Collaborators
    {
        BoardBrowser& browser;
        SystemLog& log;
        // Rebuilds everything that shows the data folder (`makeTableNow`), which takes the
        // snapshot.
        std::function<void()> makeTableNow;
        // True while this program's own work changes the boards (a patrol, a log cutting or
        // deletion run): it rebuilds the tree itself when it ends.
        std::function<bool()> isBusy;
    };

    WarehouseRefresh(const Collaborators& collaborators, WarehouseSnapshot& snapshot);

    // Rebuilds when boards changed from outside since the snapshot; true when it did.
    bool refreshIfChanged();

private:
    // Writes the board shown onto its changed file: the file's messages, the reader's marks.
    void saveOntoChangedFile();

    Collaborators m_with;
    WarehouseSnapshot& m_snapshot;
};

} // namespace tavrel
