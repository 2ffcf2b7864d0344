#pragma once

// The whole of TavrelMigrate: the application object, the converter's window, then the
// event loop until the window's program quits.

#include <functional>

namespace tavrel {

class MyObject;

// Runs the program and returns its exit code. `afterShow`, when given, is called once the
// window shows.
int runTavrelMigrate(int argc, char** argv, const std::function<void(MyObject&)>& afterShow = {});

} // namespace tavrel
