#pragma once

// The one device command queue: every part of the editor that changes
// something on the device pushes here; the port thread is the only consumer.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace zel {

struct TCOMMAND_MSG
{
    QString sCmd; // two-character class: "A1", "A3", "A5", "B5", "BF", "F1", "F3"
    QString sVal; // value text, may be empty
    qint32 iVal = 0; // carried unchanged; the link reads only kImageToPcFile
    // The port thread writes this command at least this long after the
    // previous one (the device's pause between the commands of one change).
    quint32 gapMs = 0;
};

// iVal of the "B5" whose image a save to a PC file waits for: the port
// thread writes that image to the file. Marking the command, not a flag set
// beside it, keeps an image already on its way (a read-back) from being
// taken for the file's.
constexpr qint32 kImageToPcFile = 1;

class CommandQueue
{
public:
    // A push is accepted while no more than this many commands wait, so the
    // queue holds at most kBound + 1 entries; later pushes are dropped silently.
    static constexpr qsizetype kBound = 20000;

    // Returns whether the command was queued (callers may ignore it).
    bool Cmd_Push(const QString &sCmd, const QString &sVal, qint32 iVal = 0);
    // The same for a whole entry (a command with a gap).
    bool Cmd_Push(TCOMMAND_MSG msg);
    // The same, returning the entry's number (0 when it was dropped).
    quint64 PushNumbered(const QString &sCmd, const QString &sVal);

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

    // Completion of what the consumer takes, so a producer can wait until a
    // command it queued has been carried out (the device hears it before a
    // direct exchange). Each accepted push gets the next number.
    quint64 LastPushed() const;
    // The number of the entry taken last, by whichever take.
    quint64 LastTaken() const;
    // The consumer is done with the command it took last with WaitTake or
    // WaitTakeFor (commands taken with TryTake or cleared count as done).
    void TakeDone();
    // The consumer starts or ends; while none runs, nobody can finish a
    // command and WaitDone gives up at once.
    void ConsumerRunning(bool running);
    // Waits until command `number` is done; false when the time ran out or
    // no consumer runs.
    bool WaitDone(quint64 number, std::chrono::milliseconds timeout);

    // Wakes every waiting consumer; WaitTake then returns nothing until
    // ResetStop. Commands already queued stay queued.
    void RequestStop();
    void ResetStop();
    bool StopRequested() const;

    // While a gate is set and says no, pushes are refused (a preset file
    // edited without the device keeps its edits in the store only). Set
    // and cleared on the window thread; asked on whichever thread pushes.
    void SetGate(std::function<bool()> open);

private:
    quint64 Push(TCOMMAND_MSG msg);
    std::optional<TCOMMAND_MSG> TakeLocked(bool consumer);
    template<typename Wait>
    std::optional<TCOMMAND_MSG> TakeAfter(std::unique_lock<std::mutex> &lock, Wait wait);

    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_doneChanged;
    std::deque<TCOMMAND_MSG> m_entries;
    quint64 m_pushed = 0; // number of the newest entry
    quint64 m_taken = 0; // number of the entry the consumer took last
    quint64 m_lastTaken = 0; // number of the entry taken last by anyone
    quint64 m_done = 0; // every entry up to this number is done
    bool m_consumerRunning = false;
    bool m_stop = false;
    int m_waiting = 0;
    std::function<bool()> m_gate;
};

} // namespace zel
