#pragma once

// The alert panel of the communication and log cutting runs. Normally it passes every alert
// to the desktop's panel; while a run nobody started by hand is going on (the timed patrol),
// alerts are diverted to a handler instead, answer with their default button, and beeps are
// dropped: a modal alert would wait for someone who is not there and hold up the next turn.

#include "platform/AlertPanel.h"

#include <functional>

namespace tavrel {

class UnattendedAlerts : public AlertPanel
{
public:
    explicit UnattendedAlerts(AlertPanel& desktop);

    AlertAnswer runAlert(const AlertRequest& request) override;
    void beep() override;

    void divertTo(std::function<void(const AlertRequest&)> handler) { m_divertTo = std::move(handler); }
    void stopDiverting() { m_divertTo = nullptr; }
    bool isDiverting() const { return bool(m_divertTo); }

private:
    AlertPanel& m_desktop;
    std::function<void(const AlertRequest&)> m_divertTo;
};

} // namespace tavrel
