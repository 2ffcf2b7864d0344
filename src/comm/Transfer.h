#pragma once

// One transfer task as the communication run sees it: started with a working directory and
// the client's argument list, it ends exactly once with an exit status (0 success, 22 an HTTP
// error under "-f", 28 a time limit, anything else a failure, -1 when the client could not
// run or was terminated) and, when known, the HTTP status of the answer: without "-f" an
// error page is saved and the client still ends with 0. TransferTask runs the real client;
// tests use fakes.

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavrel {

class Transfer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start(const QString& workingDirectory, const QStringList& arguments) = 0;
    virtual bool isRunning() const = 0;
    // Asks the running client to end; its end then arrives as usual.
    virtual void terminate() = 0;
    // After the end: the HTTP status of the answer (200, 404, 500, ...), or 0 when it is not
    // known (no answer came, or the task does not tell).
    virtual int httpStatus() const { return 0; }
    // Asks, before the start, for what the client writes to standard error (its progress
    // meter) as `errorOutputRead` blocks while it runs.
    void setStreamsErrorOutput(bool on) { m_streamsErrorOutput = on; }
    bool streamsErrorOutput() const { return m_streamsErrorOutput; }

signals:
    void ended(int exitStatus);
    void errorOutputRead(const QByteArray& block);

protected:
    // Reports the end once; later reports of the same task are ignored.
    void finish(int exitStatus)
    {
        if (m_ended)
            return;
        m_ended = true;
        emit ended(exitStatus);
    }
    // The same from the event loop, for ends found while starting.
    void finishLater(int exitStatus)
    {
        QMetaObject::invokeMethod(
            this, [this, exitStatus] { finish(exitStatus); }, Qt::QueuedConnection);
    }

private:
    bool m_ended = false;
    bool m_streamsErrorOutput = false;
};

// Makes the transfer tasks of a run.
class TransferFactory
{
public:
    virtual ~TransferFactory() = default;
    virtual std::unique_ptr<Transfer> create() = 0;
};

} // namespace tavrel
