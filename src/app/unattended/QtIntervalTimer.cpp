#include "QtIntervalTimer.h"

namespace tavrel {

QtIntervalTimer::QtIntervalTimer()
{
    // Minutes apart: a coarse timer saves wake-ups and is early or late by a second at most.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timedOut(); });
}

void QtIntervalTimer::start(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

} // namespace tavrel
