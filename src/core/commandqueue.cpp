/*
 * Keeps device commands in a mutex-guarded deque and numbers each accepted push, so a producer can
 * wait for its own command to be carried out. Pushes pass the gate and the bound, then wake one
 * consumer. Every take removes the oldest entry and derives its number from how many remain.
 * WaitDone sleeps on m_doneChanged until m_done reaches the number or the consumer stops.
 */
#include "commandqueue.h"

#include <algorithm>

namespace zel {

bool CommandQueue::Cmd_Push(const QString &sCmd, const QString &sVal, qint32 iVal)
{
    return Push(TCOMMAND_MSG {sCmd, sVal, iVal}) != 0;
}

bool CommandQueue::Cmd_Push(TCOMMAND_MSG msg)
{
    return Push(std::move(msg)) != 0;
}

quint64 CommandQueue::PushNumbered(const QString &sCmd, const QString &sVal)
{
    return Push(TCOMMAND_MSG {sCmd, sVal, 0});
}

void CommandQueue::SetGate(std::function<bool()> open)
{
    std::lock_guard lock(m_mutex);
    m_gate = std::move(open);
}

quint64 CommandQueue::Push(TCOMMAND_MSG msg)
{
    std::function<bool()> gate;
    {
        std::lock_guard lock(m_mutex);
        // The gate is copied and then called outside the lock, so a gate that takes time or pushes
        // itself does not run under m_mutex.
        gate = m_gate;
    }
    if (gate && !gate())
        return 0;
    quint64 number = 0;
    {
        std::lock_guard lock(m_mutex);
        // With 20000 entries waiting, one more is still accepted; with 20001, the push returns 0.
        if (qsizetype(m_entries.size()) > kBound)
            return 0;
        m_entries.push_back(std::move(msg));
        number = ++m_pushed;
    }
    m_ready.notify_one();
    return number;
}

std::optional<TCOMMAND_MSG> CommandQueue::TakeLocked(bool consumer)
{
    if (m_entries.empty())
        return std::nullopt;
    TCOMMAND_MSG msg = std::move(m_entries.front());
    m_entries.pop_front();
    // Entries are numbered in order, so the one taken is the oldest not yet
    // taken: everything before it is done.
    const quint64 number = m_pushed - quint64(m_entries.size());
    m_done = std::max(m_done, number - 1);
    m_lastTaken = number;
    // A TryTake caller counts its command as done at once; a consumer's take stays open until
    // TakeDone.
    if (consumer)
        m_taken = number;
    else
        m_done = number;
    m_doneChanged.notify_all();
    return msg;
}

template<typename Wait>
std::optional<TCOMMAND_MSG> CommandQueue::TakeAfter(std::unique_lock<std::mutex> &lock, Wait wait)
{
    // The count covers only the wait itself. A stop request wins over queued entries, which are
    // left in place.
    ++m_waiting;
    wait(lock, [this] { return m_stop || !m_entries.empty(); });
    --m_waiting;
    if (m_stop)
        return std::nullopt;
    return TakeLocked(true);
}

std::optional<TCOMMAND_MSG> CommandQueue::WaitTake()
{
    std::unique_lock lock(m_mutex);
    return TakeAfter(lock, [this](auto &l, auto ready) { m_ready.wait(l, ready); });
}

std::optional<TCOMMAND_MSG> CommandQueue::WaitTakeFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return TakeAfter(lock, [this, timeout](auto &l, auto ready) { m_ready.wait_for(l, timeout, ready); });
}

std::optional<TCOMMAND_MSG> CommandQueue::TryTake()
{
    std::lock_guard lock(m_mutex);
    return TakeLocked(false);
}

qsizetype CommandQueue::Count() const
{
    std::lock_guard lock(m_mutex);
    return qsizetype(m_entries.size());
}

int CommandQueue::Waiting() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

void CommandQueue::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_done = m_pushed;
    m_doneChanged.notify_all();
}

quint64 CommandQueue::LastPushed() const
{
    std::lock_guard lock(m_mutex);
    return m_pushed;
}

quint64 CommandQueue::LastTaken() const
{
    std::lock_guard lock(m_mutex);
    return m_lastTaken;
}

void CommandQueue::TakeDone()
{
    std::lock_guard lock(m_mutex);
    m_done = std::max(m_done, m_taken);
    m_doneChanged.notify_all();
}

void CommandQueue::ConsumerRunning(bool running)
{
    std::lock_guard lock(m_mutex);
    m_consumerRunning = running;
    m_doneChanged.notify_all();
}

bool CommandQueue::WaitDone(quint64 number, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // Ending the consumer also wakes this wait, so a producer does not sit out the timeout for a
    // command nobody will carry out.
    m_doneChanged.wait_for(lock, timeout, [&] { return m_done >= number || !m_consumerRunning; });
    return m_done >= number;
}

void CommandQueue::RequestStop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_ready.notify_all();
}

void CommandQueue::ResetStop()
{
    std::lock_guard lock(m_mutex);
    m_stop = false;
}

bool CommandQueue::StopRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

} // namespace zel
