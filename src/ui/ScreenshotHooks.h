#pragma once

// Windows shown at start for screenshots and manual checks, chosen by TAVREL_SHOW_*
// environment variables (see scripts/screenshot). Nothing is shown when none is set. New
// windows add their own function here.

namespace tavrel {

class DodOvozaController;

void showForScreenshots(DodOvozaController& controller);

} // namespace tavrel
