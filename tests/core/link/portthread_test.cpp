/*
 * Unit tests of TUSBPortThread against the fakes. Most call Process on the test thread with one
 * TCOMMAND_MSG, then compare the CallLog events, the bytes written and the RecordingUi lines; a
 * few Start the thread, push through CommandQueue and wait with WaitUntil. FakeClock moves only
 * through sleeps and empty reads, so silence limits of 10 s and 120 s pass in no real time and
 * their length is checked on the clock. The last two tests read PortTimings from a settings file.
 */
#include "fakelink.h"

#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/portthread.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zel {
namespace {

using test::ImageReply;
using test::Packet;

QByteArray TestImage()
{
    // Byte i holds i*7+1 cut to a char, e.g. 1, 8, 15 and then 4 at i = 37, so neighbouring bytes
    // differ and the first byte is not zero.
    QByteArray image(713, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 1);
    return image;
}

class PortThreadTest : public ::testing::Test
{
protected:
    // Every test starts with the link marked open; the off-line tests clear the flag themselves.
    void SetUp() override { state.P_bUSB_OpenYn = true; }

    // The third field is 0 for a plain request; tests that save to a PC file pass kImageToPcFile
    // instead. A false result is what the dump test reads as the thread ending.
    bool Run(const QString &cls, const QString &value = {}) { return port.Process(TCOMMAND_MSG {cls, value, 0}); }

    test::CallLog calls;
    test::FakeClock clock {calls};
    test::ScriptedTransport usb {calls, clock};
    test::RecordingUi ui;
    CommandQueue queue;
    LinkState state;
    // Built without timings, so the silence tests below rely on 10 s for the image and 120 s for
    // the factory default.
    TUSBPortThread port {queue, state, usb, ui, clock};
};

struct ExchangeCase
{
    const char *cls;
    const char *value;
    QStringList events; // with the device answering one packet per read
};

TEST_F(PortThreadTest, EachClassWritesWaitsAndReadsAsItsTableRowSays)
{
    // A1, A3 and F1 wait 7 ms for the acknowledgement; F3 waits a further 577 ms before reading,
    // B5 reads at once and BF waits 300 ms. Q9 produces no event.
    const QList<ExchangeCase> cases = {
        {"A1", "AC0000", {"W #000BA1AC000000$", "S 7", "R"}},
        {"A3", "B10001", {"W #000BA3B1000100$", "S 7", "R"}},
        {"F1", "USB CON", {"W #000CF1USB CON00$", "S 7", "R"}},
        {"F3", "", {"W #0005F300$", "S 7", "S 577", "R"}},
        {"B5", "", {"W #0005B500$", "R"}},
        {"BF", "X", {"W #0006BFX00$", "S 300", "R"}},
        {"Q9", "", {}}, // unknown classes are logged and dropped
    };
    test::TempDir dir;
    // The BF dump needs a file to write to.
    state.SetPresetPcFileName(dir.file("dump.hex"));
    usb.onWrite = [](const QByteArray &frame) -> QList<QByteArray> {
        // Replies by class: a status packet for F3, an end-marked packet for any class starting
        // with B, a short OK otherwise; each fits one packet, so every row reads once.
        if (frame.mid(5, 2) == "F3")
            return {Packet("#0010F3 CURPRESET:01")};
        if (frame.mid(5, 1) == "B")
            return {Packet("#0007B500$")};
        return {Packet("#0005OK00$")};
    };
    for (const ExchangeCase &c : cases) {
        SCOPED_TRACE(c.cls);
        calls.Clear();
        ASSERT_TRUE(Run(QString::fromLatin1(c.cls), QString::fromLatin1(c.value)));
        EXPECT_EQ(calls.Events(), c.events);
        // Every class, Q9 included, leaves a "class-value" line in the editor log.
        EXPECT_TRUE(ui.Log().contains(QStringLiteral("%1-%2").arg(c.cls, c.value)));
    }
}

TEST_F(PortThreadTest, CommandsTakenOffLineAreLoggedAndNeverSent)
{
    // Commands taken while the flag is clear are logged with "XXX:" and dropped; the flag is then
    // set and the next command goes through.
    state.P_bUSB_OpenYn = false;
    port.Start();
    queue.Cmd_Push("A1", "AC0000");
    queue.Cmd_Push("F1", "SYSTEM PASSWD 9876");
    ASSERT_TRUE(test::WaitUntil([&] { return ui.Log().size() == 2; }));

    state.P_bUSB_OpenYn = true;
    queue.Cmd_Push("A3", "B10001");
    // Waits until the A3 exchange has both written and read before the thread is stopped.
    ASSERT_TRUE(test::WaitUntil([&] { return calls.Writes().size() == 1 && usb.Reads() == 1; }));
    port.Terminate();

    EXPECT_EQ(ui.Log().mid(0, 2), QStringList({"XXX:A1-AC0000", "XXX:F1-SYSTEM PASSWD ****"}));
    EXPECT_EQ(calls.Writes(), QList<QByteArray>({"#000BA3B1000100$"}));
    // The queue counter reports 0 once the queue has drained.
    EXPECT_TRUE(ui.Calls().contains("COUNTER Queue :       0"));
}

TEST_F(PortThreadTest, StatusReplyIsReadOverThePacketsItsLengthAnnounces)
{
    struct Case
    {
        QByteArray first;
        int reads;
    };
    const QList<Case> cases = {
        {"#0090F3 CURPRESET:05", 3}, // 144 bytes
        {"#0040F3", 1},
        {"#0041F3", 2},
        {"#00G0F3 CURPRESET:05", 1}, // length is not hexadecimal
        {"#00", 1}, // too short to hold a length
        {"", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.constData());
        const int before = usb.Reads();
        usb.QueueReply(Packet(c.first));
        usb.QueueReply(Packet("PRS05   MY SONG     "));
        usb.QueueReply(Packet(" SYSTEM(1234 LOCK LAST)"));
        ASSERT_TRUE(Run("F3"));
        EXPECT_EQ(usb.Reads() - before, c.reads);
        // Drains the unread packets so the next case starts on its own first packet.
        while (usb.Reads() - before < 3)
            usb.Read(); // drop what the case did not read
    }
}

TEST_F(PortThreadTest, StatusTextFillsPresetNamesLedLineAndSystemFields)
{
    // One long text, cut into packets by QueueReply; its length field 0xB0 announces 176
    // characters.
    usb.QueueReply("#00B0F3 CURPRESET:27 PRS01ABCFIRST       PRS27xyzMY SONG     "
                   "SYSTEM(4321 UNLOCK INIT) VOL(MI:000000-111111)");
    // With this flag set the status text is also passed to the remote status call checked below.
    state.Remocon_Status_Requested = true;
    ASSERT_TRUE(Run("F3"));

    const DeviceStatus status = state.Status();
    EXPECT_EQ(state.P_iPreset_Sel_No.load(), 27);
    EXPECT_EQ(status.Preset_Names[1], "FIRST");
    EXPECT_EQ(status.Preset_Names[27], "MY SONG");
    EXPECT_TRUE(status.Preset_Names[2].isEmpty());
    EXPECT_EQ(status.System_Password, "4321");
    EXPECT_EQ(status.System_Lock, "UNLOCK");
    // The mode word "INIT" is stored as "INITIAL".
    EXPECT_EQ(status.System_Power_Mode, "INITIAL");
    EXPECT_TRUE(status.Status_Text.startsWith("#00B0F3 CURPRESET:27"));
    EXPECT_TRUE(ui.Calls().contains("LED3 [ PRESET 27 : MY SONG ]|27"));
    EXPECT_TRUE(ui.Calls().contains("REMOTE " + status.Status_Text));

    // The password stays out of the trace.
    const QString f3Line = ui.Log().filter("F3 : ").value(0);
    EXPECT_TRUE(f3Line.contains("SYSTEM(**** UNLOCK INIT)"));
    EXPECT_FALSE(ui.Log().join('\n').contains("4321"));
}

TEST_F(PortThreadTest, FollowUpOfThePowerButtonTag)
{
    // Every F3 gets the same short status naming preset 3.
    usb.onWrite = [](const QByteArray &) -> QList<QByteArray> { return {"#0020F3 PRS03...THIRD"}; };

    // With the load-state tag, the F3 queues a B5 and clears the tag.
    state.PowerButtonTag = FollowUpLoadState;
    ASSERT_TRUE(Run("F3"));
    EXPECT_EQ(state.PowerButtonTag.load(), FollowUpNone);
    const std::optional<TCOMMAND_MSG> next = queue.TryTake();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->sCmd, "B5");
    EXPECT_TRUE(next->sVal.isEmpty());

    // With the preset-list tag no command follows; the delay is hidden, the presets switch to the
    // device view and a line is logged for each preset, empty names included.
    state.PowerButtonTag = FollowUpPresetList;
    ASSERT_TRUE(Run("F3"));
    EXPECT_EQ(state.PowerButtonTag.load(), FollowUpNone);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(ui.Calls().contains("DELAY HIDE"));
    EXPECT_TRUE(ui.Calls().contains("PRESETS DEVICE"));
    const QStringList presets = ui.Log().filter(QRegularExpression("^PRESET \\d\\d : "));
    ASSERT_EQ(presets.size(), kPresetCount);
    EXPECT_EQ(presets[2], "PRESET 03 : THIRD");
    EXPECT_EQ(presets[59], "PRESET 60 : ");

    ASSERT_TRUE(Run("F3")); // tag 0: nothing follows
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(PortThreadTest, ImageReceiveEndsAtTheFirstDollarAndIsHandedOver)
{
    const QByteArray reply = ImageReply(TestImage());
    ASSERT_EQ(reply.size(), 1436);
    QByteArray wire = reply;
    // The frame's own closing "$" is followed by more bytes in its last packet; reading stops at
    // that first "$", so neither they nor the next packet are read, and 22 full packets plus the
    // 28-byte remainder give 23 reads.
    wire.append("$EXTRA"); // same packet, after the end mark
    usb.QueueReply(wire);
    usb.QueueReply(Packet("#0007B500$")); // must not be read

    ASSERT_TRUE(Run("B5"));

    EXPECT_EQ(usb.Reads(), 23);
    EXPECT_EQ(state.RecvBuffer(), reply);
    EXPECT_EQ(ImageTextOf(state.RecvBuffer()), TestImage().toHex().toUpper());
    EXPECT_EQ(state.CmdTimerTag.load(), 1);
    const QStringList log = ui.Log();
    EXPECT_EQ(log.value(1), "B5 START");
    // After the request and START lines comes one line per packet, numbered 01 to 23 with its
    // bytes in spaced hex, then the end line at 25.
    EXPECT_TRUE(log.value(2).startsWith("B5 01 : 23 30 35 39 37 42 35 "));
    EXPECT_TRUE(log.value(24).startsWith("B5 23 : "));
    EXPECT_EQ(log.value(25), "B5 END - Normal");
    // The window hears of it as an event, once.
    EXPECT_EQ(ui.Calls().count("IMAGE READY"), 1);
}

TEST_F(PortThreadTest, UnplugDuringImageReceiveBreaksAndHandsOverThePartialImage)
{
    usb.QueueReply(ImageReply(TestImage()).left(64 * 5));
    // count is the number of earlier reads, so 4 means the fifth read: it still returns its
    // packet, after which the receive stops.
    usb.beforeRead = [this](int count) {
        if (count == 4)
            state.P_bUSB_OpenYn = false; // removal reported while the fifth packet comes in
    };
    ASSERT_TRUE(Run("B5"));

    EXPECT_EQ(usb.Reads(), 5);
    EXPECT_TRUE(ui.Log().contains("B5 RECV : USB CLOSE - BREAK"));
    EXPECT_EQ(state.RecvBuffer().size(), 64 * 5);
    EXPECT_EQ(state.CmdTimerTag.load(), 1);
    EXPECT_EQ(ui.Calls().count("IMAGE READY"), 1);
}

TEST_F(PortThreadTest, SilentDeviceEndsTheImageReceiveAfterTheBoundedTime)
{
    usb.QueueReply(ImageReply(TestImage()).left(64 * 3));
    ui.delayVisible = true;
    ASSERT_TRUE(Run("B5"));

    // Three packets, then empty reads of 100 ms each for 10 s.
    EXPECT_EQ(usb.Reads(), 3 + 100);
    EXPECT_GE(clock.NowMs(), 10'000);
    EXPECT_TRUE(ui.Log().contains("B5 RECV : NO REPLY - TIME OUT"));
    EXPECT_EQ(state.RecvBuffer().size(), 64 * 3);
    const QStringList tail = ui.Calls().mid(ui.Calls().size() - 2);
    // The delay is hidden and the panels enabled as the last two window calls.
    EXPECT_EQ(tail, QStringList({"DELAY HIDE", "PANELS ON"}));
    EXPECT_FALSE(ui.delayVisible);
}

TEST_F(PortThreadTest, ImageForAPcFileIsWrittenWholeOrNotAtAll)
{
    test::TempDir dir;
    const QString target = dir.file("song.zpr");
    state.SetPresetPcFileName(target);
    const QByteArray reply = ImageReply(TestImage());

    struct Case
    {
        const char *name;
        QByteArray wire;
        bool written;
    };
    const QList<Case> cases = {
        {"complete", reply, true},
        {"cut short by a silent device", reply.left(600), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is recreated with old content each time, so the check can tell whether this
        // case replaced it.
        QFile::remove(target);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("OLD CONTENT\r\n");
        }
        ui.delayVisible = true;
        state.P_bLast_Status_Get = true;
        usb.QueueReply(c.wire);
        ASSERT_TRUE(port.Process(TCOMMAND_MSG {"B5", {}, kImageToPcFile}));

        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.written ? TestImage().toHex().toUpper() + "\r\n" : QByteArray("OLD CONTENT\r\n"));
        EXPECT_EQ(ui.LogContains("B5 RECV : LAST STATUS GET - FILE WRITE ERROR.[" + target + "]"), !c.written);
        EXPECT_TRUE(ui.LogContains("B5 END - P_bLast_Status_Get"));
        EXPECT_FALSE(state.P_bLast_Status_Get.load());
        EXPECT_FALSE(ui.delayVisible);
        // A save to the PC file is not handed to the analysis, so the tag stays 0;
        // P_bLast_Status_Get is cleared either way.
        EXPECT_EQ(state.CmdTimerTag.load(), 0); // not handed to the analysis
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"song.zpr"})); // no temporary left
    }
}

TEST_F(PortThreadTest, UnwritablePcFileIsLoggedAndTheThreadGoesOn)
{
    test::TempDir dir;
    const QString target = dir.file("missing/folder/song.zpr");
    state.SetPresetPcFileName(target);
    state.P_bLast_Status_Get = true;
    usb.QueueReply(ImageReply(TestImage()));
    // A file that cannot be written is only logged: Process still returns true and the panels come
    // back on.
    EXPECT_TRUE(port.Process(TCOMMAND_MSG {"B5", {}, kImageToPcFile}));
    EXPECT_TRUE(ui.Log().contains("B5 RECV : LAST STATUS GET - FILE WRITE ERROR.[" + target + "]"));
    EXPECT_FALSE(state.P_bLast_Status_Get.load());
    EXPECT_TRUE(ui.Calls().contains("PANELS ON"));
}

TEST_F(PortThreadTest, OnlyTheSavesOwnReadGoesToTheFile)
{
    test::TempDir dir;
    const QString target = dir.file("song.zpr");
    state.SetPresetPcFileName(target);
    // A read queued before the save (a read-back) comes while the save waits.
    state.P_bLast_Status_Get = true;
    usb.QueueReply(ImageReply(TestImage()));
    // A plain B5 with P_bLast_Status_Get set is handed to the window and leaves both the file and
    // the flag alone.
    ASSERT_TRUE(Run("B5"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(state.CmdTimerTag.load(), 1); // handed to the window
    EXPECT_TRUE(state.P_bLast_Status_Get.load());

    state.CmdTimerTag = 0;
    usb.QueueReply(ImageReply(TestImage()));
    ASSERT_TRUE(port.Process(TCOMMAND_MSG {"B5", {}, kImageToPcFile}));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(state.P_bLast_Status_Get.load());
    EXPECT_EQ(state.CmdTimerTag.load(), 0);
}

TEST_F(PortThreadTest, DumpGoesToTheFileAndAWriteFailureEndsTheThread)
{
    test::TempDir dir;
    state.SetPresetPcFileName(dir.file("dump.hex"));
    usb.QueueReply(ImageReply(TestImage()));
    ASSERT_TRUE(Run("BF", "ANY"));
    QFile file(dir.file("dump.hex"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TestImage().toHex().toUpper() + "\r\n");
    EXPECT_TRUE(ui.Log().contains("BF START"));
    EXPECT_TRUE(ui.LogContains("BF 01 : 23 30 35 39 37 42 35"));
    EXPECT_TRUE(ui.Log().contains("BF END"));
    EXPECT_EQ(state.CmdTimerTag.load(), 0);

    // Unlike the B5 save, a failing BF dump makes Process return false and logs a USB error.
    state.SetPresetPcFileName(dir.file("no/such/dir/dump.hex"));
    usb.QueueReply(ImageReply(TestImage()));
    EXPECT_FALSE(Run("BF", "ANY"));
    EXPECT_TRUE(ui.Log().constLast().startsWith("USB ERR : "));
}

TEST_F(PortThreadTest, UploadIsWrittenAsZeroPaddedPackets)
{
    const FrameResult upload = BuildUploadFrame(TestImage().toHex().toUpper());
    ASSERT_EQ(upload.frame.size(), 1436);
    state.SetUploadFrame(upload.frame);
    ui.delayVisible = true;
    ASSERT_TRUE(Run("A5"));

    const QList<QByteArray> writes = calls.Writes();
    // 1436 bytes are sent as 22 full packets and one of 28 bytes padded with 36 zeros.
    ASSERT_EQ(writes.size(), 23);
    QByteArray joined;
    for (const QByteArray &w : writes) {
        EXPECT_EQ(w.size(), 64);
        joined += w;
    }
    EXPECT_EQ(joined.left(1436), upload.frame);
    EXPECT_EQ(writes.last().mid(28), QByteArray(36, '\0'));
    EXPECT_EQ(writes.last().left(28), upload.frame.right(28));
    EXPECT_EQ(calls.Events().filter("S ").size(), 0); // no wait between pieces
    EXPECT_EQ(calls.Events().constLast(), "R");
    EXPECT_EQ(ui.Log().filter("A5 : ").size(), 23);
    EXPECT_FALSE(ui.delayVisible);
}

TEST_F(PortThreadTest, FactoryDefaultWaitShowsProgressThenReloads)
{
    state.System_Default_Running = true;
    usb.beforeRead = [this](int count) {
        // Read 0 is the acknowledgement and reads 1 to 4 find nothing, alongside four 1000 ms
        // waits that step the dots; the reply queued here is what read 5 returns.
        if (count == 5) // acknowledgement, then four empty reads
            usb.QueueReply(Packet("#0009F1 DONE$"));
    };
    ASSERT_TRUE(Run("F1", "SYSTEM DEFAULT"));

    EXPECT_EQ(calls.Events().filter("S 1000").size(), 4);
    EXPECT_EQ(ui.Calls().filter("DELAY TEXT"),
              QStringList({"DELAY TEXT System initializing..", "DELAY TEXT System initializing...",
                           "DELAY TEXT System initializing.", "DELAY TEXT System initializing.."}));
    EXPECT_TRUE(ui.Log().contains("Recv : #0009F1 DONE$"));
    EXPECT_FALSE(state.System_Default_Running.load());
    // The whole state is read again.
    EXPECT_EQ(state.PowerButtonTag.load(), FollowUpLoadState);
    const std::optional<TCOMMAND_MSG> next = queue.TryTake();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->sCmd, "F3");
    // In the last four window calls the wait screen is taken down, then put up again for the
    // reload.
    const QStringList tail = ui.Calls().mid(ui.Calls().size() - 4);
    EXPECT_EQ(tail[0], "PANELS ON");
    EXPECT_EQ(tail[1], "DELAY HIDE");
    EXPECT_EQ(tail[2], "PANELS OFF");
    EXPECT_TRUE(tail[3].startsWith("DELAY SHOW System State is loading.\r\n\r\nCould take a few minutes..."));
}

TEST_F(PortThreadTest, FactoryDefaultWaitEndsWithoutReplyOnSilenceOrUnplug)
{
    struct Case
    {
        const char *name;
        bool unplugAtFifthRead;
        const char *line;
    };
    const QList<Case> cases = {
        {"silent device", false, "SYSTEM DEFAULT RECV : NO REPLY - TIME OUT"},
        {"device removed", true, "SYSTEM DEFAULT RECV : USB CLOSE - BREAK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int firstRead = usb.Reads();
        state.P_bUSB_OpenYn = true;
        state.System_Default_Running = true;
        ui.delayVisible = true;
        // The read counter keeps counting across cases, so the fifth read of this case is
        // firstRead + 4.
        usb.beforeRead = [&](int count) {
            if (c.unplugAtFifthRead && count == firstRead + 4)
                state.P_bUSB_OpenYn = false;
        };
        const qint64 start = clock.NowMs();
        ASSERT_TRUE(Run("F1", "SYSTEM DEFAULT"));
        EXPECT_TRUE(ui.Log().contains(QString::fromLatin1(c.line)));
        EXPECT_FALSE(state.System_Default_Running.load());
        EXPECT_FALSE(ui.delayVisible);
        EXPECT_EQ(ui.Calls().constLast(), "DELAY HIDE");
        EXPECT_EQ(queue.Count(), 0); // nothing is reloaded
        if (!c.unplugAtFifthRead) {
            // Only the silent case waits out the full limit; the removal ends the wait early.
            EXPECT_GE(clock.NowMs() - start, 120'000);
        }
    }
}

TEST_F(PortThreadTest, DriverErrorEndsTheThreadAndLaterCommandsStayQueued)
{
    usb.writeError = "pipe stalled";
    port.Start();
    queue.Cmd_Push("A1", "AC0000");
    // The thread finishes after the first write throws; the two later commands stay in the queue.
    ASSERT_TRUE(test::WaitUntil([&] { return port.Finished(); }));
    queue.Cmd_Push("A1", "AC0001");
    queue.Cmd_Push("A1", "AC0002");
    EXPECT_EQ(ui.Log().constLast(), "USB ERR : pipe stalled");
    EXPECT_EQ(queue.Count(), 2);
}

TEST_F(PortThreadTest, DriverErrorTakesTheLinkDownAndTellsTheWindow)
{
    usb.writeError = "pipe stalled";
    port.Start();
    queue.Cmd_Push("A1", "AC0000");
    ASSERT_TRUE(test::WaitUntil([&] { return ui.Calls().contains("PORT STOPPED pipe stalled"); }));
    // By the time the window hears of it, nothing more reaches the device.
    EXPECT_TRUE(port.Finished());
    // The link flag is cleared and the transport closed exactly once.
    EXPECT_FALSE(state.P_bUSB_OpenYn.load());
    EXPECT_EQ(usb.Closes(), 1);
    EXPECT_EQ(ui.Log().constLast(), "USB ERR : pipe stalled");
}

TEST_F(PortThreadTest, PasswordIsMaskedInEveryLoggedValue)
{
    ASSERT_TRUE(Run("F1", "SYSTEM PASSWD 5678"));
    state.P_bUSB_OpenYn = false;
    ASSERT_TRUE(Run("F1", "SYSTEM PASSWD 5678"));
    EXPECT_EQ(ui.Log(), QStringList({"F1-SYSTEM PASSWD ****", "XXX:F1-SYSTEM PASSWD ****"}));
    EXPECT_EQ(calls.Writes().value(0), "#0017F1SYSTEM PASSWD 567800$"); // the device gets it as typed
}

TEST_F(PortThreadTest, ValueTheDeviceCannotHoldIsRefusedAloneAndTheThreadGoesOn)
{
    // A character the frame cannot encode fails that one command before anything is written;
    // Process still returns true and the next command is sent.
    ASSERT_TRUE(Run("F1", QStringLiteral("PRESET SAV 01 \u4E2D")));
    EXPECT_TRUE(ui.Log().constLast().startsWith("USB ERR : "));
    EXPECT_TRUE(calls.Writes().isEmpty());
    ASSERT_TRUE(Run("A1", "AC0000"));
    EXPECT_EQ(calls.Writes().size(), 1);
}

TEST_F(PortThreadTest, BlockedThreadTakesAPushedCommandAndTerminatesPromptly)
{
    port.Start();
    queue.Cmd_Push("A1", "AC0000");
    // The thread takes the push, writes and reads; Terminate must then return with the thread
    // finished.
    ASSERT_TRUE(test::WaitUntil([&] { return usb.Reads() == 1; }));
    port.Terminate();
    EXPECT_TRUE(port.Finished());
    EXPECT_EQ(calls.Writes().size(), 1);
}

TEST(PortTimingsTest, SilenceLimitsComeFromTheSettingsFile)
{
    test::TempDir dir;
    const QString ini = dir.file("Setup_ZEL100.INI");
    EXPECT_EQ(LoadPortTimings(ini).imageSilenceLimitMs, 10'000); // no file: defaults
    EXPECT_EQ(LoadPortTimings(ini).defaultSilenceLimitMs, 120'000);

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Spaces around "=" and a trailing ";" comment are tolerated; 5 ms is too short to be taken
    // for the default limit, which falls back to 120000.
    file.write("[SETUP]\r\nVERSION=1.0\r\n[LINK]\r\nIMAGE_SILENCE_MS = 4000 ; seconds x 1000\r\n"
               "DEFAULT_SILENCE_MS=5\r\n");
    file.close();
    const PortTimings timings = LoadPortTimings(ini);
    EXPECT_EQ(timings.imageSilenceLimitMs, 4000);
    EXPECT_EQ(timings.defaultSilenceLimitMs, 120'000); // too short to be meant
    // ackWaitMs, absent from the file, keeps its default of 7.
    EXPECT_EQ(timings.ackWaitMs, 7u);
}

TEST(PortTimingsTest, AcknowledgementWaitComesFromTheSettingsFileWithinItsRange)
{
    const struct
    {
        const char *value;
        quint32 wait;
    } cases[] = {{"0", 0}, {"3", 3}, {"1000", 1000}, {"1001", 7}, {"-1", 7}, {"soon", 7}, {"", 7}};
    for (const auto &c : cases) {
        test::TempDir dir;
        const QString ini = dir.file("Setup_ZEL100.INI");
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[LINK]\r\nACK_WAIT_MS=") + c.value + "\r\n");
        file.close();
        EXPECT_EQ(LoadPortTimings(ini).ackWaitMs, c.wait) << c.value;
    }
}

} // namespace
} // namespace zel
