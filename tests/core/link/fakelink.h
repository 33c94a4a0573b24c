#pragma once

// Test doubles for the device link: a clock that only moves when waited on,
// a transport that answers from a script and records every call in order,
// and a window side that records what it was told.

#include "core/link/connection.h"
#include "core/link/linkclock.h"
#include "core/link/usbtransport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel::test {

// The calls made on the device, in order: "W <frame text>", "S <ms>", "R".
class CallLog
{
public:
    void Add(const QString &event);
    QStringList Events() const;
    QList<QByteArray> Writes() const;
    void AddWrite(const QByteArray &bytes);
    void Clear();

private:
    mutable std::mutex m_mutex;
    QStringList m_events;
    QList<QByteArray> m_writes;
};

class FakeClock : public LinkClock
{
public:
    explicit FakeClock(CallLog &log)
        : m_log(log)
    { }
    qint64 NowMs() override;
    void Sleep(quint32 ms) override;
    void Advance(qint64 ms);

private:
    CallLog &m_log;
    std::mutex m_mutex;
    qint64 m_now = 0;
};

class ScriptedTransport : public UsbTransport
{
public:
    ScriptedTransport(CallLog &log, FakeClock &clock)
        : m_log(log)
        , m_clock(clock)
    { }

    // Called with every written frame; returns the packets the device sends
    // back (each cut or padded to 64 bytes).
    std::function<QList<QByteArray>(const QByteArray &frame)> onWrite;
    // Called before every read with the number of reads so far.
    std::function<void(int readCount)> beforeRead;
    int openResult = 0;
    QString openProblem; // what OpenProblem says
    QString writeError; // non-empty: every write throws UsbError
    qint64 emptyReadMs = 100; // how long a read with nothing to return takes

    int Open() override;
    QString OpenProblem() const override { return openProblem; }
    void Close() override;
    void Write(QByteArrayView bytes) override;
    QByteArray Read() override;

    void QueueReply(const QByteArray &bytes); // cut into packets
    int Reads() const;
    int Opens() const;
    int Closes() const;

private:
    CallLog &m_log;
    FakeClock &m_clock;
    mutable std::mutex m_mutex;
    std::deque<QByteArray> m_pending;
    int m_reads = 0;
    int m_opens = 0;
    int m_closes = 0;
};

// Every call of the window side as a line such as "LED USB|ON-LINE".
class RecordingUi : public ConnectionUi
{
public:
    void Memo_Add(const QString &sT) override;
    void Queue_Counter_Text(const QString &text) override;
    void LED_Preset_Line(const QString &text, int tag) override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Delay_Message_Text(const QString &sMsg) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void System_Preset_Button_Image_Change(bool bPcView) override;
    void Sts_Value_Process(const QString &statusText) override;
    void State_Image_Ready() override;
    void Port_Stopped(const QString &reason) override;
    void LED_Display(const QString &line1, const QString &line2) override;
    void Version_SW_Plate(const QString &text) override;
    void Version_HW_Plate(const QString &text) override;
    void Power_Button_Show(bool on) override;
    bool Delay_Message_Visible() const override;
    void Process_Messages() override;

    std::function<void()> onProcessMessages;

    QStringList Log() const; // Memo_Add lines only
    QStringList Calls() const; // everything but Memo_Add
    bool LogContains(const QString &fragment) const;
    std::atomic<bool> delayVisible {false}; // set by the port thread in direct use

private:
    void Call(const QString &line);
    mutable std::mutex m_mutex;
    QStringList m_log;
    QStringList m_calls;
};

// A 64-byte packet holding the given text.
QByteArray Packet(const QByteArray &text);

// A "B5" reply: '#', length, "B5", the image as hex digits, "00$".
QByteArray ImageReply(const QByteArray &image);

} // namespace zel::test
