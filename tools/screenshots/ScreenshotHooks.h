#pragma once

// Windows shown at start for screenshots and manual checks, chosen by TAVREL_SHOW_*
// environment variables (see scripts/screenshot). Nothing is shown when none is set. New
// windows add their own function here. Only tavrel-screenshots calls these; the installed
// programs hold none of them.

namespace tavrel {

class DodOvozaController;
class MyObject;

// Tavrel and TavrelLite, once the main window shows.
void showForScreenshots(DodOvozaController& controller);

// TavrelMigrate, once its window shows: TAVREL_MIGRATE_SHOW_RUN=<milliseconds> starts a
// conversion at once, pausing that long before each file.
void showMigrateForScreenshots(MyObject& controller);

} // namespace tavrel
