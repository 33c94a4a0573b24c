#include "core/tracelog.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(MemoLog, PrefixIsMinutesSecondsMilliseconds)
{
    EXPECT_EQ(LogTimePrefix(QTime(10, 7, 3, 45)), QStringLiteral("07:03.045]"));
    MemoLog log;
    EXPECT_EQ(log.Add(QStringLiteral("F3-"), QTime(23, 59, 59, 999)), QStringList {QStringLiteral("59:59.999]F3-")});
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
        EXPECT_EQ(log.Add(QString::number(i), at).size(), 1);
    EXPECT_EQ(text(log.Lines()), (QStringList {"1", "2", "3", "4", "5"}));

    // The sixth line starts the dropping: the notice comes first, once.
    const QString notice = MemoLog::DropNotice(5);
    EXPECT_EQ(text(log.Add(QStringLiteral("6"), at)), (QStringList {notice, "6"}));
    EXPECT_EQ(text(log.Lines()), (QStringList {"3", "4", "5", notice, "6"}));
    for (int i = 7; i <= 13; ++i)
        EXPECT_EQ(log.Add(QString::number(i), at).size(), 1);
    EXPECT_EQ(text(log.Lines()), (QStringList {"9", "10", "11", "12", "13"}));
    EXPECT_EQ(log.Count(), 5);
    EXPECT_EQ(log.Dropped(), 9);

    // A cleared log is a new one: it says so again when it fills up.
    log.Clear();
    EXPECT_TRUE(log.Lines().isEmpty());
    for (int i = 1; i <= 5; ++i)
        log.Add(QString::number(i), at);
    EXPECT_EQ(text(log.Add(QStringLiteral("6"), at)), (QStringList {notice, "6"}));
}

} // namespace
} // namespace zel
