/*
 * Tests CommandQueue, a first-in-first-out queue of TCOMMAND_MSG entries. Each entry holds a
 * command, a text value and an integer value. Producers fill it with Cmd_Push or PushNumbered, and
 * consumers drain it with TryTake, WaitTake or WaitTakeFor. Each push must pass an optional gate
 * callback and a size bound, and RequestStop turns consumers away until ResetStop. The blocking
 * tests park a consumer thread and poll Waiting(), so the push or stop under test lands while that
 * thread really waits.
 */
#include "core/commandqueue.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zel {
namespace {

TEST(CommandQueue, IsFirstInFirstOut)
{
    CommandQueue q;
    q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000"));
    // The third argument fills iVal, and an empty QString() is stored as the text value.
    q.Cmd_Push(QStringLiteral("F3"), QString(), 7);
    auto first = q.TryTake();
    auto second = q.TryTake();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sCmd, QStringLiteral("A1"));
    EXPECT_EQ(first->sVal, QStringLiteral("AC0000"));
    EXPECT_EQ(second->sCmd, QStringLiteral("F3"));
    EXPECT_EQ(second->iVal, 7);
    // Taking from an empty queue returns an empty optional at once instead of blocking.
    EXPECT_FALSE(q.TryTake());
}

TEST(CommandQueue, AClosedGateRefusesPushesUntilItOpensOrIsCleared)
{
    CommandQueue q;
    bool open = false;
    // The gate is called at each push, so flipping the captured flag takes effect without setting
    // the gate again.
    q.SetGate([&open] { return open; });
    EXPECT_FALSE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000")));
    // A refused PushNumbered returns 0, and LastPushed shows that no number was used up.
    EXPECT_EQ(q.PushNumbered(QStringLiteral("B5"), QString()), 0u);
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.LastPushed(), 0u);
    open = true;
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000")));
    open = false;
    // An empty function removes the gate, so the push below succeeds although the flag is false
    // again.
    q.SetGate({});
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("F3"), QString()));
    EXPECT_EQ(q.Count(), 2);
}

TEST(CommandQueue, BoundAcceptsOneMoreThenDrops)
{
    CommandQueue q;
    for (qsizetype i = 0; i < CommandQueue::kBound; ++i)
        ASSERT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QString::number(i)));
    EXPECT_EQ(q.Count(), 20000);
    // The bound check lets the count reach kBound + 1: with 20000 queued one more is accepted, and
    // at 20001 pushes are refused.
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("last")));
    EXPECT_EQ(q.Count(), 20001);
    EXPECT_FALSE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("dropped")));
    EXPECT_EQ(q.Count(), 20001);

    ASSERT_TRUE(q.TryTake());
    // Taking one brings the count back to 20000, which again has room for exactly one.
    EXPECT_TRUE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("room again")));
    EXPECT_FALSE(q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("full again")));
}

// A consumer parked in WaitTake, started by the test and joined at its end.
class BlockedConsumer : public ::testing::Test
{
protected:
    // Returns only once Waiting() reports the thread inside WaitTake. A fatal failure here ends
    // only Park, and TearDown still stops and joins the thread.
    void Park()
    {
        consumer = std::thread([this] {
            got = q.WaitTake();
            done = true;
        });
        ASSERT_TRUE(test::WaitUntil([this] { return q.Waiting() == 1; }));
    }
    void TearDown() override
    {
        if (!consumer.joinable())
            return;
        q.RequestStop(); // never leave the thread waiting
        consumer.join();
    }

    CommandQueue q;
    std::thread consumer;
    // Starts as a non-empty value, so an empty optional afterwards proves WaitTake itself returned
    // nothing.
    std::optional<TCOMMAND_MSG> got = TCOMMAND_MSG {QStringLiteral("unset"), {}, 0};
    // Atomic because the consumer thread writes it while the test thread reads it.
    std::atomic<bool> done = false;
};

TEST_F(BlockedConsumer, StopWakesItEmptyHanded)
{
    Park();
    EXPECT_FALSE(done);
    q.RequestStop();
    consumer.join();
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(q.Waiting(), 0);
}

TEST_F(BlockedConsumer, APushHandsItTheCommand)
{
    Park();
    q.Cmd_Push(QStringLiteral("F3"), QStringLiteral("x"), 9);
    consumer.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->sCmd, QStringLiteral("F3"));
    EXPECT_EQ(got->iVal, 9);
    // The command went to the waiting consumer and left nothing queued.
    EXPECT_EQ(q.Count(), 0);
}

TEST(CommandQueue, StopIsStickyAndKeepsQueuedCommandsUntilReset)
{
    CommandQueue q;
    q.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000"));
    q.RequestStop();
    // A consumer arriving after the stop does not wait, nor take anything.
    EXPECT_FALSE(q.WaitTake().has_value());
    // Even a ten-second timeout returns at once after a stop.
    EXPECT_FALSE(q.WaitTakeFor(std::chrono::seconds(10)).has_value());
    EXPECT_EQ(q.Count(), 1);
    // ResetStop clears the stop, and the command queued before it is still first in line.
    q.ResetStop();
    const auto kept = q.WaitTake();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->sVal, QStringLiteral("AC0000"));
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
        // An empty take (a stop) ends the loop early, and the count checks below then fail.
        while (received < kProducers * kEach) {
            auto msg = q.WaitTake();
            if (!msg)
                return;
            // Each producer sends its index as the command and its running count as the value.
            // This lets per-producer order be checked while the producers interleave.
            const int producer = msg->sCmd.toInt();
            const int seq = msg->sVal.toInt();
            // nextExpected, inOrder and received are touched only by the consumer thread, and the
            // test reads them after the join.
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
    // Joined after the producers, once the consumer has counted all 18000 messages.
    consumer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, kProducers * kEach);
    for (int p = 0; p < kProducers; ++p)
        EXPECT_EQ(nextExpected[p], kEach);
}

} // namespace
} // namespace zel
