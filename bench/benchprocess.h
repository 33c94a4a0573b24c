#pragma once

// What benchmarks read of their own process and how they wait in it: the
// event loop run until a condition or a deadline, resident memory, and the
// calling thread's processor time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <ctime>
#include <functional>
#include <unistd.h>

namespace zel::bench {

// Runs the event loop in slices of `sliceMs` until done() or the deadline;
// false on the deadline.
inline bool PumpUntil(const std::function<bool()> &done, int deadlineMs, int sliceMs = 5)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
    }
    return true;
}

// Resident memory of this process in KiB; 0 when it cannot be read.
inline long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Processor time the calling thread has used, in microseconds: work of other
// threads and programs on the machine does not count. Read from the thread's
// own clock, to the nanosecond: getrusage and /proc count only at the
// scheduler's tick, longer than a thousand short log lines take.
template<typename Time>
double ThreadClockMicroseconds(int (*read)(clockid_t, Time *))
{
    Time now {};
    read(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

inline double ThreadCpuMicroseconds()
{
    return ThreadClockMicroseconds(&clock_gettime);
}

} // namespace zel::bench
