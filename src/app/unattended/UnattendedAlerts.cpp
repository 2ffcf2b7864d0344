/*
 * Passes alerts and beeps to the desktop panel unless a handler is set; while one is set, alerts
 * go to it and beeps are dropped.
 */
#include "UnattendedAlerts.h"

namespace tavrel {

UnattendedAlerts::UnattendedAlerts(AlertPanel& desktop)
    : m_desktop(desktop)
{}

AlertAnswer UnattendedAlerts::runAlert(const AlertRequest& request)
{
    if (!m_divertTo)
        return m_desktop.runAlert(request);
    m_divertTo(request);
    return AlertAnswer::Default;
}

void UnattendedAlerts::beep()
{
    if (!m_divertTo)
        m_desktop.beep();
}

} // namespace tavrel
