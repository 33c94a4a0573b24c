/*
 * Tests Connection, which handles the power button, device arrival and removal, and port-thread
 * reports for a USB device. The test drives it through a ScriptedTransport whose opens, writes and
 * reads land in a shared CallLog, plus a RecordingUi and a FakeClock. A press opens the device and
 * asks for its F5 and F7 versions. It compares these with the firmware files under System, then
 * queues F1 and F3 to start loading the device state. LinkState holds the flags that Connection
 * shares with other code, and the tests set them directly to play the port thread or the
 * factory-default run. Further tests cover the plate text, version replies, firmware file reading
 * and the factory-default progress text.
 */
#include "fakelink.h"

#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/connection.h"
#include "core/link/loadrequest.h"
#include "core/linkstate.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zel {
namespace {

using test::Packet;

// A firmware file whose bytes 8 to 15 hold the version.
void WriteFirmware(const QString &path, const QByteArray &version)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The eight-byte header ends in two zero bytes, and 100 filler bytes follow the version.
    file.write(QByteArray("ZEL-FW\0\0", 8) + version.leftJustified(8, ' ') + QByteArray(100, '\xAA'));
}

// An empty version stands for a device that answers nothing.
QByteArray VersionReply(const char *cls, const QByteArray &version)
{
    // Otherwise the reply is the header, the class, the version as given and "CS$", passed to
    // Packet.
    return version.isEmpty() ? Packet({}) : Packet("#000C" + QByteArray(cls) + version + "CS$");
}

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("System");
        // Answers by the start of the written frame: the F5 request gets binVersion, the F7
        // request gets frmVersion, and anything else gets nothing.
        usb.onWrite = [this](const QByteArray &frame) -> QList<QByteArray> {
            if (frame.startsWith("#000CF5VERSIONCS$"))
                return {VersionReply("F5", binVersion)};
            if (frame.startsWith("#000CF7VERSIONCS$"))
                return {VersionReply("F7", frmVersion)};
            return {};
        };
    }

    QStringList QueuedCommands()
    {
        QStringList out;
        while (const std::optional<TCOMMAND_MSG> msg = queue.TryTake())
            out.append(msg->sCmd + u'|' + msg->sVal);
        return out;
    }

    // Members are built in declaration order, so the log, clock, transport, UI, queue and state
    // all exist before connection is given references to them.
    test::TempDir dir;
    test::CallLog calls;
    test::FakeClock clock {calls};
    test::ScriptedTransport usb {calls, clock};
    test::RecordingUi ui;
    CommandQueue queue;
    LinkState state;
    Connection connection {queue, state, usb, ui, clock, dir.path()};
    // Carries a trailing blank, which the connection trims: "1.02 " becomes "1.02".
    QByteArray binVersion = "1.02 ";
    QByteArray frmVersion = "2.00 ";
};

TEST_F(ConnectionTest, PowerPressOpensIdentifiesAndRequestsTheWholeState)
{
    WriteFirmware(dir.file("System/ZEL100.BIN"), "1.03");
    WriteFirmware(dir.file("System/ZEL100.FRM"), "2.00");
    // Arrival alone gives OffLineDevicePresent without opening the device.
    connection.OnZEL_Connected();
    EXPECT_EQ(connection.State(), ConnectionStateKind::OffLineDevicePresent);

    connection.IM_UNT_PWRClick();

    EXPECT_EQ(calls.Events(),
              QStringList({"OPEN", "W #000CF5VERSIONCS$", "S 77", "R", "W #000CF7VERSIONCS$", "S 77", "R"}));
    // Every write is a full 64-byte packet.
    for (const QByteArray &w : calls.Writes())
        EXPECT_EQ(w.size(), 64);
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());
    EXPECT_EQ(connection.P_sVersion_HW_Bin, "1.02");
    EXPECT_EQ(connection.P_sVersion_HW_Frm, "2.00");
    EXPECT_EQ(connection.P_sVersion_SW_Bin, "1.03");
    // The press queues F1 "USB CON" and then an empty F3, and marks the power button to follow up
    // with the state load.
    EXPECT_EQ(QueuedCommands(), QStringList({"F1|USB CON", "F3|"}));
    EXPECT_EQ(state.PowerButtonTag.load(), FollowUpLoadState);
    EXPECT_EQ(connection.State(), ConnectionStateKind::Loading);

    const QStringList calls = ui.Calls();
    const qsizetype online = calls.indexOf("LED USB|ON-LINE");
    // The device's BIN 1.02 is below the file's 1.03, so the plate carries the upgrade mark.
    const qsizetype plate = calls.indexOf("PLATE HW : 1.02(Upgrade)");
    const qsizetype panelsOff = calls.indexOf("PANELS OFF");
    ASSERT_GE(online, 0);
    ASSERT_GT(plate, online);
    ASSERT_GT(panelsOff, plate);
    // The wait panel with the loading message follows right after the panels are disabled.
    EXPECT_EQ(calls.value(panelsOff + 1), "DELAY SHOW " + LoadingMessage());
    EXPECT_EQ(calls.constLast(), "POWER ON");
    EXPECT_TRUE(ui.LogContains("ZEL100.BIN Version : 1.03"));
    // The log line keeps the version as eight characters, "1.03" and four blanks, while
    // P_sVersion_SW_Bin is trimmed.
    EXPECT_TRUE(ui.Log().contains("Version   : 1.03    "));

    // Only LoadFinished moves the state from Loading to OnLine.
    connection.LoadFinished();
    EXPECT_EQ(connection.State(), ConnectionStateKind::OnLine);
}

TEST_F(ConnectionTest, UpgradeMarkFollowsOrdinalComparison)
{
    struct Case
    {
        const char *device;
        const char *file;
        const char *plate;
    };
    // The mark is added when the file text compares greater character by character. In "1.9"
    // against "1.10", '9' beats '1' at index 2, so there is no mark. In "A.00" against "a.00", 'a'
    // sorts after 'A', so the last case is an upgrade.
    const QList<Case> cases = {
        {"1.02", "1.03", "HW : 1.02(Upgrade)"},
        {"1.02", "1.02", "HW : 1.02"},
        {"1.10", "1.09", "HW : 1.10"},
        {"1.02", "", "HW : 1.02"}, // no firmware file on the PC
        {"1.9", "1.10", "HW : 1.9"}, // text order, not number order
        {"A.00", "a.00", "HW : A.00(Upgrade)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HardwarePlateText(c.device, c.file), QString::fromLatin1(c.plate)) << c.device << " vs " << c.file;
}

TEST_F(ConnectionTest, FailedOpenOrMissingVersionLeavesTheProgramOffLine)
{
    struct Case
    {
        const char *name;
        int openResult;
        QByteArray frm;
        int closes;
    };
    // An open result of 2 fails before the device is open, so there is no close. A missing or
    // blank F7 version fails after opening, so the device is closed once.
    const QList<Case> cases = {
        {"open refused", 2, "2.00 ", 0},
        {"empty F7 reply", 0, "", 1},
        {"F7 reply of blanks", 0, "     ", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        usb.openResult = c.openResult;
        frmVersion = c.frm;
        const int closesBefore = usb.Closes();
        // Each case starts with the wait panel hidden, because a press is ignored while it shows.
        ui.delayVisible = false;

        connection.IM_UNT_PWRClick();

        EXPECT_FALSE(state.P_bUSB_OpenYn.load());
        EXPECT_EQ(usb.Closes() - closesBefore, c.closes);
        EXPECT_TRUE(ui.Calls().contains("PLATE SW : ----"));
        EXPECT_TRUE(ui.Calls().contains("LED3 [  ---  ]|0"));
        EXPECT_EQ(ui.Calls().filter("LED USB|").constLast(), "LED USB|OFF-LINE");
        EXPECT_EQ(ui.Calls().constLast(), "POWER OFF");
        // A failed press never disables the panels for loading.
        EXPECT_FALSE(ui.Calls().contains("PANELS OFF"));
        EXPECT_EQ(state.PowerButtonTag.load(), FollowUpNone);
        // Drains anything queued so the next case starts with an empty queue.
        QueuedCommands();
    }
}

TEST_F(ConnectionTest, PowerPressWhileOnLineClosesTheDevice)
{
    connection.IM_UNT_PWRClick();
    ASSERT_TRUE(state.P_bUSB_OpenYn.load());
    ui.delayVisible = false; // the state analysis has finished
    connection.IM_UNT_PWRClick();
    EXPECT_FALSE(state.P_bUSB_OpenYn.load());
    EXPECT_EQ(usb.Closes(), 1);
    const QStringList tail = ui.Calls().mid(ui.Calls().size() - 4);
    // Closing by the button resets the plate, LED3, the USB LED and the power indicator, in this
    // order.
    EXPECT_EQ(tail, QStringList({"PLATE HW : ----", "LED3 [  ---  ]|0", "LED USB|OFF-LINE", "POWER OFF"}));
}

TEST_F(ConnectionTest, PowerPressIsIgnoredWhileWaitPanelShowsOrFirstPressRuns)
{
    ui.delayVisible = true;
    connection.IM_UNT_PWRClick();
    EXPECT_EQ(usb.Opens(), 0);
    // The ignored press writes one log line and makes no UI call.
    EXPECT_EQ(ui.Log(), QStringList({"MessageBox Diplay - Exit"}));
    EXPECT_TRUE(ui.Calls().isEmpty());

    // A second click delivered while the first one processes messages.
    ui.delayVisible = false;
    int nested = 0;
    // The hook re-enters IM_UNT_PWRClick from the first message pump only, and nested keeps later
    // pumps from recursing.
    ui.onProcessMessages = [&] {
        if (nested++ == 0)
            connection.IM_UNT_PWRClick();
    };
    connection.IM_UNT_PWRClick();
    // The nested press was ignored: one open and no close.
    EXPECT_EQ(usb.Opens(), 1);
    EXPECT_EQ(usb.Closes(), 0);
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());

    // The busy mark is cleared again afterwards.
    ui.onProcessMessages = nullptr;
    ui.delayVisible = false;
    connection.IM_UNT_PWRClick();
    // This press closes the device, so the first press left no busy mark behind.
    EXPECT_EQ(usb.Closes(), 1);
}

TEST_F(ConnectionTest, ArrivalAndRemovalFollowTheStateTable)
{
    EXPECT_EQ(connection.State(), ConnectionStateKind::OffLineNoDevice);
    state.System_Default_Running = true;
    // Device info reported before the connection is kept in P_tDeviceInfo.
    connection.OnZEL_Info(DeviceInfo {5, "dev"});
    connection.OnZEL_Connected();
    EXPECT_EQ(connection.P_tDeviceInfo.deviceType, 5u);
    EXPECT_EQ(usb.Opens(), 0); // plugging in never opens
    EXPECT_FALSE(state.System_Default_Running.load());
    EXPECT_EQ(ui.Calls(), QStringList({"LED USB|DEVICE READY", "PANELS ON", "DELAY HIDE"}));
    EXPECT_EQ(ui.Log(), QStringList({"ZEL-100 USB ON"}));

    connection.IM_UNT_PWRClick();
    connection.LoadFinished();
    ui.delayVisible = false;
    ASSERT_EQ(connection.State(), ConnectionStateKind::OnLine);
    state.System_Default_Running = true;
    // The reported state follows the flags: OnLine with System_Default_Running set reads as
    // FactoryDefault.
    EXPECT_EQ(connection.State(), ConnectionStateKind::FactoryDefault);

    connection.OnZEL_Leaved();
    EXPECT_FALSE(state.P_bUSB_OpenYn.load());
    EXPECT_FALSE(state.System_Default_Running.load());
    EXPECT_EQ(usb.Closes(), 0); // the driver's close is not called
    EXPECT_EQ(connection.State(), ConnectionStateKind::OffLineNoDevice);
    EXPECT_EQ(ui.Calls().mid(ui.Calls().size() - 4),
              QStringList({"POWER OFF", "LED USB|OFF-LINE", "PANELS ON", "DELAY HIDE"}));
    EXPECT_EQ(ui.Log().constLast(), "ZEL-100 USB OFF");

    // The next press opens anew.
    connection.OnZEL_Connected();
    connection.IM_UNT_PWRClick();
    // Two opens in all, from the earlier press and this one.
    EXPECT_EQ(usb.Opens(), 2);
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());
}

TEST_F(ConnectionTest, PortThreadStoppedOnAnErrorShowsTheLinkDownOnceAndOnePressOpens)
{
    connection.IM_UNT_PWRClick();
    ASSERT_EQ(connection.State(), ConnectionStateKind::Loading);
    // The port thread has dropped the flag and closed the device itself.
    state.P_bUSB_OpenYn = false;
    const qsizetype before = ui.Calls().size();
    // The report acts here, with the open flag already down. With the flag set again, as below, it
    // changes nothing.
    connection.OnPortStopped();
    EXPECT_EQ(ui.Calls().mid(before),
              QStringList(
                  {"PLATE HW : ----", "LED3 [  ---  ]|0", "POWER OFF", "LED USB|OFF-LINE", "PANELS ON", "DELAY HIDE"}));
    EXPECT_TRUE(ui.Log().constLast().startsWith("Error : The USB link stopped on an error."));
    EXPECT_EQ(connection.State(), ConnectionStateKind::OffLineNoDevice);

    ui.delayVisible = false;
    connection.IM_UNT_PWRClick();
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());
    EXPECT_EQ(usb.Opens(), 2);

    // A report that comes after the user opened again says nothing of the
    // new connection.
    const qsizetype opened = ui.Calls().size();
    connection.OnPortStopped();
    // No UI call is made, and the new connection stays open.
    EXPECT_EQ(ui.Calls().size(), opened);
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());
}

TEST_F(ConnectionTest, AnImageReadForAnEarlierConnectionIsDroppedWithALogLine)
{
    const QString dropped = QStringLiteral("B5 RECV : IMAGE OF AN EARLIER CONNECTION - DROPPED");
    // ON-LINE, unplugged, plugged in again and ON-LINE once more.
    connection.OnZEL_Connected();
    connection.IM_UNT_PWRClick();
    connection.LoadFinished();
    // The cases treat ConnectedAt as a queue number: the commands of a connection are numbered
    // above its mark.
    const quint64 first = state.ConnectedAt.load();
    connection.OnZEL_Leaved();
    connection.OnZEL_Connected();
    ui.delayVisible = false;
    connection.IM_UNT_PWRClick();
    const quint64 second = state.ConnectedAt.load();
    ASSERT_GT(first, 0u);
    ASSERT_GT(second, first + 1);

    struct Case
    {
        const char *name;
        quint64 readFor; // the queue number of the "B5" the image answers
        bool drop;
    };
    // Images answering numbers below the open connection's mark belong to an earlier connection
    // and are dropped. Numbers from second + 1 up are kept.
    const QList<Case> cases = {
        {"the first connection's state load", first + 1, true},
        {"the last command before the device was opened again", second - 1, true},
        {"the open connection's state load", second + 1, false},
        {"a later read of the open connection", second + 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.RecvCommand = c.readFor;
        // Set so that a kept image can be seen still waiting after the call.
        state.CmdTimerTag = 1;
        const qsizetype linesBefore = ui.Log().count(dropped);

        EXPECT_EQ(connection.DropImageOfEarlierConnection(), c.drop);
        // A dropped image is no longer handed over; a kept one still waits.
        EXPECT_EQ(state.CmdTimerTag.load(), c.drop ? 0 : 1);
        EXPECT_EQ(ui.Log().count(dropped) - linesBefore, c.drop ? 1 : 0);
    }
    // The connection itself is not touched: it still loads.
    EXPECT_TRUE(state.P_bUSB_OpenYn.load());
    EXPECT_EQ(connection.State(), ConnectionStateKind::Loading);
}

TEST_F(ConnectionTest, VersionReplyIsReadBoundedByItsText)
{
    struct Case
    {
        QByteArray reply;
        const char *version;
    };
    const QList<Case> cases = {
        {"#000CF51.02 CS$", "1.02 "},
        {"#000CF51.0", "1.0"},
        {"#000CF5", ""},
        {"", ""},
        {QByteArray("#000CF51\0"
                    "2345",
                    13),
         "1"},
    };
    for (const Case &c : cases) {
        // Every write is answered with this case's reply, which the F5 request then reads back.
        usb.onWrite = [&](const QByteArray &) -> QList<QByteArray> { return {Packet(c.reply)}; };
        // The version is taken from the eighth byte on. A reply that stops early gives what is
        // there, and a zero byte ends the text, so "1", zero, "2345" gives "1".
        EXPECT_EQ(connection.VersionCheck_Cmd_Send("F5"), QString::fromLatin1(c.version)) << c.reply.constData();
    }
    calls.Clear();
    // A class other than F5 sends the F7 request.
    connection.VersionCheck_Cmd_Send("anything");
    EXPECT_EQ(calls.Events().value(0), "W #000CF7VERSIONCS$");
}

TEST_F(ConnectionTest, FirmwareFileVersionHandlesMissingAndShortFiles)
{
    // A missing file gives an empty version and logs nothing.
    EXPECT_TRUE(connection.Firmware_File_Version(dir.file("System/ZEL100.BIN")).isEmpty());
    EXPECT_TRUE(ui.Log().isEmpty());

    QFile shortFile(dir.file("short.bin"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("HEADER..1.0");
    shortFile.close();
    // An 11-byte file holds only bytes 8 to 10, "1.0", of the version field.
    EXPECT_EQ(connection.Firmware_File_Version(dir.file("short.bin")), "1.0");

    // Reading a folder fails, which gives an empty version and a "USB ERR HW" log line.
    EXPECT_TRUE(connection.Firmware_File_Version(dir.path()).isEmpty()); // a folder cannot be read
    EXPECT_TRUE(ui.Log().constLast().startsWith("USB ERR HW : "));
}

TEST_F(ConnectionTest, FactoryDefaultProgressAndReload)
{
    struct Case
    {
        int count;
        const char *text;
    };
    // The number of dots is count % 3 + 1: count 3 gives 0 + 1, one dot, and count 4 gives two.
    const QList<Case> cases = {
        {1, "System initializing.."}, {2, "System initializing..."}, {3, "System initializing."},
        {4, "System initializing.."}, {0, "System initializing."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SystemDefaultProgressText(c.count), QString::fromLatin1(c.text)) << c.count;

    // Reloading after a factory default disables the panels, shows the loading message and queues
    // only F3, without F1.
    System_Default_After_Load(ui, state, queue);
    EXPECT_EQ(ui.Calls(), QStringList({"PANELS OFF", "DELAY SHOW " + LoadingMessage()}));
    EXPECT_EQ(state.PowerButtonTag.load(), FollowUpLoadState);
    EXPECT_EQ(QueuedCommands(), QStringList({"F3|"}));
}

} // namespace
} // namespace zel
