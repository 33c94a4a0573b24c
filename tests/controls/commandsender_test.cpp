#include "controls/commandsender.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

// Readable failure messages for value texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel {
namespace {

// Records pushes and pauses in one timeline, so the test sees exactly
// where the gaps fall.
struct Timeline
{
    CommandQueue queue;
    std::vector<QString> events;

    CommandPause Pause()
    {
        return [this](std::chrono::milliseconds gap) {
            // Everything pushed so far is in the queue before the pause.
            while (auto cmd = queue.TryTake())
                events.push_back(cmd->sVal);
            events.push_back(QStringLiteral("pause %1").arg(gap.count()));
        };
    }
    void Drain()
    {
        while (auto cmd = queue.TryTake())
            events.push_back(cmd->sVal);
    }
};

TEST(SendCommands, PausesOneMillisecondBetweenCommandsOnly)
{
    Timeline t;
    EXPECT_TRUE(SendCommands(t.queue, BuildInputCompressorOn(InputTarget::Microphones(true, 1), true), t.Pause()));
    t.Drain();
    const std::vector<QString> expected {"E6007F", "pause 1", "E6017F", "pause 1", "E6027F"};
    EXPECT_EQ(t.events, expected);
}

TEST(SendCommands, SingleAndEmptyListsNeverPause)
{
    Timeline t;
    EXPECT_TRUE(SendCommands(t.queue, BuildInputEqBypass(InputTarget::Microphones(false, 3), true), t.Pause()));
    EXPECT_TRUE(SendCommands(t.queue, BuildOutputLimiterOn(OutRecord, true), t.Pause()));
    t.Drain();
    EXPECT_EQ(t.events, std::vector<QString> {"AC0200"});
}

TEST(SendCommands, KeepsClassAndReportsAFullQueue)
{
    CommandQueue queue;
    for (qsizetype i = 0; i < CommandQueue::kBound; ++i)
        ASSERT_TRUE(queue.Cmd_Push(QStringLiteral("F3"), QString()));
    int pauses = 0;
    const auto count = [&pauses](std::chrono::milliseconds) { ++pauses; };
    // One slot is left: the first command of the pair gets in, the second is dropped.
    EXPECT_FALSE(
        SendCommands(queue, BuildOutputVolume(OutMain, u"7FF000") + BuildOutputVolume(OutCenter, u"7FF000"), count));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(queue.Count(), CommandQueue::kBound + 1);

    CommandQueue fresh;
    ASSERT_TRUE(SendCommands(fresh, BuildInputEqBand(InputTarget::Music(), 0, u"40", u"00F015", kGraphicEqQ), count));
    const auto cmd = fresh.TryTake();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->sCmd, QStringLiteral("A3"));
    EXPECT_EQ(cmd->sVal, QStringLiteral("03004000F01525"));
}

} // namespace
} // namespace zel
