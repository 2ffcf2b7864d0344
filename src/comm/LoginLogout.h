#pragma once

// Login and logout of a run. Both run as transfer tasks in the run's slot: the run waits for
// their end on the event loop instead of blocking it, keeps their order and their effects,
// and the stop button can end them.

#include "comm/LoginAnswer.h"
#include "comm/RunState.h"

#include <functional>

namespace tavrel {

class CommunicationRun;

class LoginLogout
{
public:
    explicit LoginLogout(CommunicationRun& run);

    // Logs in with the service ID; `done` gets the login flag. Without an ID or a password:
    // alert "NotIDAndPasswordTitle", the run is stopped, nothing is sent. A login counts only
    // when the service's answer gives a session: a refused ID or password, an HTTP error, an
    // answer without the session cookie and a transfer that failed all stop the run and say
    // why. Only after a refusal (the login form again) may the user enter the ID and password
    // again (the run then starts anew) or remove the refused ones from the keychain. A stop
    // by the user ends the run there, without `done`.
    void tsuushinLoginNewDodOvoza(std::function<void(bool loggedIn)> done);
    // Logs out; a failure shows "ErrorTitle" / "LogoutFailMessage" with its reason. `done`
    // follows in every case.
    void logout(std::function<void()> done);

private:
    // The alert after a login the service refused, and what the user chose there.
    void offerNewIDPassword(RunMode mode, bool unattended);

    CommunicationRun& m_run;
};

} // namespace tavrel
