/*
 * Tests SendCommands, which queues the commands of one change with a 1 ms gap marked on every
 * command but the first, and tests how the port thread honours those gaps. Drain turns the queue's
 * contents into comparable text, and Shape does the same for the fake device's call log. The last
 * test runs a TUSBPortThread against a scripted transport and a fake clock, once with a 7 ms
 * acknowledgement wait and once with none.
 */
#include "fakelink.h"

#include "controls/commandsender.h"
#include "core/frame.h"
#include "core/link/portthread.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel {
namespace {

// The queued entries as "value" or "value after <gap> ms".
std::vector<QString> Drain(CommandQueue &queue)
{
    std::vector<QString> out;
    // TryTake empties the queue in order; an entry whose gapMs is zero prints as its bare value.
    while (auto cmd = queue.TryTake())
        out.push_back(cmd->gapMs ? cmd->sVal + QStringLiteral(" after %1 ms").arg(cmd->gapMs) : cmd->sVal);
    return out;
}

TEST(SendCommands, MarksOneMillisecondBeforeEveryCommandButTheFirst)
{
    CommandQueue queue;
    // Compressor-on for all microphones gives three commands, E600 to E602, so two of them carry
    // the gap.
    EXPECT_TRUE(SendCommands(queue, BuildInputCompressorOn(InputTarget::Microphones(true, 1), true)));
    const std::vector<QString> expected {"E6007F", "E6017F after 1 ms", "E6027F after 1 ms"};
    EXPECT_EQ(Drain(queue), expected);
}

TEST(SendCommands, SingleAndEmptyListsAskForNoGap)
{
    CommandQueue queue;
    // This call adds nothing to the queue yet still returns true; the limiter's single command
    // that follows carries no gap.
    EXPECT_TRUE(SendCommands(queue, BuildInputEqBypass(InputTarget::Microphones(false, 3), true)));
    EXPECT_TRUE(SendCommands(queue, BuildOutputLimiterOn(OutRecord, true)));
    EXPECT_EQ(Drain(queue), std::vector<QString> {"AC0200"});
}

TEST(SendCommands, KeepsClassAndReportsAFullQueue)
{
    CommandQueue queue;
    for (qsizetype i = 0; i < CommandQueue::kBound; ++i)
        ASSERT_TRUE(queue.Cmd_Push(QStringLiteral("F3"), QString()));
    // One slot is left: the first command of the pair gets in, the second is dropped.
    EXPECT_FALSE(SendCommands(queue, BuildOutputVolume(OutMain, u"7FF000") + BuildOutputVolume(OutCenter, u"7FF000")));
    // kBound pushes plus the one command of the pair that got in: the queue takes one entry beyond
    // kBound before it refuses.
    EXPECT_EQ(queue.Count(), CommandQueue::kBound + 1);

    CommandQueue fresh;
    // Sent through SendCommands, a single command keeps its class A3, and the "40" and "00F015"
    // arguments appear unchanged inside its value text.
    ASSERT_TRUE(SendCommands(fresh, BuildInputEqBand(InputTarget::Music(), 0, u"40", u"00F015", kGraphicEqQ)));
    const auto cmd = fresh.TryTake();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->sCmd, QStringLiteral("A3"));
    EXPECT_EQ(cmd->sVal, QStringLiteral("03004000F01525"));
}

// The calls on the device with the frames left out: "W", "S <ms>", "R".
QStringList Shape(QStringList events)
{
    // Write events carry the frame bytes, so they shrink to "W" here; the frames themselves are
    // compared through calls.Writes().
    for (QString &e : events)
        if (e.startsWith(u"W "))
            e = QStringLiteral("W");
    return events;
}

TEST(SendCommands, ThePortThreadWritesTheCommandsOfOneChangeAtLeastOneMillisecondApart)
{
    struct Case
    {
        quint32 ackWaitMs;
        QStringList calls;
    };
    // With a 7 ms wait, each write is already followed by "S 7", so no 1 ms sleep is added. With 0
    // ms, an "S 1" comes before every write but the first.
    const Case cases[] = {
        // The acknowledgement wait already keeps them apart: nothing is added.
        {7, {"W", "S 7", "R", "W", "S 7", "R", "W", "S 7", "R"}},
        // Without it (the simulator's setting) the port thread keeps the gap.
        {0, {"W", "S 0", "R", "S 1", "W", "S 0", "R", "S 1", "W", "S 0", "R"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ackWaitMs);
        test::CallLog calls;
        test::FakeClock clock {calls};
        test::ScriptedTransport usb {calls, clock};
        test::RecordingUi ui;
        CommandQueue queue;
        LinkState state;
        state.P_bUSB_OpenYn = true;
        PortTimings timings;
        timings.ackWaitMs = c.ackWaitMs;
        TUSBPortThread port {queue, state, usb, ui, clock, timings};
        QList<qint64> writtenAt;
        // Every write is acknowledged at once, so the only time that passes between writes is the
        // fake clock's sleeps.
        usb.onWrite = [&](const QByteArray &) -> QList<QByteArray> {
            writtenAt.append(clock.NowMs());
            return {test::Packet("#0005OK00$")}; // acknowledged at once
        };

        const CommandList commands = BuildInputCompressorOn(InputTarget::Microphones(true, 1), true);
        ASSERT_TRUE(SendCommands(queue, commands));
        while (const auto cmd = queue.TryTake())
            ASSERT_TRUE(port.Process(*cmd));

        EXPECT_EQ(Shape(calls.Events()), c.calls);
        ASSERT_EQ(writtenAt.size(), commands.size());
        // The gaps are measured on the fake clock; in the 0 ms case only the "S 1" sleeps make
        // them at least 1.
        for (qsizetype i = 1; i < writtenAt.size(); ++i)
            EXPECT_GE(writtenAt[i] - writtenAt[i - 1], 1) << i;
        QList<QByteArray> frames;
        // Rebuilding every frame with kTailQueued checks that each command went out as a queued
        // frame, in list order.
        for (const TCOMMAND_MSG &cmd : commands)
            frames.append(BuildFrame(cmd.sCmd, cmd.sVal, kTailQueued).frame);
        EXPECT_EQ(calls.Writes(), frames);
    }
}

} // namespace
} // namespace zel
