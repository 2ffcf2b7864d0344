#pragma once

// The interval timer of the event loop: a repeating QTimer.

#include "app/unattended/IntervalTimer.h"

#include <QTimer>

namespace tavrel {

class QtIntervalTimer : public IntervalTimer
{
public:
    QtIntervalTimer();

    void start(std::chrono::milliseconds interval) override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const override { return m_timer.intervalAsDuration(); }

private:
    QTimer m_timer;
};

} // namespace tavrel
