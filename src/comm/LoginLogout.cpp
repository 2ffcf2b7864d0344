#include "LoginLogout.h"

#include "comm/CommunicationRun.h"
#include "comm/LoginAnswer.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferArguments.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/ServiceConfiguration.h"
#include "store/UiTexts.h"

using namespace Qt::StringLiterals;

namespace tavrel {

LoginLogout::LoginLogout(CommunicationRun& run)
    : m_run(run)
{}

void LoginLogout::tsuushinLoginNewDodOvoza(std::function<void(bool loggedIn)> done)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    ServiceAccount& account = c.account;
    if (!account.hasIDAndPassword()) {
        showOkAlert(c.alerts, u"NotIDAndPasswordTitle", u"NotIDAndPasswordMessage");
        m_run.tsuushinStopAccess();
        account.setLoggedIn(false);
        done(false);
        return;
    }
    const QString memberHost = c.configuration.memberHost();
    const QString body =
        transfer::loginFormBody(memberHost, account.niftyID(), account.niftyPassword(), c.urlEncoder);
    const QStringList arguments =
        withProxy(transfer::loginArguments(body, memberHost), m_run.runData().proxies.https);
    m_run.startTransfer(c.dataFolder.path(), arguments, u"Login"_s, [this, done](int exitStatus) {
        const CommunicationRun::Collaborators& c = m_run.collaborators();
        // The service answers a wrong ID or password with its login form, not an error.
        const bool refused =
            exitStatus == 0 && LoginAnswer::isRefusalFile(c.dataFolder.path() + u"/nifty_Login.html"_s);
        if (exitStatus == 0 && !refused && !m_run.isStopped()) {
            c.account.setLoggedIn(true);
            done(true);
            return;
        }
        if (refused)
            c.log.log(u"Login refused: wrong ID or password"_s);
        m_run.tsuushinStopAccess();
        showOkAlert(c.alerts, u"ErrorTitle", refused ? u"LoginRefusedMessage" : u"LoginFailMessage");
        c.account.setLoggedIn(false);
        done(false);
    });
}

void LoginLogout::logout(std::function<void()> done)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    m_run.showStatus(uiText(u"LogoutMessage"));
    const QStringList arguments =
        withProxy(transfer::logoutArguments(c.configuration.memberHost()), m_run.runData().proxies.http);
    m_run.startTransfer(c.dataFolder.path(), arguments, u"Logout"_s, [this, done](int exitStatus) {
        if (exitStatus != 0)
            showOkAlert(m_run.collaborators().alerts, u"ErrorTitle", u"LogoutFailMessage");
        done();
    });
}

} // namespace tavrel
