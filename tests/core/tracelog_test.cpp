#include "core/tracelog.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(MemoLog, PrefixIsMinutesSecondsMilliseconds)
{
    EXPECT_EQ(LogTimePrefix(QTime(10, 7, 3, 45)), QStringLiteral("07:03.045]"));
    MemoLog log;
    EXPECT_EQ(log.Add(QStringLiteral("F3-"), QTime(23, 59, 59, 999)).lines,
              QStringList {QStringLiteral("59:59.999]F3-")});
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

} // namespace
} // namespace zel
