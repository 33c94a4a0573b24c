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
    , m_dropChunk(std::max<qsizetype>(m_max / 100, 1))
{ }

QString MemoLog::DropNotice(qsizetype maxLines)
{
    return QStringLiteral("LOG FULL : the log keeps the newest %1 lines; older lines are dropped").arg(maxLines);
}

MemoLog::Appended MemoLog::Add(const QString &sT, const QTime &now)
{
    Appended added;
    const QString prefix = LogTimePrefix(now);
    if (Count() == m_max && m_dropped == 0) {
        added.lines.append(prefix + DropNotice(m_max));
        added.dropped += Append(added.lines.constLast());
    }
    added.lines.append(prefix + sT);
    added.dropped += Append(added.lines.constLast());
    return added;
}

qsizetype MemoLog::Append(QString line)
{
    qsizetype dropped = 0;
    if (Count() == m_max) {
        dropped = m_dropChunk;
        m_lines.erase(m_lines.begin(), m_lines.begin() + dropped);
        m_dropped += dropped;
    }
    m_lines.push_back(std::move(line));
    return dropped;
}

QStringList MemoLog::Lines() const
{
    return QStringList(m_lines.begin(), m_lines.end());
}

void MemoLog::Clear()
{
    m_lines = {};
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
