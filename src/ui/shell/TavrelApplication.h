#pragma once

// The whole of Tavrel and TavrelLite: the application object, the platform services, the
// controller and its main window, then the event loop until quit.

#include <functional>

namespace tavrel {

class DodOvozaController;

// Runs the program and returns its exit code. `lite` turns on TavrelLite before any window
// exists. `afterShow`, when given, is called once the main window shows, before the files
// named on the command line are opened.
int runTavrel(int argc, char** argv, bool lite,
              const std::function<void(DodOvozaController&)>& afterShow = {});

} // namespace tavrel
