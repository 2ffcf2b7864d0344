#pragma once

// --help and --version of the programs, answered first thing in main: before the application
// object, a window, the preferences or the data folder, so that they work anywhere (no
// display, no preferences) and change nothing.

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

enum class ProgramInfoRequest
{
    None,
    Help,
    Version,
};

// What the command line (without the program's own name) asks for: the first of -h, --help,
// -v and --version before a "--", which ends the options (a file may then be named "-h").
ProgramInfoRequest programInfoRequest(const QStringList& arguments);

// The answer printed for `request`: "PROGRAM VERSION", or `help` followed by the options.
QString programInfoText(ProgramInfoRequest request, const QString& program, const QString& help);

// When main's arguments ask for help or the version: prints the answer on standard output and
// returns the exit status to end with at once, 0, or 1 when standard output cannot take it
// (said on standard error). Nothing when they ask for neither.
std::optional<int> answerProgramInfo(int argc, const char* const* argv, const QString& program,
                                     const QString& help);

} // namespace tavrel
