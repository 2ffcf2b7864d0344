#include "app/browse/QtOneShotTimer.h"

namespace tavrel {

QtOneShotTimer::QtOneShotTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { timedOut(); });
}

} // namespace tavrel
