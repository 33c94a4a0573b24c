#pragma once

// The value a knob or fader holds back because it came within 27 ms of the
// last parameter send (the store's send clock, shared by every knob, fader
// and graph). The newest value replaces the one before it; it is sent when
// the spacing ends, by a single-shot timer armed only while a value waits,
// so an idle window never wakes for it, or when the control is let go and
// the spacing allows.

#include <QObject>
#include <QTimer>

#include <functional>

namespace zel {

class LinkClock;
struct ParameterStore;

class HeldSend : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSendGapMs = 27;

    HeldSend(ParameterStore &store, LinkClock &clock, QObject *parent = nullptr);

    // Milliseconds until the spacing allows the next send; 0: now.
    qint64 Wait() const;
    // A send goes out now: the spacing starts again.
    void Stamp();

    // Holds `send` for `owner` (the control that showed the value) until
    // the spacing ends, replacing whatever was held.
    void Hold(const void *owner, std::function<void()> send);
    // Sends the held value if the spacing allows; otherwise waits on.
    void Flush();
    // Forgets the held value.
    void Drop();

    const void *Owner() const { return m_owner; }
    bool Holds() const { return m_owner != nullptr; }

private:
    ParameterStore &m_store;
    LinkClock &m_clock;
    const void *m_owner = nullptr;
    std::function<void()> m_send;
    QTimer m_timer;
};

} // namespace zel
