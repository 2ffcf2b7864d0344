// tavrel-screenshots: Tavrel, TavrelLite or TavrelMigrate with the windows for screenshots and
// manual checks that the TAVREL_SHOW_* and TAVREL_MIGRATE_SHOW_RUN environment variables
// choose (see ScreenshotHooks.h and scripts/screenshot). Built beside the programs, never
// installed.
//   tavrel-screenshots tavrel|lite|migrate [arguments of that program...]

#include "ScreenshotHooks.h"
#include "migrate/MigrateApplication.h"
#include "ui/shell/TavrelApplication.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string_view program = argc > 1 ? argv[1] : "";
    if (program != "tavrel" && program != "lite" && program != "migrate") {
        std::fputs("usage: tavrel-screenshots tavrel|lite|migrate [arguments...]\n", stderr);
        return 2;
    }
    // The chosen program sees this program's name and then its own arguments.
    argv[1] = argv[0];
    if (program == "migrate")
        return tavrel::runTavrelMigrate(argc - 1, argv + 1, tavrel::showMigrateForScreenshots);
    return tavrel::runTavrel(argc - 1, argv + 1, program == "lite", tavrel::showForScreenshots);
}
