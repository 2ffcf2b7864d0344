#pragma once

// Keeps the main window's state in the preferences: its frame and the sizes of its panes,
// restored as the window is set up and at the start, and with the message list's columns
// saved on quit.

namespace tavrel {

class BrowserViewBinder;
class Preferences;
class TavrelWindow;

class MainWindowState
{
public:
    static void restoreFrame(TavrelWindow& window, const Preferences& preferences);
    static void restorePaneSizes(TavrelWindow& window, const Preferences& preferences);
    static void save(TavrelWindow& window, BrowserViewBinder& binder, Preferences& preferences);
};

} // namespace tavrel
