// Undo and redo against the device simulator's own register decoding: the
// device is loaded into the store as ON-LINE would, a gesture edits it,
// and undo must send exactly the commands that set the earlier rows, after
// which the device's image is the one from before the gesture.

#include "controls/commandsender.h"
#include "controls/registermap_rows.h"
#include "core/frame.h"
#include "sections/fieldedit.h"
#include "sim/devicemodel.h"
#include "state/analysis.h"
#include "state/edithistory.h"
#include "state/imagefields.h"
#include "state/nullanalysisui.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "state/recordtable.h"
#include "state/store.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

QStringList Texts(const CommandList &commands)
{
    QStringList out;
    for (const TCOMMAND_MSG &c : commands)
        out.append(c.sCmd + u':' + c.sVal);
    return out;
}

class EditHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetStartValues(store);
        store.P_sPath = dir.path() + u'/'; // the analysis writes its dump there
        // The device's state, loaded as ON-LINE does; then the microphone
        // mode the analysis confirms reaches the device too.
        // The device's status says nothing is muted (a muted master takes
        // no edit), as a fresh device's does.
        DeviceStatus status = store.Link.Status();
        status.Status_Text = u"MI:OFF EF:OFF MU:OFF"_s;
        store.Link.SetStatus(status);
        B5_Analyze(store, ui, device.State().image, true);
        Deliver();
    }

    // Hands every queued command to the device, as the port thread would;
    // returns them as "class:value".
    QStringList Deliver()
    {
        QStringList sent;
        while (auto cmd = store.P_tCmd_Queue.TryTake()) {
            sent.append(cmd->sCmd + u':' + cmd->sVal);
            const FrameResult f = BuildFrame(cmd->sCmd, cmd->sVal);
            EXPECT_TRUE(f.ok()) << f.error.toStdString();
            device.Handle(f.frame);
        }
        return sent;
    }

    QByteArray Image() const { return ImageToHex(device.State().image); }

    // What the device holds, field by field by its names: the output
    // high-pass reads 00 00 and its first row's code both as the lowest.
    QStringList Fields() const
    {
        QStringList out;
        for (const ImageField &field : ImageFields())
            out.append(field.name + u'=' + QString::number(FieldRow(field, device.State().image)));
        return out;
    }

    void Edit(ParamId id, int channel, int value)
    {
        const FieldEdit r = SetField(store, FieldRef::Of(id, channel), value, &knob);
        ASSERT_TRUE(r.changed) << int(id) << " " << value << " " << r.refusal.toStdString();
    }

    // The road a ball move takes at store level: the band's rows change
    // and its "A3" goes out.
    void MoveBall(int mic, int band, int gainRow, int freqRow)
    {
        TEQ_BAND &b = store.MicPeqBand[mic][band];
        b.GainIdx = gainRow;
        b.Gain = Scales::EqGain().Num(gainRow);
        b.FreqIdx = freqRow;
        b.Freq = Scales::PeqFreq().Num(freqRow);
        b.BallLeft += 7;
        b.BallTop -= 3;
        store.Observers.Notify(StoreItem::EqBands, &knob);
        SendCommands(
            store.P_tCmd_Queue,
            BuildInputEqBandRows(InputTargetOf(store, mic), EqMode::Parametric, band, gainRow, freqRow, b.QIdx));
    }

    test::TempDir dir;
    ParameterStore store;
    NullAnalysisUi ui;
    sim::DeviceModel device;
    EditHistory history {store};
    int knob = 0; // stands for the control that edits
};

TEST_F(EditHistoryTest, UndoOfADragSendsTheEarlierRowOnceAndTheDeviceIsAsBefore)
{
    const QByteArray before = Image();
    const int start = store.MicVolume;
    history.Begin();
    for (int row : {start - 2, start - 4, start - 7})
        Edit(ParamId::MicVolume, 0, row);
    history.End();
    Deliver();
    const QByteArray after = Image();
    ASSERT_NE(after, before);

    const EditRestore undo = history.Undo();
    ASSERT_TRUE(undo.done);
    EXPECT_EQ(Texts(undo.commands), Texts(BuildMasterVolumeRow(MasterParam::MicVolume, start)));
    EXPECT_EQ(Deliver(), Texts(undo.commands)); // and that is what was queued
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(store.MicVolume, start);
    EXPECT_EQ(undo.ledLine1, u"MIC VOL");
    EXPECT_EQ(undo.ledLine2, ParamValueText(Param(ParamId::MicVolume), start));

    ASSERT_TRUE(history.Redo().done);
    Deliver();
    EXPECT_EQ(Image(), after);
    EXPECT_EQ(store.MicVolume, start - 7);
}

TEST_F(EditHistoryTest, AMicrophoneDragInAllModeIsUndoneOnAllThreeChannels)
{
    ASSERT_TRUE(store.P_bMIC_ALL_Mode_Yn);
    const QByteArray before = Image();
    const int start = store.InChannel[1].CompThreshold;
    history.Begin();
    Edit(ParamId::InputCompThreshold, 1, start == 0 ? 5 : 0);
    history.End();
    EXPECT_EQ(Deliver().size(), 3);
    // The mode changes between the edit and the undo: the undo still goes
    // out as the edit did.
    store.P_bMIC_ALL_Mode_Yn = false;
    const EditRestore undo = history.Undo();
    EXPECT_EQ(Texts(undo.commands),
              Texts(BuildInputRow(InputParam::CompThreshold, InputTarget::Microphones(true, 1), ScaleId::Thr, start)));
    Deliver();
    EXPECT_EQ(Image(), before);
}

TEST_F(EditHistoryTest, AWheelBurstOnOneControlIsOneStep)
{
    const QByteArray before = Image();
    const int start = store.Echo.Level;
    int other = 0;
    // Three notches within the burst time, then one after a pause, then one
    // on another control.
    const struct
    {
        const void *control;
        qint64 at;
        ParamId id;
        int row;
    } notches[] = {
        {&knob, 1000, ParamId::EchoLevel, start - 1},
        {&knob, 1300, ParamId::EchoLevel, start - 2},
        {&knob, 1700, ParamId::EchoLevel, start - 3},
        {&knob, 2600, ParamId::EchoLevel, start - 4},
        {&other, 2700, ParamId::ReverbLevel, store.Reverb.Level + 1},
    };
    QByteArray afterBurst;
    for (const auto &n : notches) {
        history.WheelNotch(n.control, n.at);
        Edit(n.id, 0, n.row);
        Deliver();
        if (n.at == 1700)
            afterBurst = Image();
    }

    ASSERT_TRUE(history.Undo().done); // the reverb notch
    ASSERT_TRUE(history.Undo().done); // the lone echo notch
    Deliver();
    EXPECT_EQ(Image(), afterBurst);
    EXPECT_EQ(store.Echo.Level, start - 3);
    const EditRestore burst = history.Undo();
    EXPECT_EQ(Texts(burst.commands), Texts(BuildEffectRow(EffectParam::EchoLevel, ScaleId::Pct, start)));
    Deliver();
    EXPECT_EQ(Image(), before);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, UndoOfABallMoveSendsTheBandsEarlierA3)
{
    const QByteArray before = Image();
    const TEQ_BAND band = store.MicPeqBand[1][3];
    history.Begin();
    MoveBall(1, 3, band.GainIdx + 4, band.FreqIdx + 10);
    MoveBall(1, 3, band.GainIdx + 8, band.FreqIdx + 20);
    history.End();
    Deliver();
    ASSERT_NE(Image(), before);

    int told = 0;
    store.Observers.Add([&](int item, int, const void *origin) {
        told += item == int(StoreItem::EqBands) && origin == &history ? 1 : 0;
    });
    const EditRestore undo = history.Undo();
    EXPECT_EQ(Texts(undo.commands),
              Texts(BuildInputEqBandRows(InputTarget::Microphones(true, 1), EqMode::Parametric, 3, band.GainIdx,
                                         band.FreqIdx, band.QIdx)));
    Deliver();
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(store.MicPeqBand[1][3], band); // the ball is back where it was
    EXPECT_EQ(told, 1);
}

TEST_F(EditHistoryTest, RedrawsEveryControlOfTheChangedParameterIncludingTheOneThatEdited)
{
    history.Begin();
    Edit(ParamId::EffectVolume, 0, 3);
    history.End();
    QList<const void *> origins;
    store.Observers.Add([&](int item, int, const void *origin) {
        if (item == int(ParamId::EffectVolume))
            origins.append(origin);
    });
    history.Undo();
    EXPECT_EQ(origins, QList<const void *>({&history}));
}

TEST_F(EditHistoryTest, AGestureThatChangesNothingLeavesNoStep)
{
    history.Begin();
    history.End();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo().done);
    EXPECT_FALSE(store.P_tCmd_Queue.TryTake());
}

TEST_F(EditHistoryTest, ANewEditDropsTheRedoSteps)
{
    history.Begin();
    Edit(ParamId::MusicVolume, 0, 10);
    history.End();
    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    history.Begin();
    Edit(ParamId::MusicVolume, 0, 12);
    history.End();
    EXPECT_FALSE(history.CanRedo());
}

// One copy of a field of either table, with its store accessors and the
// commands that send what the store holds.
struct FieldCopy
{
    QString name;
    int rows = 0;
    std::function<int(const ParameterStore &)> get;
    std::function<void(ParameterStore &, int)> set;
    std::function<CommandList(const ParameterStore &)> send;
};

// Every field of both tables at its first and last channel, and for the
// banded ones at the first, a middle and the last band.
std::vector<FieldCopy> EveryFieldSampled()
{
    std::vector<FieldCopy> copies;
    for (const ParamDef &def : ParamTable()) {
        for (int ch : {FirstChannel(def.scope), LastChannel(def.scope)}) {
            copies.push_back({QString::fromUtf16(def.name) + u' ' + QString::number(ch),
                              def.scale == ScaleId::Count ? 2 : Scale_Of(def.scale).Rows(),
                              [&def, ch](const ParameterStore &s) { return def.get(s, ch); },
                              [&def, ch](ParameterStore &s, int v) { def.set(s, ch, v); },
                              [&def, ch](const ParameterStore &s) {
                                  return BuildParamCommands(def, InputTargetOf(s, ch), ch, def.get(s, ch));
                              }});
        }
    }
    for (const RecordDef &def : RecordTable()) {
        const int last = IndexCount(def.scope) - 1;
        for (int ch : {FirstChannel(def.scope), LastChannel(def.scope)}) {
            for (int i : {0, last / 2, last}) {
                copies.push_back({RecordName(def, ch, i), RecordRowCount(def, ch),
                                  [&def, ch, i](const ParameterStore &s) { return def.get(s, ch, i); },
                                  [&def, ch, i](ParameterStore &s, int v) { def.set(s, ch, i, v); },
                                  [&def, ch, i](const ParameterStore &s) {
                                      return BuildRecordCommands(def, s, InputTargetOf(s, ch), ch, i);
                                  }});
            }
        }
    }
    return copies;
}

TEST_F(EditHistoryTest, EveryFieldOfBothTablesIsUndoneInTheStoreAndOnTheDevice)
{
    for (const FieldCopy &field : EveryFieldSampled()) {
        SCOPED_TRACE(field.name.toStdString());
        const QStringList fields = Fields();
        const EditSnapshot snapshot = TakeSnapshot(store);
        const int start = field.get(store);
        const int other = (start + 1) % field.rows;

        history.Begin();
        field.set(store, other);
        SendCommands(store.P_tCmd_Queue, field.send(store));
        history.End();
        Deliver();
        EXPECT_NE(TakeSnapshot(store), snapshot) << "the snapshot does not hold the field";

        ASSERT_TRUE(history.Undo().done) << "no undo step";
        Deliver();
        EXPECT_EQ(field.get(store), start);
        EXPECT_EQ(TakeSnapshot(store), snapshot);
        EXPECT_EQ(Fields(), fields) << "the device did not get the earlier value back";
    }
}

struct ClearCase
{
    const char *what;
    void (*event)(ParameterStore &, AnalysisUi &, const stDSP3716 &);
};

TEST_F(EditHistoryTest, ALoadOrALinkChangeClearsTheHistory)
{
    const ClearCase cases[] = {
        {"a state load (ON-LINE, preset load, file open, factory default)",
         [](ParameterStore &s, AnalysisUi &ui, const stDSP3716 &image) { B5_Analyze(s, ui, image, true); }},
        {"a file opened OFF-LINE",
         [](ParameterStore &s, AnalysisUi &ui, const stDSP3716 &image) { B5_Analyze(s, ui, image, false); }},
        {"ON-LINE", [](ParameterStore &s, AnalysisUi &, const stDSP3716 &) { s.Link.P_bUSB_OpenYn = true; }},
    };
    for (const ClearCase &c : cases) {
        SCOPED_TRACE(c.what);
        store.Link.P_bUSB_OpenYn = false;
        EditHistory h(store);
        h.Begin();
        Edit(ParamId::MusicVolume, 0, store.MusicVolume == 5 ? 6 : 5);
        h.End();
        ASSERT_TRUE(h.CanUndo());
        c.event(store, ui, device.State().image);
        EXPECT_FALSE(h.CanUndo());
        EXPECT_FALSE(h.Undo().done);
    }
    // OFF-LINE after ON-LINE.
    store.Link.P_bUSB_OpenYn = true;
    EditHistory h(store);
    h.Begin();
    Edit(ParamId::MusicVolume, 0, store.MusicVolume == 5 ? 6 : 5);
    h.End();
    store.Link.P_bUSB_OpenYn = false;
    EXPECT_FALSE(h.CanUndo());
}

TEST_F(EditHistoryTest, NothingIsRecordedWhileAStateLoads)
{
    // A gesture a load runs through is dropped...
    history.Begin();
    Edit(ParamId::MicVolume, 0, 3);
    B5_Analyze(store, ui, device.State().image, true);
    history.End();
    EXPECT_FALSE(history.CanUndo());
    // ...and so are the changes the load itself makes.
    store.StateLoading = true;
    history.Begin();
    Edit(ParamId::MicVolume, 0, 4);
    history.End();
    store.StateLoading = false;
    EXPECT_FALSE(history.CanUndo());
}

} // namespace
} // namespace zel
