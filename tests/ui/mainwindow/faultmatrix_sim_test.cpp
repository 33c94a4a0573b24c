// The fault matrix: every road of the editor against the device simulator,
// with a fault at each of its exchanges in turn (the device unplugged right
// after it took the frame, silent, answering noise, or answering only the
// first packet of a longer reply). Each row checks that nothing hangs, the
// editor ends in a state that says what it holds (ON-LINE with the panels
// usable, or OFF-LINE, told when a state read failed), no partial file is
// left, and a later ON-LINE loads the device.
#include "simwindowfixture.h"

#include "ui/dialogs/tfpass_msg.h"
#include "ui/mainwindow/settingpanel.h"

#include <QDir>
#include <QLineEdit>

#include <ostream>
#include <string>

namespace zel::test {
namespace {

enum class Road { OnLine, PresetLoad, PresetSave, PresetRename, PresetDelete, PcSave, PcOpenUpload, FactoryDefault };

// What an exchange of a road is, as far as a fault's outcome goes.
enum class Exchange {
    Ack, // one packet, not examined
    Version, // "F5"/"F7" of the connection
    StatusThenImage, // "F3" whose follow-up reads the whole state
    StatusAlone, // "F3" for the preset list
    Image, // "B5" for the analysis
    ImageToFile, // "B5" for a preset file on the PC
    FactoryDefault, // "F1" "SYSTEM DEFAULT" and its late answer
};

enum class Fault { Unplug, Silent, Garble, Cut };
enum class End { OnLine, OffLine, OffLineTold };

struct RoadInfo
{
    Road road;
    const char *name;
    std::vector<Exchange> exchanges; // in the order the device gets them
};

const std::vector<RoadInfo> &Roads()
{
    using E = Exchange;
    static const std::vector<RoadInfo> roads = {
        {Road::OnLine, "OnLine", {E::Ack, E::Version, E::Version, E::StatusThenImage, E::Image, E::Ack}},
        {Road::PresetLoad, "PresetLoad", {E::Ack, E::StatusThenImage, E::Image, E::Ack}},
        {Road::PresetSave, "PresetSave", {E::Ack}},
        {Road::PresetRename, "PresetRename", {E::Ack}},
        {Road::PresetDelete, "PresetDelete", {E::Ack, E::StatusAlone}},
        {Road::PcSave, "PcSave", {E::ImageToFile}},
        // The file's analysis confirms the microphone mode, then the upload.
        {Road::PcOpenUpload, "PcOpenUpload", {E::Ack, E::Ack}},
        {Road::FactoryDefault, "FactoryDefault", {E::FactoryDefault, E::StatusThenImage, E::Image, E::Ack}},
    };
    return roads;
}

bool MultiPacket(Exchange e)
{
    return e == Exchange::StatusThenImage || e == Exchange::StatusAlone || e == Exchange::Image
        || e == Exchange::ImageToFile;
}

// Where the editor must end for a fault at an exchange.
End Expected(Exchange e, Fault f)
{
    if (f == Fault::Unplug)
        return End::OffLine; // the removal, without a message
    switch (e) {
    case Exchange::Ack:
    case Exchange::FactoryDefault: // the wait ends at its silence limit
    case Exchange::StatusAlone:
    case Exchange::ImageToFile: // no file, the editor stays as it was
        return End::OnLine;
    case Exchange::Version:
        return End::OffLine; // no version: closed again, logged
    case Exchange::StatusThenImage:
        // A garbled length leaves the status's other packets to be read as
        // the image, which is then refused.
        return f == Fault::Garble ? End::OffLineTold : End::OnLine;
    case Exchange::Image:
        return End::OffLineTold;
    }
    return End::OnLine;
}

struct Row
{
    Road road;
    int frame; // 1 = the road's first exchange; 0 with unplugAfterPackets
    Exchange exchange;
    Fault fault;
    int unplugAfterPackets = -1; // the unplug comes during the image's packets
    End end;
    std::string name;
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

std::vector<Row> Rows()
{
    static const char *const kFaultNames[] = {"Unplug", "Silent", "Garble", "Cut"};
    std::vector<Row> rows;
    for (const RoadInfo &road : Roads()) {
        for (int i = 0; i < int(road.exchanges.size()); ++i) {
            const Exchange e = road.exchanges[std::size_t(i)];
            for (const Fault f : {Fault::Unplug, Fault::Silent, Fault::Garble, Fault::Cut}) {
                if (f == Fault::Cut && !MultiPacket(e))
                    continue; // a one-packet reply cut to one packet is no fault
                rows.push_back(
                    {road.road, i + 1, e, f, -1, Expected(e, f),
                     std::string(road.name) + "_" + kFaultNames[int(f)] + "AtExchange" + std::to_string(i + 1)});
            }
        }
    }
    // The image's packets in ranges: at its start, middle and end.
    for (const int packets : {1, 12, 22})
        rows.push_back({Road::OnLine, 0, Exchange::Image, Fault::Unplug, packets, End::OffLine,
                        "OnLine_UnplugAfterImagePacket" + std::to_string(packets)});
    return rows;
}

QString FaultCommand(const Row &row)
{
    if (row.unplugAfterPackets >= 0)
        return QStringLiteral("unplug %1").arg(row.unplugAfterPackets);
    static const char *const kKinds[] = {"unplug", "silent", "garble", "cut"};
    return QStringLiteral("at %1 %2").arg(row.frame).arg(QLatin1String(kKinds[int(row.fault)]));
}

const QString kStateNotLoaded
    = QStringLiteral("System State could not be loaded.\r\n\r\nPress \"ON-LINE\" to try again.");

class FaultMatrix : public SimWindowTest, public ::testing::WithParamInterface<Row>
{
protected:
    SimWindowOptions FixtureOptions() const override { return {.onlyMessagesUnanswered = false}; }

    void SetUp() override
    {
        SimWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        window->Presets().SetFileDialogHook([this](const FileDialogRequest &) { return PresetFile(); });
    }

    QString PresetFile() const { return dir.file(QStringLiteral("Data/MATRIX.zpr")); }

    // No exchange left: the queue drained, the wait panel gone, no read-back
    // check or command timer running.
    bool Idle() const
    {
        return SimWindowTest::Idle() && !store->Readback.pending && store->Link.CmdTimerTag.load() == 0;
    }
    // Idle, and the last command's exchange over, so the device has every
    // frame before a fault is armed.
    bool Settle()
    {
        return PumpUntil([&] { return Idle(); }, std::chrono::seconds(20))
            && store->P_tCmd_Queue.WaitDone(store->P_tCmd_Queue.LastPushed(), std::chrono::seconds(10));
    }

    // Everything the road needs before its own exchanges.
    void Prepare(Road road)
    {
        if (road == Road::OnLine)
            return;
        ClickPower();
        ASSERT_TRUE(OnLineLoaded());
        ASSERT_TRUE(Settle());
        if (road == Road::FactoryDefault) {
            OpenMenu(3);
            return;
        }
        OpenMenu(2);
        if (road == Road::PresetLoad) {
            Click(Memory().dots[0]);
            Click(Plate(5));
            return;
        }
        Click(Memory().dots[2]);
        Click(Plate(1)); // 25
        if (road == Road::PresetSave)
            return;
        // A user preset, current: the others work on it (a system preset
        // cannot be stored on the PC).
        answers = {Name(QStringLiteral("FIRST"))};
        Click(Memory().save);
        ASSERT_TRUE(Settle());
        if (road == Road::PcSave || road == Road::PcOpenUpload) {
            QDir().mkpath(dir.file(QStringLiteral("Data")));
            Click(Memory().store);
            ASSERT_TRUE(Memory().PcMode());
            if (road == Road::PcOpenUpload) {
                Click(Memory().pcSave);
                ASSERT_TRUE(PumpUntil([&] { return QFile(PresetFile()).size() == 1428 && Idle(); }));
            }
            return;
        }
        if (road == Road::PresetDelete) {
            // The current preset cannot be deleted: 26 becomes current.
            Click(Plate(2));
            answers = {Name(QStringLiteral("SECOND"))};
            Click(Memory().save);
            ASSERT_TRUE(Settle());
            Click(Plate(1));
        }
    }

    void Act(Road road)
    {
        switch (road) {
        case Road::OnLine:
            ClickPower();
            break;
        case Road::PresetLoad:
            answers = {Press(QStringLiteral("YES"))};
            Click(Memory().load);
            break;
        case Road::PresetSave:
            answers = {Name(QStringLiteral("MY SONG"))};
            Click(Memory().save);
            break;
        case Road::PresetRename:
            answers = {Name(QStringLiteral("RENAMED"))};
            Click(Memory().edit);
            break;
        case Road::PresetDelete:
            answers = {Press(QStringLiteral("YES"))};
            Click(Memory().remove);
            break;
        case Road::PcSave:
            Click(Memory().pcSave);
            break;
        case Road::PcOpenUpload:
            Click(Memory().pcOpen);
            break;
        case Road::FactoryDefault:
            answers = {[](ZelDialog &dialog) {
                auto &d = static_cast<TFpass_msg &>(dialog);
                d.ED_EDT->setText(QStringLiteral("0000"));
                d.BT_YES->click();
            }};
            Click(window->Settings().factory);
            break;
        }
    }

    bool Ended(End end) const
    {
        if (!Idle() && end == End::OnLine)
            return false;
        switch (end) {
        case End::OnLine:
            return window->Link().State() == ConnectionStateKind::OnLine;
        case End::OffLine:
            return !store->Link.P_bUSB_OpenYn.load() && Text("LB_LED_02") == QStringLiteral("OFF-LINE")
                && Power()->isEnabled() && !window->Waiting().Delay_Message_Visible();
        case End::OffLineTold:
            return messages.contains(kStateNotLoaded) && Power()->isEnabled()
                && !window->Waiting().Delay_Message_Visible();
        }
        return false;
    }
};

TEST_P(FaultMatrix, EndsConsistentAndALaterOnLineLoads)
{
    const Row &row = GetParam();
    Prepare(row.road);
    ASSERT_FALSE(HasFatalFailure());
    const bool fileBefore = QFile::exists(PresetFile());
    messages.clear();
    ASSERT_EQ(sim.Control(FaultCommand(row)), QStringLiteral("OK"));
    Act(row.road);

    // No hang: every wait of the road ends within its bound.
    ASSERT_TRUE(PumpUntil([&] { return Ended(row.end); }, std::chrono::seconds(30)))
        << "LED " << Text("LB_LED_01").toStdString() << " / " << Text("LB_LED_02").toStdString() << "; wait panel "
        << window->Waiting().Delay_Message_Visible() << "; power enabled " << Power()->isEnabled();
    if (row.end == End::OnLine) {
        ExpectOnLineAndUsable();
        EXPECT_FALSE(messages.contains(kStateNotLoaded));
    } else {
        ExpectOffLineAndUsable();
        EXPECT_EQ(messages.contains(kStateNotLoaded), row.end == End::OffLineTold);
        EXPECT_EQ(Text("LB_LED_01"),
                  row.end == End::OffLineTold ? QStringLiteral("STATE NOT LOADED") : QStringLiteral("USB"));
    }
    // No partial file: a state image that did not come whole writes nothing.
    if (row.road == Road::PcSave) {
        // The road ran (an unplug may end it before its last lines arrive).
        EXPECT_TRUE(PumpUntil([&] { return LogHas(QStringLiteral("B5 END - P_bLast_Status_Get")); }));
        EXPECT_FALSE(QFile::exists(PresetFile()));
        EXPECT_EQ(QDir(dir.file(QStringLiteral("Data"))).entryList(QDir::Files), QStringList {});
    }
    if (row.road == Road::PcOpenUpload) {
        EXPECT_TRUE(fileBefore);
        // The upload was queued, unless the device was gone by then.
        if (row.fault != Fault::Unplug || row.frame > 1) {
            EXPECT_TRUE(PumpUntil([&] { return LogContains(QStringLiteral("A5-")); }));
        }
    }

    // A later ON-LINE loads the device.
    if (row.fault == Fault::Unplug) {
        ASSERT_TRUE(PumpUntil([&] { return sim.Control(QStringLiteral("replug")) == QStringLiteral("OK"); }));
        ASSERT_TRUE(PumpUntil([&] { return Text("LB_LED_02") == QStringLiteral("DEVICE READY"); }));
    } else if (store->Link.P_bUSB_OpenYn.load()) {
        ClickPower();
        ASSERT_FALSE(store->Link.P_bUSB_OpenYn.load());
    }
    messages.clear();
    ClickPower();
    ASSERT_TRUE(OnLineLoaded());
    ExpectOnLineAndUsable();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, FaultMatrix, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row> &info) { return info.param.name; });

} // namespace
} // namespace zel::test
