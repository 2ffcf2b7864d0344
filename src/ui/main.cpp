// Tavrel and TavrelLite: the main window of the @nifty Web Forum client. TavrelLite is built
// from this same file with TAVREL_LITE defined.

#include "ui/shell/TavrelApplication.h"

int main(int argc, char** argv)
{
#ifdef TAVREL_LITE
    constexpr bool lite = true;
#else
    constexpr bool lite = false;
#endif
    return tavrel::runTavrel(argc, argv, lite);
}
