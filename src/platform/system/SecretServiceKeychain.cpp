/*
 * Implements Keychain on QtKeychain. Each call fills in a read, write or delete job for one
 * service and account, runs it to completion through runJob, then checks the job's error.
 * noteFailure keeps one shared flag, so repeated failures produce a single log line. A missing
 * item is never logged, and deleting a missing item counts as success.
 */
#include "SecretServiceKeychain.h"

#include "platform/SystemLog.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace tavrel {

namespace {

// Starts the job and waits for its end without blocking the event loop's other work.
void runJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connecting before start() means that a job finishing at once still ends the loop.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Returns once finished fires; other events are handled while waiting.
    loop.exec();
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(SystemLog& log)
    : m_log(log)
{}

std::optional<QByteArray> SecretServiceKeychain::findGenericPassword(const QString& service,
                                                                     const QString& account)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    runJob(job);
    // A missing entry also lands here, so a lookup gives nothing for it without logging.
    if (job.error() != QKeychain::NoError) {
        noteFailure(job.error(), job.errorString());
        return std::nullopt;
    }
    // The secret is returned as the stored bytes, not as text.
    return job.binaryData();
}

bool SecretServiceKeychain::addGenericPassword(const QString& service, const QString& account,
                                               const QByteArray& secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setBinaryData(secret);
    runJob(job);
    if (job.error() != QKeychain::NoError) {
        noteFailure(job.error(), job.errorString());
        return false;
    }
    return true;
}

bool SecretServiceKeychain::deleteGenericPassword(const QString& service, const QString& account)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(account);
    runJob(job);
    // An item that is not there is as good as removed.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        noteFailure(job.error(), job.errorString());
        return false;
    }
    return true;
}

// Once the flag is set, it stays set for the life of the object.
void SecretServiceKeychain::noteFailure(int error, const QString& message)
{
    if (error == QKeychain::EntryNotFound || m_failureLogged)
        return;
    m_failureLogged = true;
    m_log.log(u"Keychain not available: " + message);
}

} // namespace tavrel
