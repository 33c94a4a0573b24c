#include "core/commandqueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zel {
namespace {

TEST(CommandQueue, IsFirstInFirstOut)
{
    CommandQueue q;
    q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000"));
    q.Cmd_Push(QStringLiteral("F3"), QString(), 7);
    auto first = q.TryTake();
    auto second = q.TryTake();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sCmd, QStringLiteral("A1"));
    EXPECT_EQ(first->sVal, QStringLiteral("AC0000"));
    EXPECT_EQ(second->sCmd, QStringLiteral("F3"));
    EXPECT_EQ(second->iVal, 7);
    EXPECT_FALSE(q.TryTake());
}

TEST(CommandQueue, BoundAcceptsOneMoreThenDrops)
{
    CommandQueue q;
    for (qsizetype i = 0; i < CommandQueue::kBound; ++i)
        ASSERT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QString::number(i)));
    EXPECT_EQ(q.Count(), 20000);
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("last")));
    EXPECT_EQ(q.Count(), 20001);
    EXPECT_FALSE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("dropped")));
    EXPECT_EQ(q.Count(), 20001);

    ASSERT_TRUE(q.TryTake());
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("room again")));
    EXPECT_FALSE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("full again")));
}

TEST(CommandQueue, StopWakesABlockedConsumer)
{
    CommandQueue q;
    std::optional<TCOMMAND_MSG> got = TCOMMAND_MSG {};
    std::thread consumer([&] { got = q.WaitTake(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    q.RequestStop();
    consumer.join();
    EXPECT_FALSE(got.has_value());
}

TEST(CommandQueue, WaitTakeForTimesOutEmpty)
{
    CommandQueue q;
    EXPECT_FALSE(q.WaitTakeFor(std::chrono::milliseconds(5)).has_value());
}

TEST(CommandQueue, ManyProducersKeepTheirOrderAndLoseNothing)
{
    CommandQueue q;
    constexpr int kProducers = 6;
    constexpr int kEach = 3000; // 18000 in all: below the bound even if nothing is taken
    std::vector<int> nextExpected(kProducers, 0);
    int received = 0;
    bool inOrder = true;

    std::thread consumer([&] {
        while (received < kProducers * kEach) {
            auto msg = q.WaitTake();
            if (!msg)
                return;
            const int producer = msg->sCmd.toInt();
            const int seq = msg->sVal.toInt();
            inOrder = inOrder && seq == nextExpected[producer];
            nextExpected[producer] = seq + 1;
            ++received;
        }
    });
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&q, p] {
            for (int i = 0; i < kEach; ++i)
                q.Cmd_Push(QString::number(p), QString::number(i));
        });
    }
    for (auto &t : producers)
        t.join();
    consumer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, kProducers * kEach);
    for (int p = 0; p < kProducers; ++p)
        EXPECT_EQ(nextExpected[p], kEach);
}

} // namespace
} // namespace zel
