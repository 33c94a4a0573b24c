#pragma once

// The protocol trace. Every subsystem writes its log lines through a
// TraceSink; the log window implements it on screen, tests and the console
// build implement it without a window.

#include <QString>
#include <QStringList>
#include <QTime>

#include <mutex>

namespace zel {

class TraceSink
{
public:
    virtual ~TraceSink() = default;
    virtual void Memo_Add(const QString &sT) = 0;
};

// "NN:SS.ZZZ]": minutes, seconds and milliseconds of the given time.
QString LogTimePrefix(const QTime &time);

// The text model of the log: lines with their time prefix, emptied (not
// trimmed) once more than kMaxLines are held, so it never exceeds
// kMaxLines + 1 lines.
class MemoLog
{
public:
    static constexpr qsizetype kMaxLines = 2000;

    // Returns the full line as stored.
    QString Add(const QString &sT, const QTime &now = QTime::currentTime());
    const QStringList &Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    QStringList m_lines;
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
