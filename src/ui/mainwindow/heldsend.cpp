/*
 * Spaces sends by the store's shared last-send time: Wait gives the gap left, Stamp restarts it,
 * Hold parks the newest send on a single-shot timer, and Flush rearms it until the gap passes.
 */
#include "heldsend.h"

#include "core/link/linkclock.h"
#include "state/store.h"

namespace zel {

HeldSend::HeldSend(ParameterStore &store, LinkClock &clock, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HeldSend::Flush);
}

qint64 HeldSend::Wait() const
{
    const qint64 since = m_clock.NowMs() - m_store.P_tGrp_Last_Time;
    // Last send 10 ms ago: wait 27 - 10 = 17 ms; 27 ms or more ago: 0.
    return since < kSendGapMs ? kSendGapMs - since : 0;
}

void HeldSend::Stamp()
{
    m_store.P_tGrp_Last_Time = m_clock.NowMs();
}

void HeldSend::Hold(const void *owner, std::function<void()> send)
{
    m_owner = owner;
    m_send = std::move(send);
    m_timer.start(int(Wait()));
}

void HeldSend::Flush()
{
    if (!m_owner)
        return;
    if (const qint64 wait = Wait(); wait > 0) {
        m_timer.start(int(wait));
        return;
    }
    // Taken and dropped before it runs, so a send that holds again is not erased.
    const std::function<void()> send = std::move(m_send);
    Drop();
    if (send)
        send();
}

void HeldSend::Drop()
{
    m_owner = nullptr;
    m_send = nullptr;
    m_timer.stop();
}

} // namespace zel
