// The port thread and the connection against the device simulator, over the
// driver library, with the window side reached through queued calls.

#include "fakelink.h"
#include "simdevice.h"

#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/loadrequest.h"
#include "core/link/portthread.h"
#include "core/linkstate.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace zel {
namespace {

using namespace std::chrono_literals;

// Drives the real port thread and Connection against the simulated device through the driver
// library. The port thread reports through QueuedLinkUi bound to windowThread, so its window calls
// land in ui only while Pump runs this thread's events; Connection calls ui directly.
class SimLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator is hooked into the driver before USB_Configure, so the driver calls made
        // in the test reach it.
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData()); // no settings file there
    }

    void TearDown() override
    {
        // Teardown runs from the outside in: detector, then port thread, then the device, then the
        // simulator.
        detector.reset();
        if (port)
            port->Terminate();
        USB_CloseDevice();
        sim.Stop();
    }

    void StartLink()
    {
        // The port thread gets the queued UI and the fixture's timings; the connection gets the
        // recording UI itself.
        port = std::make_unique<TUSBPortThread>(queue, state, usb, queuedUi, clock, timings);
        port->Start();
        connection = std::make_unique<Connection>(queue, state, usb, ui, clock, dir.path());
        detector = ConnectDetector(*connection);
    }

    // Runs the window thread's events until the condition holds.
    bool Pump(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 20s)
    {
        return test::PumpUntil(condition, deadline);
    }

    bool LoadWholeState()
    {
        // Cleared first so the wait sees the 1 set by this load rather than one left over; the
        // load counts as done only once the B5 receive has also logged its normal end.
        state.CmdTimerTag = 0;
        connection->IM_UNT_PWRClick();
        return Pump([&] { return state.CmdTimerTag.load() == 1 && ui.Log().contains("B5 END - Normal"); });
    }

    static QByteArray DecodedImage(const QByteArray &recv)
    {
        // Skips the 7-character header and takes 1426 hex digits, the 713 image bytes; bad hex or
        // a wrong size gives an empty array, which is how the tests spot a cut image.
        const HexDecodeResult r = HexToBytes(recv.mid(7, 1426));
        return r.ok() && r.bytes.size() == 713 ? r.bytes : QByteArray();
    }

    test::TempDir dir;
    test::SimDevice sim {dir.path()};
    QObject windowThread;
    test::RecordingUi ui;
    QueuedLinkUi queuedUi {ui, &windowThread};
    CommandQueue queue;
    LinkState state;
    SteadyLinkClock clock;
    DriverTransport usb;
    PortTimings timings;
    std::unique_ptr<TUSBPortThread> port;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<UsbDetector> detector;
};

TEST_F(SimLinkTest, OnLineRoadFromPlugToHandedOverImage)
{
    // Started unplugged so the "replug" control drives detection, which the test follows up to
    // DEVICE READY.
    ASSERT_TRUE(sim.Start({"--unplugged", "--password", "4812"}));
    StartLink();
    ASSERT_EQ(sim.Control("replug"), "OK");
    ASSERT_TRUE(Pump([&] { return ui.Calls().contains("LED USB|DEVICE READY"); }));
    EXPECT_EQ(connection->State(), ConnectionStateKind::OffLineDevicePresent);

    ASSERT_TRUE(LoadWholeState());

    // The frames in the order the road demands; "F1" may pass the version
    // requests, which do not go through the queue.
    const QStringList frames = sim.Received();
    // Five frames: connect, the two version requests, status and image.
    ASSERT_EQ(frames.size(), 5) << frames.join('\n').toStdString();
    const auto at = [&](const char *f) { return frames.indexOf(QString::fromLatin1(f)); };
    EXPECT_GE(at("#000CF1USB CON00$"), 0);
    EXPECT_LT(at("#000CF5VERSIONCS$"), at("#000CF7VERSIONCS$"));
    EXPECT_EQ(at("#0005F300$"), 3);
    EXPECT_EQ(at("#0005B500$"), 4);
    EXPECT_EQ(connection->P_sVersion_HW_Bin, "1.00");

    // The status was read over all its packets and parsed.
    const DeviceStatus status = state.Status();
    int total = 0;
    // Characters 1 to 4 of the status hold its length in hex, so "#0090..." announces 144
    // characters; the whole text must have exactly that length.
    ASSERT_TRUE(ParseHexField(status.Status_Text.mid(1, 4).toLatin1(), &total));
    EXPECT_EQ(status.Status_Text.size(), total);
    EXPECT_TRUE(status.Status_Text.endsWith("00$"));
    EXPECT_EQ(status.System_Password, "4812");
    EXPECT_TRUE(status.System_Lock == "LOCK" || status.System_Lock == "UNLOCK") << status.System_Lock.toStdString();
    EXPECT_FALSE(status.System_Power_Mode.isEmpty());
    EXPECT_GE(state.P_iPreset_Sel_No.load(), 1);

    // The image is handed over complete.
    const QByteArray recv = state.RecvBuffer();
    // 1436 is the 7-character header, the 1426 hex digits and the closing "00$".
    EXPECT_EQ(recv.size(), 1436);
    EXPECT_TRUE(recv.startsWith("#0597B5"));
    EXPECT_TRUE(recv.endsWith("00$"));
    EXPECT_EQ(DecodedImage(recv).size(), 713);
    EXPECT_TRUE(ui.Calls().contains("PANELS OFF"));
    EXPECT_TRUE(ui.delayVisible.load()); // until the analysis has run
}

TEST_F(SimLinkTest, PasswordNeverReachesTheEditorLog)
{
    ASSERT_TRUE(sim.Start({"--password", "4812"}));
    StartLink();
    ASSERT_TRUE(LoadWholeState());
    queue.Cmd_Push("F1", "SYSTEM PASSWD 9753");
    // The device receives the new password as typed; only the editor log is masked.
    ASSERT_TRUE(Pump([&] { return sim.Received().contains("#0017F1SYSTEM PASSWD 975300$"); }));
    ASSERT_TRUE(Pump([&] { return ui.Log().contains("F1-SYSTEM PASSWD ****"); }));
    queue.Cmd_Push("F3", "");
    // Two "F3 : " lines, one from the load and one from this request, so the second status has
    // been parsed before the checks run.
    ASSERT_TRUE(Pump([&] { return ui.Log().filter("F3 : ").size() == 2; }));

    const QString log = ui.Log().join('\n');
    EXPECT_FALSE(log.contains("4812"));
    EXPECT_FALSE(log.contains("9753"));
    EXPECT_TRUE(log.contains("SYSTEM(****"));
    EXPECT_TRUE(sim.Trace().contains("4812")); // the device's own trace holds it
    EXPECT_EQ(state.Status().System_Password, "9753");
}

TEST_F(SimLinkTest, CommandsQueuedOffLineAreNeverSent)
{
    ASSERT_TRUE(sim.Start());
    StartLink();
    queue.Cmd_Push("A1", "AC0000");
    // The "XXX:" prefix marks a command dropped while off line; the last check shows it is not
    // sent later either.
    ASSERT_TRUE(Pump([&] { return ui.Log().contains("XXX:A1-AC0000"); }));
    ASSERT_TRUE(LoadWholeState());
    queue.Cmd_Push("A1", "AC0001");
    ASSERT_TRUE(Pump([&] { return sim.Received().contains("#000BA1AC000100$"); }));
    EXPECT_FALSE(sim.Received().contains("#000BA1AC000000$"));
}

TEST_F(SimLinkTest, GarbledStatusYieldsEmptyFieldsAndTheLoadGoesOn)
{
    ASSERT_TRUE(sim.Start({"--garble-status"}));
    StartLink();
    ASSERT_TRUE(LoadWholeState());
    const DeviceStatus status = state.Status();
    EXPECT_TRUE(status.Status_Text.startsWith("#G?Z!F3"));
    EXPECT_EQ(state.P_iPreset_Sel_No.load(), 0);
    for (int i = 1; i <= kPresetCount; ++i)
        EXPECT_LE(status.Preset_Names[i].size(), 12) << i;
    EXPECT_EQ(status.System_Password, "12");
    EXPECT_TRUE(status.System_Lock.isEmpty());
    EXPECT_TRUE(status.System_Power_Mode.isEmpty());
    // The garbled status does not stop the load: the image still arrives whole.
    EXPECT_EQ(DecodedImage(state.RecvBuffer()).size(), 713);
}

TEST_F(SimLinkTest, UnplugDuringImageReceiveBreaksWithThePartialImage)
{
    ASSERT_TRUE(sim.Start({"--unplug-after-b5", "5"}));
    StartLink();
    state.CmdTimerTag = 0;
    connection->IM_UNT_PWRClick();
    ASSERT_TRUE(Pump([&] { return state.CmdTimerTag.load() == 1 && ui.Log().contains("ZEL-100 USB OFF"); }));
    EXPECT_TRUE(ui.Log().contains("B5 RECV : USB CLOSE - BREAK"));
    // A cut image is handed over, but it did not end normally.
    EXPECT_FALSE(ui.Log().contains("B5 END - Normal"));
    // The device sent five packets before it went; how many of them were
    // read before the removal was seen depends on scheduling.
    const qsizetype received = state.RecvBuffer().size();
    // The partial buffer holds whole packets only, from one up to the five the device sent.
    EXPECT_TRUE(received >= 64 && received <= 5 * 64 && received % 64 == 0) << received;
    EXPECT_TRUE(DecodedImage(state.RecvBuffer()).isEmpty()); // the analysis reports it
    EXPECT_FALSE(state.P_bUSB_OpenYn.load());
    EXPECT_FALSE(ui.delayVisible.load());
    EXPECT_EQ(ui.Calls().filter("LED USB|").constLast(), "LED USB|OFF-LINE");
}

TEST_F(SimLinkTest, SilentDeviceEndsTheImageReceiveAfterTheBoundedTime)
{
    // A shorter silence limit keeps this real-time wait brief. The port is opened by hand and
    // P_bUSB_OpenYn set directly, so B5 is sent without the connection's load sequence.
    timings.imageSilenceLimitMs = 1500;
    ASSERT_TRUE(sim.Start());
    StartLink();
    ASSERT_EQ(usb.Open(), 0);
    state.P_bUSB_OpenYn = true;
    ui.Delay_Message_Display(LoadingMessage(), true);
    ASSERT_EQ(sim.Control("silent on"), "OK");
    queue.Cmd_Push("B5", "");
    ASSERT_TRUE(Pump([&] { return ui.Log().contains("B5 RECV : NO REPLY - TIME OUT"); }));
    ASSERT_TRUE(Pump([&] { return !ui.delayVisible.load(); }));
    // Once the timeout ends, enabling the panels is the last window call.
    EXPECT_EQ(ui.Calls().constLast(), "PANELS ON");
    EXPECT_EQ(state.CmdTimerTag.load(), 1);
    EXPECT_TRUE(state.RecvBuffer().isEmpty());
    EXPECT_TRUE(state.P_bUSB_OpenYn.load()); // still attached: the user may close it
}

TEST_F(SimLinkTest, FactoryDefaultCountsDotsThenReloadsTheState)
{
    ASSERT_TRUE(sim.Start({"--default-delay", "4500"}));
    StartLink();
    ASSERT_TRUE(LoadWholeState());
    const qsizetype before = sim.Received().size();

    state.CmdTimerTag = 0;
    state.System_Default_Running = true;
    queue.Cmd_Push("F1", "SYSTEM DEFAULT");
    // Deadlines of 30 s because the simulator holds back its reply for 4.5 s and the reload that
    // follows runs on top of that.
    ASSERT_TRUE(Pump([&] { return ui.LogContains("Recv : "); }, 30s));
    ASSERT_TRUE(Pump([&] { return state.CmdTimerTag.load() == 1; }, 30s));

    const QStringList dots = ui.Calls().filter("DELAY TEXT ");
    ASSERT_GE(dots.size(), 4);
    // The dots cycle two, three, one, two, one step per wait; only the first four are fixed
    // because how many appear depends on real time.
    EXPECT_EQ(dots.mid(0, 4),
              QStringList({"DELAY TEXT System initializing..", "DELAY TEXT System initializing...",
                           "DELAY TEXT System initializing.", "DELAY TEXT System initializing.."}));
    EXPECT_FALSE(state.System_Default_Running.load());
    // After the default the state is reloaded: the status, then the image.
    EXPECT_EQ(sim.Received().mid(before), QStringList({"#0013F1SYSTEM DEFAULT00$", "#0005F300$", "#0005B500$"}));
}

TEST_F(SimLinkTest, UploadedImageIsWhatTheDeviceSendsBack)
{
    ASSERT_TRUE(sim.Start());
    StartLink();
    ASSERT_TRUE(LoadWholeState());
    QByteArray image = DecodedImage(state.RecvBuffer());
    ASSERT_EQ(image.size(), 713);
    // Flipping the lowest bit of the first byte makes the read-back differ from what the device
    // held before, so the equality at the end shows the upload took.
    image[0] = char(image[0] ^ 0x01);
    const FrameResult upload = BuildUploadFrame(image.toHex().toUpper());
    ASSERT_EQ(upload.frame.size(), 1436);
    state.SetUploadFrame(upload.frame);
    const qsizetype before = sim.Received().size();

    queue.Cmd_Push("A5", "");
    // 1436 bytes make 22 full 64-byte packets and one of 28, hence 23 "A5 : " lines.
    ASSERT_TRUE(Pump([&] { return ui.Log().filter("A5 : ").size() == 23; }));
    state.CmdTimerTag = 0;
    queue.Cmd_Push("B5", "");
    ASSERT_TRUE(Pump([&] { return state.CmdTimerTag.load() == 1; }));

    const QStringList sent = sim.Received().mid(before);
    // The 23 upload pieces plus the B5 request.
    ASSERT_EQ(sent.size(), 23 + 1);
    EXPECT_TRUE(sent[0].startsWith("#0597A5"));
    EXPECT_EQ(sent[22], QString::fromLatin1(upload.frame.right(28))); // zero padding is not traced
    EXPECT_EQ(DecodedImage(state.RecvBuffer()), image);
}

} // namespace
} // namespace zel
