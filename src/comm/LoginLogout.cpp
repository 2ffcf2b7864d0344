/*
 * Drives login and logout as transfers in the run's slot and turns their ends into the run's next
 * move. Login builds the form body from the stored ID and password, removes the previous answer
 * page and starts the transfer. Its callback judges the page and the header dump with LoginAnswer,
 * and only LoggedIn sets the account's flag and calls done(true). Every other end clears the flag
 * and stops or ends the run. Only a refusal leads to offerNewIDPassword, and a user stop ends the
 * run without calling done. Logout calls done whatever happens, after an alert when it failed.
 */
#include "LoginLogout.h"

#include "comm/CommunicationRun.h"
#include "comm/LoginAnswer.h"
#include "comm/RunReport.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferArguments.h"
#include "comm/TransferFailure.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/ServiceConfiguration.h"
#include "uitexts/UiTexts.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace tavrel {

namespace {

// The login's answer page, beside its header dump (the cookie file) in the data folder.
QString loginPagePath(const DataFolder& dataFolder)
{
    return dataFolder.path() + u"/nifty_Login.html";
}

QByteArray readHeaders(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LoginLogout::LoginLogout(CommunicationRun& run)
    : m_run(run)
{}

void LoginLogout::tsuushinLoginNewDodOvoza(std::function<void(bool loggedIn)> done)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    ServiceAccount& account = c.account;
    // Without an ID or a password nothing is sent: the alert is shown, the run is stopped and
    // done(false) is called at once.
    if (!account.hasIDAndPassword()) {
        showOkAlert(c.alerts, u"NotIDAndPasswordTitle", u"NotIDAndPasswordMessage");
        m_run.stopAndClosePanel();
        account.setLoggedIn(false);
        done(false);
        return;
    }
    const QString memberHost = c.configuration.memberHost();
    const QString body =
        transfer::loginFormBody(memberHost, account.niftyID(), account.niftyPassword(), c.urlEncoder);
    const QStringList arguments =
        withProxy(transfer::loginArguments(body, memberHost), m_run.runData().proxies.https);
    // The answer is judged from this file: one left by an earlier login must not speak for
    // this one.
    QFile::remove(loginPagePath(c.dataFolder));
    // The stop flag, mode and unattended flag are taken at the start of the callback, before
    // stopAndClosePanel is called, so the branches below use their values at the transfer's end.
    m_run.startTransfer(c.dataFolder.path(), arguments, u"Login"_s, [this, done](int exitStatus) {
        const CommunicationRun::Collaborators& c = m_run.collaborators();
        const bool stopped = m_run.isStopped();
        const RunMode mode = m_run.runMode();
        const bool unattended = m_run.isUnattended();
        // An exit status of 0 only says curl finished. Whether a session began is still judged
        // from the page and from the header dump kept in the cookie file.
        if (exitStatus == 0 && !stopped) {
            const LoginAnswer::Result answer =
                LoginAnswer::read(loginPagePath(c.dataFolder), c.dataFolder.loginCookiesPath(),
                                  c.configuration.loginSessionCookie());
            if (answer == LoginAnswer::Result::LoggedIn) {
                c.account.setLoggedIn(true);
                done(true);
                return;
            }
            m_run.stopAndClosePanel();
            c.account.setLoggedIn(false);
            if (answer == LoginAnswer::Result::Refused) {
                c.log.log(u"Login refused: wrong ID or password"_s);
                // The caller hears of the failure before the alert is shown, and the user's choice
                // there may then start the run anew.
                done(false);
                offerNewIDPassword(mode, unattended);
                return;
            }
            // The service's trouble, not a wrong password: said as such, and the stored ID and
            // password are left alone.
            const QString reason = answer == LoginAnswer::Result::ServiceError
                                       ? RunReport::httpReason(LoginAnswer::httpStatus(
                                             readHeaders(c.dataFolder.loginCookiesPath())))
                                       : uiText(u"LoginNoSessionReason");
            // The header dump is read again here only for its status, so an HTTP error is reported
            // by its status reason, while NoSession gets a fixed text.
            c.log.log(u"Login failed: " + reason);
            showOkAlertText(c.alerts, u"ErrorTitle", uiText(u"LoginFailMessage").arg(reason));
            done(false);
            return;
        }
        // A failed or stopped transfer clears the login flag before either branch below.
        c.account.setLoggedIn(false);
        if (stopped) {
            // The run ends there, as after any stopped step.
            m_run.endRunAfterStop(uiText(u"TsushinStepLogin"));
            return;
        }
        m_run.stopAndClosePanel();
        // A failed transfer is reported with curl's reason for its exit status; the ID and
        // password are not questioned.
        showOkAlertText(c.alerts, u"ErrorTitle",
                        uiText(u"LoginFailMessage").arg(TransferFailure::curlReason(exitStatus)));
        done(false);
    });
}

void LoginLogout::offerNewIDPassword(RunMode mode, bool unattended)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    ServiceAccount& account = c.account;
    const QString message = uiText(u"LoginRefusedMessage").arg(account.niftyID());
    // Nobody is there to type a new password: the refusal is only told.
    if (unattended) {
        showOkAlertText(c.alerts, u"LoginRefusedTitle", message);
        return;
    }
    QStringList buttons{uiText(u"EnterIDPasswordAgainButton"), uiText(u"CancelButton")};
    // Removing is offered only for the very values the service refused.
    const bool stored = account.isStoredInKeychain();
    if (stored)
        buttons.append(uiText(u"RemoveFromKeyringButton"));
    const AlertAnswer answer = c.alerts.runAlert({uiText(u"LoginRefusedTitle"), message, buttons});
    // Cancel, the second button, returns as Alternate, and removing, the third, returns as Other.
    // Every other answer leads to asking for the ID and password again.
    if (answer == AlertAnswer::Alternate)
        return;
    // After a successful removal the ID and password are asked for again as well. When removing
    // fails, only the error is shown and the run is not restarted.
    if (answer == AlertAnswer::Other && stored && !account.removeFromKeychain()) {
        showOkAlert(c.alerts, u"ErrorTitle", u"KeychainNotRemovedMessage");
        return;
    }
    m_run.askIDPasswordAgain(mode);
}

void LoginLogout::logout(std::function<void()> done)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    m_run.showStatus(uiText(u"LogoutMessage"));
    const QStringList arguments =
        withProxy(transfer::logoutArguments(c.configuration.memberHost()), m_run.runData().proxies.http);
    m_run.startTransfer(c.dataFolder.path(), arguments, u"Logout"_s, [this, done](int exitStatus) {
        // Any exit status of 0 counts as logged out; no answer page is judged here, unlike at
        // login.
        if (exitStatus != 0) {
            // A stop during logout is reported as the stop reason rather than curl's reason for
            // the exit code.
            const QString reason =
                m_run.isStopped() ? uiText(u"TsushinStoppedReason") : TransferFailure::curlReason(exitStatus);
            showOkAlertText(m_run.collaborators().alerts, u"ErrorTitle",
                            uiText(u"LogoutFailMessage").arg(reason));
        }
        done();
    });
}

} // namespace tavrel
