// tavrelsplit BOARDLOG PAGE: cuts one downloaded page into its board log file.

#include "logcutter/LogCutter.h"
#include "store/ServiceConfiguration.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <new>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The tool has no configuration of its own: the service's domain is the compiled-in one.
    tavrel::LogCutterResult result;
    try {
        result = tavrel::LogCutter::runCommandLine(arguments, tavrel::ServiceConfiguration().serviceDomain());
    } catch (const std::bad_alloc&) {
        // Every file is replaced atomically, so stopping here leaves each one old or new.
        std::fputs("Tavrel Log Cutter: not enough memory\n", stderr);
        return 1;
    }
    for (const QString& line : result.errorLines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return result.exitStatus;
}
