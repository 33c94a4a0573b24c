#pragma once

// The protocol trace. Every subsystem writes its log lines through a
// TraceSink; the log window implements it on screen, tests and the console
// build implement it without a window.

#include <QByteArray>
#include <QDateTime>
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

// The local time a log line is stamped with; safe from any thread. Asking
// for the local time checks the zone file every time, a line costs more
// for it than for all the rest: the zone's offset is asked again only once
// a minute, soon enough for a clock change or a move to another zone.
QDateTime LogLocalNow();

// The text model of the log: the newest lines with their time prefix, up
// to a limit. Once full, the oldest hundredth of the limit goes at once (a
// view showing the lines drops them in one edit, so appending costs the same
// in a full log as in a short one), and the first drop since the log was
// started or cleared adds one notice line saying so.
//
// The lines are kept as UTF-8 in blocks of one hundredth each, a block's
// text in one piece: a full log of short lines holds little more than their
// characters, and dropping the oldest hundredth frees one block.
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
    // Line `index` of the held lines, 0 the oldest.
    QString Line(qsizetype index) const;
    // The held lines, oldest first.
    QStringList Lines() const;
    qsizetype Count() const { return m_count; }
    qsizetype MaxLines() const { return m_max; }
    // Lines dropped since the log was started or cleared.
    qint64 Dropped() const { return m_dropped; }
    void Clear();

private:
    struct Block
    {
        QByteArray text;
        std::vector<quint32> ends; // where each line's text ends
    };

    qsizetype Append(const QString &line);

    qsizetype m_max;
    qsizetype m_blockLines; // also how many lines go at once
    std::deque<Block> m_blocks; // every block but the last holds m_blockLines lines
    qsizetype m_count = 0;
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
