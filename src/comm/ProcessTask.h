#pragma once

// A child process run as a task: its output discarded (kept when asked), its end reported
// exactly once as the exit status, -1 when it could not start or was killed by a signal.
// TransferTask (the HTTP
// client, fed its arguments on standard input) and ProcedureTask (a user's procedure, the log
// cutter) differ only in how they start it.

#include "comm/Transfer.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

class ProcessTask : public Transfer
{
    Q_OBJECT

public:
    explicit ProcessTask(QObject* parent = nullptr);
    // A task still running is killed.
    ~ProcessTask() override;

    bool isRunning() const override { return m_process.state() != QProcess::NotRunning; }
    // Sends the termination request, and kills the process when it has not ended after a
    // short grace; the end then arrives as usual.
    void terminate() override;
    static constexpr int terminationGraceMs = 400;
    // Keeps what the program writes to standard error, for errorOutput(); call before the start.
    void keepErrorOutput() { m_keepsErrorOutput = true; }
    // What the program wrote to standard error so far (when kept).
    QString errorOutput();
    // The child's process ID while it runs, else 0.
    qint64 processId() const { return m_process.processId(); }

    // Waits in place for the end of the started process: its exit status, or -1 when it
    // could not start or was killed.
    int waitForEnd();

protected:
    // Keeps what the program writes to standard output, for output(); call before the start.
    void keepOutput() { m_keepsOutput = true; }
    // What the program wrote to standard output (when kept), complete once it has ended.
    const QByteArray& output() const { return m_output; }
    // The files the program creates get no access for others (umask 077); call before the start.
    void createPrivateFiles();

    // Starts `program` with `arguments` in `workingDirectory`. With `input`, it is written to
    // the child's standard input, which is then closed; without, the child reads nothing.
    void launch(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                const std::optional<QByteArray>& input);

private:
    QProcess m_process;
    bool m_keepsErrorOutput = false;
    QByteArray m_errorOutput;
    bool m_keepsOutput = false;
    QByteArray m_output;
};

} // namespace tavrel
