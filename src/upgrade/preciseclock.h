#pragma once

// The clock of the firmware transfer: waits the pause between a block and
// its reply to the microsecond rather than to the next whole millisecond,
// since the pause is most of the time every block takes.

#include "core/link/linkclock.h"

namespace zel {

class PreciseLinkClock : public LinkClock
{
public:
    qint64 NowMs() override;
    void Sleep(quint32 ms) override;
};

} // namespace zel
