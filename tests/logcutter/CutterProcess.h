/*
 * Starts the built tavrelsplit with the given arguments and environment, waits up to a minute, and
 * packs its exit code, standard error lines and standard output into a CutterRun.
 */
#pragma once

// Runs the built tavrelsplit and gathers what it reports.

#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrel::test {

struct CutterRun
{
    // Stays -1 when the run times out or does not exit normally.
    int exitStatus = -1;
    QStringList errorLines;
    QByteArray output;
};

// `prepare` may set the process up before it starts.
inline CutterRun runCutter(const QStringList& arguments,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                           const std::function<void(QProcess&)>& prepare = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Runs after the environment is set and before the start, so whatever it changes applies to
    // this run.
    if (prepare)
        prepare(process);
    process.start(binaryDir() + QStringLiteral("/tavrelsplit"), arguments);
    CutterRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitStatus = process.exitCode();
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Empty lines are dropped, so a trailing newline adds no entry.
    run.errorLines = errors.split(u'\n', Qt::SkipEmptyParts);
    run.output = process.readAllStandardOutput();
    return run;
}

} // namespace tavrel::test
