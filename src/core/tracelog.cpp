#include "tracelog.h"

#include <algorithm>
#include <cstdio>

namespace zel {

QString LogTimePrefix(const QTime &time)
{
    return time.toString(QStringLiteral("mm:ss.zzz")) + u']';
}

MemoLog::MemoLog(qsizetype maxLines)
    : m_max(std::max<qsizetype>(maxLines, 1))
{ }

QString MemoLog::DropNotice(qsizetype maxLines)
{
    return QStringLiteral("LOG FULL : the log keeps the newest %1 lines; older lines are dropped").arg(maxLines);
}

QStringList MemoLog::Add(const QString &sT, const QTime &now)
{
    QStringList added;
    const QString prefix = LogTimePrefix(now);
    if (m_count == m_max && m_dropped == 0) {
        added.append(prefix + DropNotice(m_max));
        Append(added.constLast());
    }
    added.append(prefix + sT);
    Append(added.constLast());
    return added;
}

void MemoLog::Append(QString line)
{
    if (m_count < m_max) {
        // Filling up: the ring is still in order from index 0.
        m_ring.push_back(std::move(line));
        ++m_count;
        return;
    }
    m_ring[std::size_t(m_head)] = std::move(line);
    m_head = (m_head + 1) % m_max;
    ++m_dropped;
}

QStringList MemoLog::Lines() const
{
    QStringList lines;
    lines.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        lines.append(m_ring[std::size_t((m_head + i) % m_max)]);
    return lines;
}

void MemoLog::Clear()
{
    m_ring.clear();
    m_ring.shrink_to_fit();
    m_head = 0;
    m_count = 0;
    m_dropped = 0;
}

void ConsoleTrace::Memo_Add(const QString &sT)
{
    const QByteArray line = (LogTimePrefix(QTime::currentTime()) + sT).toLocal8Bit();
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "%s\n", line.constData());
}

void RecordingTrace::Memo_Add(const QString &sT)
{
    std::lock_guard lock(m_mutex);
    m_lines.append(sT);
}

QStringList RecordingTrace::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool RecordingTrace::Contains(const QString &fragment) const
{
    std::lock_guard lock(m_mutex);
    for (const QString &line : m_lines) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}

void RecordingTrace::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace zel
