#pragma once

// One run of the HTTP client as a child process. The client is started as "curl -K -" and
// reads its whole argument list as a config from standard input, so no value (passwords
// included) shows on its command line; it is also asked to report the answer's HTTP status. The end arrives
// as `ended` with the exit status, on the event loop, exactly once per start; a client that could not be
// started or was killed by a signal ends with a status of -1. Every file the client writes
// (the cookie files among them) is readable by the user alone.

#include "comm/ProcessTask.h"

#include <QString>
#include <QStringList>

namespace tavrel {

class TransferTask : public ProcessTask
{
    Q_OBJECT

public:
    explicit TransferTask(QObject* parent = nullptr);

    // "/usr/bin/curl".
    static QString defaultProgram();
    // Another client program (tests use one that fails to start).
    void setProgram(const QString& program) { m_program = program; }

    // Starts the client in `workingDirectory` with `arguments` (the client's own argument
    // list, URL last). An argument list that cannot be written as a config ends the task at
    // once with status -1.
    void start(const QString& workingDirectory, const QStringList& arguments) override;
    // The status the client reports for the answer (its only output on standard output, as
    // every request saves its answer to a file); 0 without one.
    int httpStatus() const override;
    // Reads that report: a three-digit status from 100 to 599, else 0 ("000" when no answer
    // came).
    static int httpStatusOf(const QByteArray& report);

private:
    QString m_program;
    bool m_started = false;
};

} // namespace tavrel
