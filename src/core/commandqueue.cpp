#include "commandqueue.h"

namespace zel {

bool CommandQueue::Cmd_Push(const QString &sCmd, const QString &sVal, qint32 iVal)
{
    {
        std::lock_guard lock(m_mutex);
        if (qsizetype(m_entries.size()) > kBound)
            return false;
        m_entries.push_back(TCOMMAND_MSG {sCmd, sVal, iVal});
    }
    m_ready.notify_one();
    return true;
}

std::optional<TCOMMAND_MSG> CommandQueue::TakeLocked()
{
    if (m_entries.empty())
        return std::nullopt;
    TCOMMAND_MSG msg = std::move(m_entries.front());
    m_entries.pop_front();
    return msg;
}

template<typename Wait>
std::optional<TCOMMAND_MSG> CommandQueue::TakeAfter(std::unique_lock<std::mutex> &lock, Wait wait)
{
    ++m_waiting;
    wait(lock, [this] { return m_stop || !m_entries.empty(); });
    --m_waiting;
    if (m_stop)
        return std::nullopt;
    return TakeLocked();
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
    return TakeLocked();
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
