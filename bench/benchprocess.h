#pragma once

// What benchmarks read of their own process and how they wait in it: the
// event loop run until a condition or a deadline, resident memory, and the
// calling thread's processor time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <functional>
#include <sys/resource.h>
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
// threads and programs on the machine does not count.
inline double ThreadCpuMicroseconds()
{
    rusage use {};
    getrusage(RUSAGE_THREAD, &use);
    const auto us = [](const timeval &v) { return double(v.tv_sec) * 1e6 + double(v.tv_usec); };
    return us(use.ru_utime) + us(use.ru_stime);
}

} // namespace zel::bench
