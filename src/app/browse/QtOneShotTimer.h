#pragma once

// The single-shot timer of the event loop.

#include "app/browse/OneShotTimer.h"

#include <QTimer>

namespace tavrel {

class QtOneShotTimer : public OneShotTimer
{
public:
    QtOneShotTimer();

    void start(std::chrono::milliseconds delay) override { m_timer.start(delay); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace tavrel
