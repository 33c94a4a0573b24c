#include "core/tracelog.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(MemoLog, PrefixIsMinutesSecondsMilliseconds)
{
    EXPECT_EQ(LogTimePrefix(QTime(10, 7, 3, 45)), QStringLiteral("07:03.045]"));
    MemoLog log;
    EXPECT_EQ(log.Add(QStringLiteral("F3-"), QTime(23, 59, 59, 999)), QStringLiteral("59:59.999]F3-"));
}

TEST(MemoLog, LineAfterTheLimitEmptiesTheLog)
{
    MemoLog log;
    for (int i = 1; i <= 2001; ++i)
        log.Add(QString::number(i));
    EXPECT_EQ(log.Lines().size(), 2001);
    log.Add(QStringLiteral("2002"));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().first().endsWith(QStringLiteral("]2002")));
}

} // namespace
} // namespace zel
