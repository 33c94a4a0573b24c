/*
 * Two waits that re-check the measured time after every nap. X_Sleep keeps processing the window
 * thread's pending events while it waits, and SteadyLinkClock reads and sleeps on the steady
 * clock. Both loop until the time asked for has been passed.
 */
#include "xsleep.h"

#include "linkclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zel {

void X_Sleep(quint32 iC)
{
    QElapsedTimer timer;
    timer.start();
    const QCoreApplication *app = QCoreApplication::instance();
    const bool onWindowThread = app && QThread::currentThread() == app->thread();
    for (qint64 elapsed = timer.elapsed(); elapsed <= qint64(iC); elapsed = timer.elapsed()) {
        // One more than what is left, so the loop ends only once elapsed exceeds iC; e.g. iC 5 at
        // elapsed 3 sleeps 3 ms off the window thread, or 2 ms on it.
        const qint64 remaining = qint64(iC) + 1 - elapsed;
        if (onWindowThread) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // Short naps keep the window responsive without spinning a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(remaining, 2)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
        }
    }
}

qint64 SteadyLinkClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyLinkClock::Sleep(quint32 ms)
{
    // The extra millisecond means Sleep(0) still waits until the millisecond count has moved on
    // once.
    const qint64 end = NowMs() + qint64(ms) + 1;
    for (qint64 now = NowMs(); now < end; now = NowMs())
        std::this_thread::sleep_for(std::chrono::milliseconds(end - now));
}

} // namespace zel
