#include "core/tracelog.h"

#include <gtest/gtest.h>

#include <deque>

namespace zel {
namespace {

TEST(MemoLog, PrefixIsMinutesSecondsMilliseconds)
{
    EXPECT_EQ(LogTimePrefix(QTime(10, 7, 3, 45)), QStringLiteral("07:03.045]"));
    MemoLog log;
    EXPECT_EQ(log.Add(QStringLiteral("F3-"), QTime(23, 59, 59, 999)).lines,
              QStringList {QStringLiteral("59:59.999]F3-")});
}

// The stamp's zone offset, asked once a minute, gives the local clock's
// wall time: the same date and time as the instant read in the local zone.
TEST(MemoLog, LineStampsAreLocalWallTime)
{
    for (int i = 0; i < 3; ++i) {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime stamp = LogLocalNow();
        EXPECT_LE(before, stamp.toMSecsSinceEpoch());
        EXPECT_LE(stamp.toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch());
        const QDateTime local = stamp.toLocalTime();
        EXPECT_EQ(stamp.date(), local.date());
        EXPECT_EQ(stamp.time(), local.time());
    }
}

TEST(MemoLog, KeepsTheNewestLinesAndSaysOnceWhenItStartsDropping)
{
    EXPECT_EQ(MemoLog().MaxLines(), 100'000);
    MemoLog log(5);
    const QTime at(10, 0);
    const auto text = [](const QStringList &lines) {
        QStringList out;
        for (const QString &line : lines)
            out.append(line.mid(line.indexOf(u']') + 1));
        return out;
    };
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(log.Add(QString::number(i), at).lines.size(), 1);
    EXPECT_EQ(text(log.Lines()), (QStringList {"1", "2", "3", "4", "5"}));

    // The sixth line starts the dropping: the notice comes first, once.
    const QString notice = MemoLog::DropNotice(5);
    EXPECT_EQ(text(log.Add(QStringLiteral("6"), at).lines), (QStringList {notice, "6"}));
    EXPECT_EQ(text(log.Lines()), (QStringList {"3", "4", "5", notice, "6"}));
    for (int i = 7; i <= 13; ++i)
        EXPECT_EQ(log.Add(QString::number(i), at).lines.size(), 1);
    EXPECT_EQ(text(log.Lines()), (QStringList {"9", "10", "11", "12", "13"}));
    EXPECT_EQ(log.Count(), 5);
    EXPECT_EQ(log.Dropped(), 9);

    // A cleared log is a new one: it says so again when it fills up.
    log.Clear();
    EXPECT_TRUE(log.Lines().isEmpty());
    for (int i = 1; i <= 5; ++i)
        log.Add(QString::number(i), at);
    EXPECT_EQ(text(log.Add(QStringLiteral("6"), at).lines), (QStringList {notice, "6"}));
}

// A view drops what the log drops, so a full log drops a hundredth of its
// limit at once: one edit of the view per hundred lines, not one per line.
TEST(MemoLog, AFullLogDropsItsOldestHundredthAtOnce)
{
    MemoLog log(1000);
    for (int i = 1; i <= 1000; ++i)
        EXPECT_EQ(log.Add(QString::number(i)).dropped, 0);
    const MemoLog::Appended first = log.Add(QStringLiteral("1001"));
    EXPECT_EQ(first.dropped, 10);
    EXPECT_EQ(first.lines.size(), 2); // the notice and the line
    EXPECT_EQ(log.Count(), 992);
    EXPECT_TRUE(log.Lines().front().endsWith(u"]11"));
    for (int i = 1002; i <= 1009; ++i)
        EXPECT_EQ(log.Add(QString::number(i)).dropped, 0);
    EXPECT_EQ(log.Count(), 1000);
    EXPECT_EQ(log.Add(QStringLiteral("1010")).dropped, 10);
    EXPECT_EQ(log.Count(), 991);
    EXPECT_EQ(log.Dropped(), 20);
    EXPECT_TRUE(log.Lines().back().endsWith(u"]1010"));
}

// Each line reads back as it went in, by its place, whatever the limit and
// however many blocks have gone: lines of other scripts, empty and long ones.
TEST(MemoLog, EveryHeldLineReadsBackAsItWentIn)
{
    for (const qsizetype limit : {1, 7, 1055}) {
        MemoLog log(limit);
        std::deque<QString> kept;
        for (int i = 0; i < 5000; ++i) {
            const QString text = i % 3 == 0 ? QStringLiteral("프리셋 %1 Ä").arg(i)
                : i % 7 == 0                ? QString()
                                            : QString(i % 500, QChar(u'A' + i % 26));
            const MemoLog::Appended added = log.Add(text, QTime(1, 2, 3));
            // The drops come from the front, the new lines at the back.
            kept.insert(kept.end(), added.lines.begin(), added.lines.end());
            kept.erase(kept.begin(), kept.begin() + added.dropped);
        }
        SCOPED_TRACE(limit);
        ASSERT_EQ(log.Count(), qsizetype(kept.size()));
        ASSERT_LE(log.Count(), limit);
        for (qsizetype i = 0; i < log.Count(); ++i)
            ASSERT_EQ(log.Line(i), kept[std::size_t(i)]) << i;
        EXPECT_EQ(log.Lines(), QStringList(kept.begin(), kept.end()));
        EXPECT_TRUE(log.Line(-1).isNull());
        EXPECT_TRUE(log.Line(log.Count()).isNull());
    }
}

} // namespace
} // namespace zel
