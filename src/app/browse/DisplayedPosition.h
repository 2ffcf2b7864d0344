#pragma once

// Which board and message the main window showed when the program quit, kept in the
// preferences ("HyoujiKaigishitsuFileName", "HyoujiHatsugenNumber") and shown again at the
// next start, instead of the first board. The board is known by its file name in
// Warehouse, which stays when the tree is built in another order.

namespace tavrel {

class BoardBrowser;
class Preferences;

class DisplayedPosition
{
public:
    // Stores the displayed board and its selected message (none when there is none).
    static void save(BoardBrowser& browser, Preferences& preferences);
    // Shows the stored board and message; false (nothing changes) when no board is stored or
    // the tree has no board of that file name. A message no longer in the list leaves the
    // board's first message shown.
    static bool restore(BoardBrowser& browser, const Preferences& preferences);
};

} // namespace tavrel
