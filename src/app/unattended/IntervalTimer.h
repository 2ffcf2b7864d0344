#pragma once

// A repeating timer as the timed patrol sees it: started with an interval, it calls its
// timeout handler at every turn until stopped. QtIntervalTimer runs it on the event loop;
// tests turn a fake by hand.

#include <chrono>
#include <functional>

namespace tavrel {

class IntervalTimer
{
public:
    virtual ~IntervalTimer() = default;

    // Starts anew with this interval (a running timer restarts).
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual std::chrono::milliseconds interval() const = 0;

    void setTimeoutHandler(std::function<void()> handler) { m_timeout = std::move(handler); }

protected:
    void timedOut()
    {
        if (m_timeout)
            m_timeout();
    }

private:
    std::function<void()> m_timeout;
};

} // namespace tavrel
