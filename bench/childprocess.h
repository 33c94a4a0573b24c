#pragma once

// What the benchmarks that start the editor as a child process read of it:
// its markers on standard output, and its threads' figures from /proc.

#include <QByteArray>
#include <QProcess>

namespace zel::bench {

// Reads lines until one equals the marker; false on a failure marker, an
// early exit or the deadline.
bool WaitForMarker(QProcess &child, const char *marker, QByteArray &pending, int deadlineMs);

// One memory figure of the process' status in MiB: "VmHWM" (peak) or
// "VmRSS"; -1 when unreadable.
double MemoryMiB(qint64 pid, const QByteArray &field);

// Processor time the process' living threads have had, in milliseconds,
// from the scheduler's own accounting.
double CpuMs(qint64 pid);

// Context switches, voluntary and not, summed over the process' living
// threads: each is one time a thread was put to sleep or taken off the
// processor, so their growth counts its wake-ups.
double ContextSwitches(qint64 pid);

} // namespace zel::bench
