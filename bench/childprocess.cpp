/*
 * Reads a child process from two sides: its standard output, line by line, until a given marker,
 * and its figures in Linux's /proc files. MemoryMiB reads one field of the process' status file.
 * CpuMs and ContextSwitches sum each thread under /proc/<pid>/task, skipping any thread whose file
 * cannot be opened. WaitForMarker keeps an unfinished line in the caller's pending buffer, so the
 * next call with the same buffer picks it up.
 */
#include "childprocess.h"

#include "startupchild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace zel::bench {

namespace {
// Sums the numbers after each named field of every thread's status file.
double SumOverThreads(qint64 pid, std::initializer_list<QByteArray> fields)
{
    double sum = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        // A field matches only with its colon, so "voluntary_ctxt_switches:" never matches the
        // "nonvoluntary_ctxt_switches:" line; "voluntary_ctxt_switches:\t42" adds 42.
        for (const QByteArray &line : status.readAll().split('\n')) {
            for (const QByteArray &field : fields) {
                if (line.startsWith(field + ':'))
                    sum += line.mid(field.size() + 1).trimmed().toDouble();
            }
        }
    }
    return sum;
}
} // namespace

bool WaitForMarker(QProcess &child, const char *marker, QByteArray &pending, int deadlineMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Only complete lines are taken; a part without its newline stays in pending until more
        // output arrives.
        while (pending.contains('\n')) {
            const qsizetype end = pending.indexOf('\n');
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == marker)
                return true;
            if (line == kFailedMarker)
                return false;
        }
        const qint64 left = deadlineMs - t.elapsed();
        if (left <= 0 || child.state() == QProcess::NotRunning)
            return false;
        // Waits at most 100 ms at a time, so the deadline and the child's exit are checked again;
        // with 50 ms left it waits 50.
        child.waitForReadyRead(int(std::min<qint64>(left, 100)));
        pending += child.readAllStandardOutput();
    }
}

double MemoryMiB(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double CpuMs(qint64 pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

double ContextSwitches(qint64 pid)
{
    return SumOverThreads(
        pid, {QByteArrayLiteral("voluntary_ctxt_switches"), QByteArrayLiteral("nonvoluntary_ctxt_switches")});
}

} // namespace zel::bench
