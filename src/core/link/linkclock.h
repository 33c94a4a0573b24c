#pragma once

// Time as the device link sees it: the waits between a write and its read,
// and the clock that bounds a silent device. Injected so the exact waits can
// be checked without spending them.

#include <QtGlobal>

namespace zel {

class LinkClock
{
public:
    virtual ~LinkClock() = default;
    virtual qint64 NowMs() = 0;
    // A plain wait: never runs the window's event loop, so no handler can
    // re-enter while the caller holds the device lock.
    virtual void Sleep(quint32 ms) = 0;
};

class SteadyLinkClock : public LinkClock
{
public:
    qint64 NowMs() override;
    void Sleep(quint32 ms) override;
};

} // namespace zel
