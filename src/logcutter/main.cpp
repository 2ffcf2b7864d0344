// tavrelsplit BOARDLOG PAGE: cuts one downloaded page into its board log file.
// tavrelsplit --help | --version: says what it is and does nothing else.

#include "logcutter/LogCutter.h"
#include "store/PreferencesLocation.h"
#include "store/ServiceConfiguration.h"
#include "store/ServiceConfigurationPreference.h"
#include "uitexts/ProgramInfoOptions.h"
#include "uitexts/UiTexts.h"

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = tavrel::answerProgramInfo(
            argc, argv, QStringLiteral("tavrelsplit"), tavrel::uiText(u"TavrelsplitHelp")))
        return *answered;
    // A write past the file size limit then fails with its reason ("File too large"), which
    // goes to standard error, instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The service's domain and hosts are the application's: the compiled-in ones with the
    // overrides of its preferences file.
    tavrel::LogCutterResult result;
    try {
        const tavrel::ServiceConfiguration configuration = tavrel::ServiceConfiguration::withOverrides(
            tavrel::serviceConfigurationOverridesFromFile(tavrel::preferencesFilePath()));
        result = tavrel::LogCutter::runCommandLine(arguments, configuration);
    } catch (const std::bad_alloc&) {
        // Every file is replaced atomically, so stopping here leaves each one old or new.
        std::fputs("Tavrel Log Cutter: not enough memory\n", stderr);
        return 1;
    }
    for (const QString& line : result.errorLines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return result.exitStatus;
}
