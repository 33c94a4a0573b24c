#include "preciseclock.h"

#include <chrono>
#include <thread>

namespace zel {

qint64 PreciseLinkClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PreciseLinkClock::Sleep(quint32 ms)
{
    // sleep_until against the steady clock never ends early, even when a
    // signal interrupts the underlying wait.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

} // namespace zel
