#include "tracelog.h"

#include <cstdio>

namespace zel {

QString LogTimePrefix(const QTime &time)
{
    return time.toString(QStringLiteral("mm:ss.zzz")) + u']';
}

QString MemoLog::Add(const QString &sT, const QTime &now)
{
    if (m_lines.size() > kMaxLines)
        m_lines.clear();
    m_lines.append(LogTimePrefix(now) + sT);
    return m_lines.constLast();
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
