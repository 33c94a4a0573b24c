#pragma once

// The one device command queue: every part of the editor that changes
// something on the device pushes here; the port thread is the only consumer.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace zel {

struct TCOMMAND_MSG
{
    QString sCmd; // two-character class: "A1", "A3", "A5", "B5", "BF", "F1", "F3"
    QString sVal; // value text, may be empty
    qint32 iVal = 0; // carried unchanged, never read by the link
};

class CommandQueue
{
public:
    // A push is accepted while no more than this many commands wait, so the
    // queue holds at most kBound + 1 entries; later pushes are dropped silently.
    static constexpr qsizetype kBound = 20000;

    // Returns whether the command was queued (callers may ignore it).
    bool Cmd_Push(const QString &sCmd, const QString &sVal, qint32 iVal = 0);

    // Takes the oldest command, blocking until one arrives or stop is requested.
    std::optional<TCOMMAND_MSG> WaitTake();
    // The same, but gives up after the timeout.
    std::optional<TCOMMAND_MSG> WaitTakeFor(std::chrono::milliseconds timeout);
    // Takes the oldest command if there is one, without waiting.
    std::optional<TCOMMAND_MSG> TryTake();

    qsizetype Count() const;
    void Clear();
    // Consumers blocked in WaitTake or WaitTakeFor right now: lets whoever
    // stops the queue (and the tests) know that a consumer is parked.
    int Waiting() const;

    // Wakes every waiting consumer; WaitTake then returns nothing until
    // ResetStop. Commands already queued stay queued.
    void RequestStop();
    void ResetStop();
    bool StopRequested() const;

private:
    std::optional<TCOMMAND_MSG> TakeLocked();
    template<typename Wait>
    std::optional<TCOMMAND_MSG> TakeAfter(std::unique_lock<std::mutex> &lock, Wait wait);

    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<TCOMMAND_MSG> m_entries;
    bool m_stop = false;
    int m_waiting = 0;
};

} // namespace zel
