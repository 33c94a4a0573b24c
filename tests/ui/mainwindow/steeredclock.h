#pragma once

#include "core/link/linkclock.h"

#include <mutex>

namespace zel::test {

// The window's clock over the simulator: real time that a test moves on by
// hand past the knob and fader spacing instead of waiting it out, and can
// stop so that a burst of input all lands in one instant. Sleeps are real:
// the port thread's waits against the simulator stay what they are.
class SteeredClock : public LinkClock
{
public:
    qint64 NowMs() override
    {
        std::lock_guard lock(m_mutex);
        return m_stopped ? m_stoppedAt : m_real.NowMs() + m_offset;
    }
    void Sleep(quint32 ms) override { m_real.Sleep(ms); }

    void Advance(qint64 ms)
    {
        std::lock_guard lock(m_mutex);
        (m_stopped ? m_stoppedAt : m_offset) += ms;
    }
    void Stop()
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopped)
            m_stoppedAt = m_real.NowMs() + m_offset;
        m_stopped = true;
    }
    // Runs on from the stopped time, never backwards.
    void Go()
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            m_offset = m_stoppedAt - m_real.NowMs();
        m_stopped = false;
    }

private:
    SteadyLinkClock m_real;
    std::mutex m_mutex;
    bool m_stopped = false;
    qint64 m_stoppedAt = 0;
    qint64 m_offset = 0;
};

} // namespace zel::test
