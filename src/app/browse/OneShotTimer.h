#pragma once

// A single-shot timer as the reading logic sees it: started with a delay, it calls its
// timeout handler once, unless stopped or started anew first. QtOneShotTimer runs it on the
// event loop; tests fire a fake by hand.

#include <chrono>
#include <functional>

namespace tavrel {

class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;

    // Starts anew with this delay (a running timer restarts).
    virtual void start(std::chrono::milliseconds delay) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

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
