/*
 * Sends a list of outgoing message files one transfer at a time. runProc asks the subclass for
 * each file's request, skips files that give none, and launches the first that does.
 * checkATaskStatus then sends the end to one of three paths: sent, one login renewal with a
 * resend, or failed. Both sent and failed go through goOn, which waits out the post interval only
 * before a file with the same name without extension, and otherwise returns to runProc at once.
 * Once the position passes the last file, `done` is called.
 */
#include "SendStep.h"

#include "comm/CommunicationRun.h"
#include "comm/CookieRotation.h"
#include "comm/LoginLogout.h"
#include "comm/ProxyArguments.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/OutgoingMessageFile.h"
#include "store/OutgoingMessageName.h"
#include "store/Preferences.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

#include <cmath>

namespace tavrel {

namespace {

// The post interval in milliseconds, within what a timer can hold.
int intervalMilliseconds(double seconds)
{
    // Non-finite, zero or negative seconds give 0, so the one-shot timer fires on the next pass of
    // the event loop.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    // Capped at one day (86,400,000 ms), which fits in an int; for example 1.5 s gives 1500 ms.
    return int(std::min(seconds * 1000.0, 24.0 * 3600 * 1000));
}

} // namespace

SendStep::SendStep(CommunicationRun& run, std::function<void()> done)
    : m_run(run)
    , m_done(std::move(done))
{
    // One shot, so each interval resumes the list exactly once.
    m_interval.setSingleShot(true);
    // Never shorter than the interval (a coarse timer may fire a little early).
    m_interval.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_interval, &QTimer::timeout, [this] { runProc(); });
}

SendStep::~SendStep() = default;

void SendStep::start(const QStringList& paths)
{
    // A pending interval from an earlier list could otherwise call runProc in the middle of the
    // new one.
    m_interval.stop();
    m_list = paths;
    m_position = 0;
    m_run.showProgress(0);
    runProc();
}

void SendStep::runProc()
{
    // Runs on every pass, including a pass resumed after an interval.
    enterProc();
    while (m_position < m_list.size()) {
        const QString path = m_list.at(m_position);
        m_run.showStatus(uiText(u"StatusSoushin") + u" : " + QFileInfo(path).fileName());
        QString why;
        if (const std::optional<QStringList> arguments = requestFor(path, why)) {
            m_postedFile = path;
            m_resent = false;
            // The position moves past the posted file before its transfer, so progress already
            // counts it and goOn reads the next file; with 3 files, the first post leaves position
            // 1 and progress 33.3.
            ++m_position;
            launch(*arguments);
            return;
        }
        // A file without a request costs no transfer and no interval; the loop simply tries the
        // next one.
        m_run.itemFailed(stepText(QFileInfo(path).fileName()), why);
        ++m_position;
    }
    // Also reached at once from start when the list is empty.
    m_done();
}

void SendStep::launch(const QStringList& arguments)
{
    // requestFor puts the URL last; it is kept for failureEndsRun, which judges by the URL's host.
    const QString url = arguments.constLast();
    m_postedURL = url;
    // The proxy is inserted here rather than by the subclass, and every send runs in the data
    // folder's temporary directory.
    m_run.startTransfer(m_run.collaborators().dataFolder.tmpPath(),
                        withProxyByScheme(arguments, m_run.runData().proxies), u"Post : " + url,
                        [this](int exitStatus) { checkATaskStatus(exitStatus); });
}

void SendStep::checkATaskStatus(int exitStatus)
{
    // Checked first, so a transfer cut short by the stop is not recorded as the file's failure.
    if (m_run.isStopped()) {
        // The file stays in Post.
        m_run.endRunAfterStop(stepText(QFileInfo(m_postedFile).fileName()));
        return;
    }
    const QString reason = m_run.transferFailureReason(exitStatus);
    if (reason.isEmpty()) {
        sent();
        return;
    }
    // Only the first HTTP error of a file leads to a renewal; if the resend also ends with 22,
    // m_resent is set and the file goes to failed.
    if (exitStatus == 22 && !m_resent) {
        renewLoginAndResend();
        return;
    }
    failed(reason, exitStatus);
}

void SendStep::failed(const QString& reason, int exitStatus)
{
    // The file stays in Post for a later run.
    m_run.itemFailed(stepText(QFileInfo(m_postedFile).fileName()), reason);
    showProgress();
    // When the failure ends the run, goOn is skipped and no later file is tried.
    if (m_run.failureEndsRun(exitStatus, m_postedURL)) {
        m_run.endRunEarly();
        return;
    }
    goOn();
}

void SendStep::sent()
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    // Cookies are rotated before the file moves, so the next request uses the cookies from this
    // answer.
    checkAndExchangeCookieFile(c.dataFolder.loginCookiesPath(), c.dataFolder.nextCookiesPath());
    showProgress();
    m_run.report().addMessageSent();
    OutgoingMessageFile::moveToSentMessages(m_postedFile, c.dataFolder.sentMessagesPath(), c.log);
    goOn();
}

void SendStep::renewLoginAndResend()
{
    // Set before the login, so that an HTTP error on the resend reaches failed instead of looping.
    m_resent = true;
    m_run.showStatus(uiText(u"LoginMessage"));
    m_run.loginLogout().tsuushinLoginNewDodOvoza([this](bool loggedIn) {
        if (!loggedIn) {
            // The failed login has stopped the run and said why; the file stays in Post.
            m_run.endRunAfterLoginFailure();
            return;
        }
        m_run.showStatus(uiText(u"StatusSoushin") + u" : " + QFileInfo(m_postedFile).fileName());
        QString why;
        // The request is built again because the file may have changed during the login;
        // m_position already points past this file.
        if (const std::optional<QStringList> arguments = requestFor(m_postedFile, why)) {
            launch(*arguments);
        } else {
            // The file changed meanwhile and can no longer be sent.
            m_run.itemFailed(stepText(QFileInfo(m_postedFile).fileName()), why);
            goOn();
        }
    });
}

void SendStep::showProgress()
{
    // Guards against division by zero; 2 of 4 files gives 50.
    m_run.showProgress(m_list.isEmpty() ? 0.0 : m_position * 100.0 / double(m_list.size()));
}

void SendStep::goOn()
{
    // Needs a posted file (position above 0) and a next file; for example, two MyDesk files both
    // named message are separated by the interval.
    const bool sameForum = m_position > 0 && m_position < m_list.size() &&
                           fileNameWithoutExtension(QFileInfo(m_list.at(m_position)).fileName()) ==
                               fileNameWithoutExtension(QFileInfo(m_postedFile).fileName());
    if (sameForum)
        m_interval.start(
            intervalMilliseconds(m_run.collaborators().preferences.get(Pref::HatsugenIntervalTime)));
    else
        runProc();
}

} // namespace tavrel
