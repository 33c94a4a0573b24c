// Round trips with the device simulator: a state set on the device side is
// read with "B5" into the store, saved to a PC file, opened again and
// uploaded with "A5".

#include "analysis_support.h"

#include "fakelink.h"
#include "simdevice.h"

#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/portthread.h"
#include "sim/devicestate.h"
#include "state/analysis.h"
#include "state/presetfile.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace zel {
namespace {

using namespace std::chrono_literals;

class AnalysisSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData());
        store.P_sPath = dir.path() + u'/';
        store.P_eMain_Mode = MainMode::Mic;
        store.P_eECH_REV = EffectMode::Echo;
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
    }

    void TearDown() override
    {
        detector.reset();
        if (port)
            port->Terminate();
        USB_CloseDevice();
        sim.Stop();
    }

    // The simulator starts with this state: the distinct image, the music
    // input on AUX, the microphones muted, limits on two channels, preset 25.
    bool StartSim()
    {
        sim::DeviceState state = sim::FactoryState({});
        state.image = test::DistinctImage();
        state.musicBgm = false;
        state.muteMic = true;
        state.lock = QStringLiteral("LOCK");
        state.power = QStringLiteral("INIT");
        state.limits[sim::kLimitMic] = {Scales::Vol().Val(20), Scales::Vol().Val(30)};
        state.limits[sim::kLimitSurround] = {Scales::Vol().Val(3), Scales::Vol().Val(35)};
        state.presets[24].name = QStringLiteral("MY SONG");
        state.presets[24].image = state.image;
        state.currentPreset = 25;
        const QString stateFile = dir.file(QStringLiteral("device.json"));
        QFile f(stateFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(sim::StateToJson(state)) < 0)
            return false;
        f.close();
        return sim.Start({QStringLiteral("--state"), stateFile});
    }

    void StartLink()
    {
        port = std::make_unique<TUSBPortThread>(store.P_tCmd_Queue, store.Link, usb, queuedUi, clock);
        port->Start();
        connection = std::make_unique<Connection>(store.P_tCmd_Queue, store.Link, usb, linkUi, clock, dir.path());
        detector = ConnectDetector(*connection);
    }

    bool Pump(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 20s)
    {
        return test::PumpUntil(condition, deadline);
    }

    // ON-LINE through the whole road, then the timer's work.
    bool LoadAndAnalyse()
    {
        connection->IM_UNT_PWRClick();
        if (!Pump([&] { return store.Link.CmdTimerTag.load() == 1; }))
            return false;
        return TM_CMDTimer(store, ui);
    }

    // A "B5" alone, as after an edit, and the timer's work.
    bool ReadAgain()
    {
        store.P_tCmd_Queue.Cmd_Push(QStringLiteral("B5"), QString());
        if (!Pump([&] { return store.Link.CmdTimerTag.load() == 1; }))
            return false;
        return TM_CMDTimer(store, ui);
    }

    QByteArray ReadAll(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempDir dir;
    test::SimDevice sim {dir.path()};
    QObject windowThread;
    test::RecordingUi linkUi;
    QueuedLinkUi queuedUi {linkUi, &windowThread};
    SteadyLinkClock clock;
    DriverTransport usb;
    ParameterStore store;
    test::RecordingAnalysisUi ui;
    std::unique_ptr<TUSBPortThread> port;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<UsbDetector> detector;
};

TEST_F(AnalysisSimTest, DeviceStateLandsInEveryStoreItem)
{
    ASSERT_TRUE(StartSim());
    StartLink();
    ASSERT_TRUE(LoadAndAnalyse());
    EXPECT_EQ(test::CompareToDistinct(store), "");

    // Status switches and limits from the same load.
    EXPECT_FALSE(store.MusicSourceBgm);
    // The device reports its switches as "MI:ON" and "MU:OFF" here.
    EXPECT_TRUE(store.MuteMic);
    EXPECT_FALSE(store.MuteMusic);
    EXPECT_EQ(store.VolLimitStart[0], 35 - 20);
    EXPECT_EQ(store.VolLimitMax[0], 35 - 30);
    EXPECT_EQ(store.VolLimitStart[5], 35 - 3);
    EXPECT_EQ(store.VolLimitMax[5], 0);
    EXPECT_FALSE(store.Link.Status().System_Power_Mode.isEmpty());
    EXPECT_EQ(ReadAll(dir.file(u"Down/ZEL100_B5.Hex"_qs)), ImageBytes(test::DistinctImage()));
    // The mode confirmation reaches the device.
    ASSERT_TRUE(Pump([&] { return sim.Received().contains(u"#0008F1ALL00$"_qs); }));
}

TEST_F(AnalysisSimTest, EditsMadeWithA1AreReadBack)
{
    ASSERT_TRUE(StartSim());
    StartLink();
    ASSERT_TRUE(LoadAndAnalyse());
    // The microphone master (A9), as its knob sends it.
    store.P_tCmd_Queue.Cmd_Push(QStringLiteral("A1"), QStringLiteral("A9") + Scales::Vol().Val(7));
    ASSERT_TRUE(ReadAgain());
    EXPECT_EQ(store.MicVolume, 7);
}

TEST_F(AnalysisSimTest, SaveOpenAndUploadRoundTrip)
{
    ASSERT_TRUE(StartSim());
    StartLink();
    ASSERT_TRUE(LoadAndAnalyse());
    connection->LoadFinished();
    const QByteArray received = store.Link.RecvBuffer();

    // Save: the port thread writes the received image and CR LF.
    PresetFiles files(store, ui);
    ui.dialogAnswer = dir.file(u"Data/MY SONG.zpr"_qs);
    files.BT_PRS_PC_SAVEClick();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.first().fileName, "MY SONG");
    ASSERT_TRUE(Pump([&] { return !store.Link.P_bLast_Status_Get.load(); }));
    const QByteArray saved = ReadAll(ui.dialogAnswer);
    EXPECT_EQ(saved.size(), 1428);
    EXPECT_EQ(saved, received.mid(7, kImageHexSize) + "\r\n");

    // Open OFF-LINE in a second editor: the same store, the A5 dump, nothing sent.
    ParameterStore other;
    other.P_sPath = dir.path() + QStringLiteral("/other/");
    other.P_eMain_Mode = MainMode::Mic;
    other.P_eECH_REV = EffectMode::Echo;
    test::RecordingAnalysisUi otherUi;
    PresetFiles otherFiles(other, otherUi);
    ASSERT_TRUE(otherFiles.Open_File(ui.dialogAnswer));
    EXPECT_EQ(test::CompareToDistinct(other), "");
    for (int mic = 1; mic <= kMicCount; ++mic) {
        EXPECT_TRUE(other.MicPeqBand[mic] == store.MicPeqBand[mic]) << mic;
        EXPECT_TRUE(other.MicGeqBand[mic] == store.MicGeqBand[mic]) << mic;
    }
    EXPECT_TRUE(other.MusicPeqBand == store.MusicPeqBand);
    EXPECT_TRUE(other.OutChannel == store.OutChannel);
    EXPECT_EQ(ReadAll(dir.file(u"other/Down/ZEL100_A5.Hex"_qs)), ReadAll(dir.file(u"Down/ZEL100_B5.Hex"_qs)));
    EXPECT_EQ(other.P_tCmd_Queue.Count(), 1); // only the mode confirmation, never sent OFF-LINE
    EXPECT_EQ(other.P_tCmd_Queue.TryTake()->sCmd, "F1");

    // Open ON-LINE a file holding another state: 23 packets go out after
    // the panel shows it, and the device then holds that state.
    const stDSP3716 changed = test::DistinctImage(0);
    QFile other_file(dir.file(u"Data/each.zpr"_qs));
    ASSERT_TRUE(other_file.open(QIODevice::WriteOnly));
    other_file.write(ImageToHex(changed) + "\r\n");
    other_file.close();
    const qsizetype before = linkUi.Log().filter(u"A5 : "_qs).size();
    ASSERT_TRUE(files.Open_File(other_file.fileName()));
    EXPECT_FALSE(store.P_bMIC_ALL_Mode_Yn);
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(Pump([&] { return linkUi.Log().filter(u"A5 : "_qs).size() - before == 23; }));
    const auto uploads = [&] {
        int n = 0;
        for (const QString &frame : sim.Received())
            n += frame.mid(5, 2) == u"A5" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Pump([&] { return uploads() == 1; }));
    ASSERT_TRUE(ReadAgain());
    EXPECT_EQ(ReadAll(dir.file(u"Down/ZEL100_B5.Hex"_qs)), ImageBytes(changed));
}

} // namespace
} // namespace zel
