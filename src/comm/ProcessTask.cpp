#include "ProcessTask.h"

#include <QTimer>

#include <sys/stat.h>

namespace tavrel {

ProcessTask::ProcessTask(QObject* parent)
    : Transfer(parent)
{
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // Whoever handles the end reads the output then.
        if (m_keepsOutput)
            m_output += m_process.readAllStandardOutput();
        finish(status == QProcess::NormalExit ? exitCode : -1);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finishLater(-1);
    });
}

ProcessTask::~ProcessTask()
{
    if (isRunning()) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void ProcessTask::terminate()
{
    if (!isRunning())
        return;
    m_process.terminate();
    // A program that ignores the request (or is blocked where it cannot take it) is killed:
    // a stop never waits for it.
    QTimer::singleShot(terminationGraceMs, this, [this] {
        if (isRunning())
            m_process.kill();
    });
}

void ProcessTask::createPrivateFiles()
{
    // Runs in the child between fork and exec.
    m_process.setChildProcessModifier([] { ::umask(077); });
}

QString ProcessTask::errorOutput()
{
    m_errorOutput += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_errorOutput);
}

int ProcessTask::waitForEnd()
{
    if (!m_process.waitForStarted(-1) || !m_process.waitForFinished(-1))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ProcessTask::launch(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory, const std::optional<QByteArray>& input)
{
    m_process.setWorkingDirectory(workingDirectory);
    // Nothing else the child prints is used (its standard error only when kept or streamed).
    if (!m_keepsOutput)
        m_process.setStandardOutputFile(QProcess::nullDevice());
    if (streamsErrorOutput()) {
        connect(&m_process, &QProcess::readyReadStandardError, this,
                [this] { emit errorOutputRead(m_process.readAllStandardError()); });
    } else if (!m_keepsErrorOutput) {
        m_process.setStandardErrorFile(QProcess::nullDevice());
    }
    if (!input)
        m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    // A start that failed ends the task through errorOccurred.
    if (!input || m_process.state() == QProcess::NotRunning)
        return;
    // Written once the child runs; closing the channel ends the input.
    m_process.write(*input);
    m_process.closeWriteChannel();
}

} // namespace tavrel
