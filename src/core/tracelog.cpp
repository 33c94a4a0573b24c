/*
 * Implements the trace: the time prefix, a local clock whose zone offset is cached, the
 * line-capped MemoLog, and two sinks. One sink prints to standard error and one records in memory.
 * MemoLog::Add prefixes each line and hands it to Append. Append drops the whole oldest block when
 * the count reaches the limit and opens a new block whenever the last one is full. Line finds a
 * line by dividing its index by the block size. Each sink locks its own mutex, so several threads
 * can write to it at once.
 */
#include "tracelog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace zel {

QString LogTimePrefix(const QTime &time)
{
    return time.toString(QStringLiteral("mm:ss.zzz")) + u']';
}

QDateTime LogLocalNow()
{
    // -1 marks that no offset has been asked for yet.
    static std::atomic<qint64> zoneAskedAt {-1};
    static std::atomic<int> zoneOffset {0};
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const qint64 now = utc.toMSecsSinceEpoch();
    const qint64 asked = zoneAskedAt.load(std::memory_order_relaxed);
    // The offset is asked again on the first call, after a minute, or when the clock has gone back
    // before the last ask.
    if (asked < 0 || now < asked || now - asked >= 60'000) {
        zoneOffset.store(utc.toLocalTime().offsetFromUtc(), std::memory_order_relaxed);
        zoneAskedAt.store(now, std::memory_order_relaxed);
    }
    return utc.toOffsetFromUtc(zoneOffset.load(std::memory_order_relaxed));
}

// At least one line, and blocks of a hundredth of the limit but never empty: a limit of 100'000
// gives 1'000-line blocks, a limit of 50 gives 1-line blocks.
MemoLog::MemoLog(qsizetype maxLines)
    : m_max(std::max<qsizetype>(maxLines, 1))
    , m_blockLines(std::max<qsizetype>(m_max / 100, 1))
{ }

QString MemoLog::DropNotice(qsizetype maxLines)
{
    return QStringLiteral("LOG FULL : the log keeps the newest %1 lines; older lines are dropped").arg(maxLines);
}

MemoLog::Appended MemoLog::Add(const QString &sT, const QTime &now)
{
    Appended added;
    const QString prefix = LogTimePrefix(now);
    // The notice goes in only on the first drop since start or Clear; m_dropped stays above zero
    // afterwards, so later appends to a full log add none.
    if (Count() == m_max && m_dropped == 0) {
        added.lines.append(prefix + DropNotice(m_max));
        // Appending the notice can itself drop the oldest block, so its count is added too.
        added.dropped += Append(added.lines.constLast());
    }
    added.lines.append(prefix + sT);
    added.dropped += Append(added.lines.constLast());
    return added;
}

qsizetype MemoLog::Append(const QString &line)
{
    qsizetype dropped = 0;
    // A full log loses its whole front block at once, e.g. 1'000 lines with 1'000-line blocks.
    if (Count() == m_max) {
        dropped = qsizetype(m_blocks.front().ends.size());
        m_blocks.pop_front();
        m_count -= dropped;
        m_dropped += dropped;
    }
    if (m_blocks.empty() || qsizetype(m_blocks.back().ends.size()) == m_blockLines) {
        // A finished block gives back what its growth left over.
        if (!m_blocks.empty())
            m_blocks.back().text.squeeze();
        m_blocks.emplace_back();
        m_blocks.back().ends.reserve(std::size_t(m_blockLines));
    }
    Block &block = m_blocks.back();
    block.text.append(line.toUtf8());
    // Each end is the byte offset just after the line, so the previous end gives the line's start.
    block.ends.push_back(quint32(block.text.size()));
    ++m_count;
    return dropped;
}

QString MemoLog::Line(qsizetype index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const Block &block = m_blocks[std::size_t(index / m_blockLines)];
    const std::size_t at = std::size_t(index % m_blockLines);
    const quint32 begin = at == 0 ? 0 : block.ends[at - 1];
    return QString::fromUtf8(block.text.constData() + begin, qsizetype(block.ends[at] - begin));
}

QStringList MemoLog::Lines() const
{
    QStringList lines;
    lines.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        lines.append(Line(i));
    return lines;
}

void MemoLog::Clear()
{
    // Assigning an empty deque frees every block, not only its lines.
    m_blocks = {};
    m_count = 0;
    m_dropped = 0;
}

void ConsoleTrace::Memo_Add(const QString &sT)
{
    // The line is formatted and converted before the lock is taken, so only the write itself is
    // serialised.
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
