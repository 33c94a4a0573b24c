#pragma once

// The protocol trace. Every subsystem writes its log lines through a
// TraceSink; the log window implements it on screen, tests and the console
// build implement it without a window.

#include <QString>
#include <QStringList>
#include <QTime>

#include <deque>
#include <mutex>
#include <vector>

namespace zel {

class TraceSink
{
public:
    virtual ~TraceSink() = default;
    virtual void Memo_Add(const QString &sT) = 0;
};

// "NN:SS.ZZZ]": minutes, seconds and milliseconds of the given time.
QString LogTimePrefix(const QTime &time);

// The text model of the log: the newest lines with their time prefix, up
// to a limit. Once full, the oldest hundredth of the limit goes at once (a
// view showing the lines drops them in one edit, so appending costs the same
// in a full log as in a short one), and the first drop since the log was
// started or cleared adds one notice line saying so.
class MemoLog
{
public:
    static constexpr qsizetype kDefaultMaxLines = 100'000;

    explicit MemoLog(qsizetype maxLines = kDefaultMaxLines);

    // The notice logged when the first line is dropped.
    static QString DropNotice(qsizetype maxLines);

    struct Appended
    {
        QStringList lines; // in order: the drop notice when this line started the dropping, the line
        qsizetype dropped = 0; // oldest lines dropped to make room
    };
    Appended Add(const QString &sT, const QTime &now = QTime::currentTime());
    // The held lines, oldest first.
    QStringList Lines() const;
    qsizetype Count() const { return qsizetype(m_lines.size()); }
    qsizetype MaxLines() const { return m_max; }
    // Lines dropped since the log was started or cleared.
    qint64 Dropped() const { return m_dropped; }
    void Clear();

private:
    qsizetype Append(QString line);

    qsizetype m_max;
    qsizetype m_dropChunk;
    std::deque<QString> m_lines;
    qint64 m_dropped = 0;
};

// Prints every line with its prefix to standard error; used until a window
// takes the trace, and by the command-line tools.
class ConsoleTrace : public TraceSink
{
public:
    void Memo_Add(const QString &sT) override;

private:
    std::mutex m_mutex;
};

// Collects lines in memory; thread-safe. For tests and for callers that
// replay a trace later.
class RecordingTrace : public TraceSink
{
public:
    void Memo_Add(const QString &sT) override;
    QStringList Lines() const;
    bool Contains(const QString &fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace zel
