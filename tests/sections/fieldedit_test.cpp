// SetField, the one road of an edit: every field, set by its name, reaches
// the device simulator and reads back from the simulator's image through
// the named image field of the same name; and the rules a hand on a knob
// meets (limits, mute lock, filters that may not pass) hold for every
// caller.

#include "controls/scales.h"
#include "sections/fieldedit.h"
#include "sections/inputswitches.h"
#include "sim/devicemodel.h"
#include "state/eqtables.h"
#include "state/imagefields.h"
#include "state/store.h"

#include "../state/simsend.h"

#include <gtest/gtest.h>

#include <set>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

QStringList Drain(ParameterStore &s)
{
    QStringList out;
    while (auto m = s.P_tCmd_Queue.TryTake())
        out.append(m->sCmd + u' ' + m->sVal);
    return out;
}

CommandList DrainCommands(ParameterStore &s)
{
    CommandList out;
    while (auto m = s.P_tCmd_Queue.TryTake())
        out.append(*m);
    return out;
}

// The code a row stands for, so that rows sharing a code compare equal.
QString CodeOf(const ImageField &field, int row)
{
    return field.scale == ScaleId::Count ? QString::number(row) : Scale_Of(field.scale).Val(row);
}

void PutRow(ParameterStore &s, const FieldRef &f, int row)
{
    if (f.IsParam())
        f.Param().set(s, f.channel, row);
    else
        f.Record().set(s, f.channel, f.index, row);
}

// The named image field the store reads a copy from: the one of the same
// name, else the one whose store row moves with the copy (a tap's pan is
// read from one of its levels, a mono output's right-hand delay from its
// own delay).
const ImageField *ReaderOf(const FieldRef &f)
{
    if (const ImageField *same = FindImageField(FieldName(f)); same != nullptr && same->storeRow)
        return same;
    ParameterStore a;
    ParameterStore b;
    SetStartValues(a);
    SetStartValues(b);
    PutRow(a, f, 1);
    PutRow(b, f, 2);
    for (const ImageField &field : ImageFields()) {
        if (field.storeRow && field.storeRow(a) != field.storeRow(b))
            return &field;
    }
    return nullptr;
}

bool IsBand(const FieldRef &f)
{
    return !f.IsParam()
        && (f.Record().scope == RecordScope::InputPeqBand || f.Record().scope == RecordScope::InputGeqBand);
}

// Moves an output's other filter out of the way, so that every row of the
// one under test may be taken.
void OpenFilters(ParameterStore &s, const FieldRef &f)
{
    if (f.IsParam() || f.Record().scope != RecordScope::OutputFilter)
        return;
    TOUT_CHANNEL &ch = s.OutChannel[f.channel];
    ch.Hpf.FreqIdx = 0;
    ch.Hpf.Freq = 0.0F;
    ch.Lpf.Freq = 1.0e6F;
}

TEST(SetField, EveryFieldSetByNameArrivesAtTheDeviceAndReadsBackThroughItsImageField)
{
    const int origin = 0;
    std::set<QString> notSent;
    int checked = 0;
    std::set<QString> notInImage;
    for (const FieldRef &f : EveryField()) {
        const QString name = FieldName(f);
        const std::optional<FieldRef> byName = FindField(name);
        ASSERT_TRUE(byName.has_value()) << name.toStdString();
        ASSERT_EQ(*byName, f) << name.toStdString();
        if (!f.IsParam() && !RecordIsSent(f.Record(), f.channel)) {
            ParameterStore store;
            SetStartValues(store);
            EXPECT_FALSE(SetField(store, f, 1, &origin).refusal.isEmpty()) << name.toStdString();
            EXPECT_TRUE(DrainCommands(store).isEmpty());
            notSent.insert(name);
            continue;
        }
        const ImageField *field = ReaderOf(f);
        if (field == nullptr) {
            notInImage.insert(name);
            continue;
        }
        const int last = FieldRows(f) - 1;
        for (int row : {0, last / 2, last}) {
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(name).arg(row).toStdString());
            ParameterStore store;
            SetStartValues(store);
            store.P_bMIC_ALL_Mode_Yn = false; // each microphone on its own
            OpenFilters(store, f);
            sim::DeviceModel device;
            if (IsBand(f)) {
                // The device files a band under the EQ mode its input is in.
                const quint8 graphic = f.Record().scope == RecordScope::InputGeqBand ? 1 : 0;
                stSystem &system = device.State().image.System;
                (f.channel == kMusicChannel ? system.MusicEQMode : system.MicEQMode[f.channel - 1]) = graphic;
            }
            const FieldEdit edit = SetField(store, *byName, row, &origin, FieldSend::Always);
            ASSERT_TRUE(edit.refusal.isEmpty()) << edit.refusal.toStdString();
            EXPECT_TRUE(edit.changed);
            EXPECT_EQ(FieldValue(store, f), row);
            const CommandList queued = DrainCommands(store);
            ASSERT_EQ(queued.size(), edit.commands.size());
            ASSERT_FALSE(queued.isEmpty());
            test::Send(device, queued);
            const int back = FieldRow(*field, device.State().image);
            ASSERT_NE(back, kUnknownRow);
            EXPECT_EQ(CodeOf(*field, back).toStdString(), CodeOf(*field, field->storeRow(store)).toStdString());
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // The mono outputs and RECORD have no right-hand knobs: the device keeps
    // right sends and delays that no command writes, so setting one is
    // refused.
    EXPECT_EQ(notSent,
              (std::set<QString> {u"CENTER R DELAY"_s, u"EFFECT R TO CENTER"_s, u"EFFECT R TO RECORD L"_s,
                                  u"EFFECT R TO SUBWOOFER"_s, u"MIC TO CENTER R"_s, u"MIC TO RECORD R"_s,
                                  u"MIC TO SUBWOOFER R"_s, u"MUSIC R TO CENTER"_s, u"MUSIC R TO RECORD L"_s,
                                  u"MUSIC R TO SUBWOOFER"_s, u"RECORD R DELAY"_s, u"SUBWOOFER R DELAY"_s}));
    // What the store never reads back from an image: the graphic bands'
    // frequencies (sent with their gain, never kept), the phase of every
    // output but SUBWOOFER, and RECORD's delay.
    for (const QString &name : notInImage) {
        EXPECT_TRUE(name.contains(u"GEQ BAND"_s) || name.endsWith(u" PHASE"_s) || name == u"RECORD L DELAY"_s)
            << name.toStdString();
    }
}

class SetFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetStartValues(s);
        s.Observers.Add([this](int item, int channel, const void *origin) { told.push_back({item, channel, origin}); });
    }

    struct Told
    {
        int item, channel;
        const void *origin;
        bool operator==(const Told &) const = default;
    };
    ParameterStore s;
    std::vector<Told> told;
    const int me = 0; // an origin
};

TEST_F(SetFieldTest, AChangedRowIsStoredToldShownAndSentOnce)
{
    const FieldEdit r = SetField(s, *FindField(u"MIC VOL"), 20, &me);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(s.MicVolume, 20);
    EXPECT_EQ(r.ledLine1, u"MIC VOL"_s);
    EXPECT_EQ(r.ledLine2, Scales::Vol().Txt(20).trimmed());
    EXPECT_EQ(s.P_sLED_Line2, r.ledLine2);
    EXPECT_EQ(Drain(s), QStringList {u"A1 A9"_s + Scales::Vol().Val(20)});
    EXPECT_EQ(told, (std::vector<Told> {{int(ParamId::MicVolume), 0, &me}}));

    // The same row again changes nothing and sends nothing.
    EXPECT_FALSE(SetField(s, FieldRef::Of(ParamId::MicVolume), 20, &me).changed);
    EXPECT_TRUE(Drain(s).isEmpty());
    EXPECT_EQ(told.size(), 1U);
}

TEST_F(SetFieldTest, FrequencyShiftOffSendsTheAmountFirst)
{
    SetField(s, FieldRef::Of(ParamId::Fbc), 3, &me);
    Drain(s);
    EXPECT_TRUE(SetField(s, FieldRef::Of(ParamId::Fbc), 10, &me).changed);
    EXPECT_EQ(Drain(s), (QStringList {u"A1 C140"_s, u"A1 C000"_s}));
    EXPECT_EQ(s.P_sLED_Line1, u"FBC"_s);
    EXPECT_EQ(s.P_sLED_Line2, u"OFF"_s);
}

TEST_F(SetFieldTest, InputsFollowTheMicrophoneMode)
{
    // Together: every microphone gets the command and keeps the row.
    s.P_bMIC_ALL_Mode_Yn = true;
    const FieldEdit all = SetField(s, *FindField(u"MIC2 NOISE GATE"), 5, &me);
    EXPECT_EQ(all.ledLine1, u"MIC ALL : NOISE GATE"_s);
    EXPECT_EQ(Drain(s).size(), 3);
    for (int mic = 1; mic <= kMicCount; ++mic)
        EXPECT_EQ(s.InChannel[mic].Gate, 5);

    // Each on its own: the field's microphone alone, whichever is selected.
    s.P_bMIC_ALL_Mode_Yn = false;
    s.P_iMIC_Sel_No = 1;
    const FieldEdit one = SetField(s, *FindField(u"MIC3 NOISE GATE"), 6, &me);
    EXPECT_EQ(one.ledLine1, u"MIC 03 : NOISE GATE"_s);
    EXPECT_EQ(Drain(s), QStringList {u"A1 8102"_s + Scales::Gate().Val(6)});
    EXPECT_EQ(s.InChannel[3].Gate, 6);
    EXPECT_EQ(s.InChannel[2].Gate, 5);
}

// Rows the rules refuse leave the store, the LED, the observers and the
// queue as they were, and say why.
struct Refused
{
    const char *name;
    const char *field;
    int row;
    void (*arrange)(ParameterStore &);
};

const Refused kRefused[] = {
    {"past the last row", "MIC VOL", 36, nullptr},
    {"below the first row", "MIC VOL", -1, nullptr},
    {"above the volume limit", "MIC VOL", 30, [](ParameterStore &s) { s.VolLimitMax[0] = 10; }},
    {"output above its limit", "CENTER VOLUME", 30, [](ParameterStore &s) { s.VolLimitMax[3] = 10; }},
    {"muted master", "MUSIC VOL", 20, [](ParameterStore &s) { Mute_Toggle(s, MuteChannel::Music); }},
    {"low-pass below the high-pass", "CENTER LPF FREQ", 0,
     [](ParameterStore &s) {
         s.OutChannel[OutCenter].Hpf.FreqIdx = 40;
         s.OutChannel[OutCenter].Hpf.Freq = 500.0F;
     }},
    {"high-pass onto the low-pass", "SUBWOOFER HPF FREQ", 60,
     [](ParameterStore &s) { s.OutChannel[OutSubwoofer].Lpf.Freq = 20.0F; }},
    {"a copy the device lacks", nullptr, 0, nullptr},
};

TEST_F(SetFieldTest, RefusedRowsChangeNothing)
{
    for (const Refused &c : kRefused) {
        SCOPED_TRACE(c.name);
        ParameterStore store;
        SetStartValues(store);
        if (c.arrange)
            c.arrange(store);
        Drain(store);
        // RECORD has no limiter.
        const FieldRef field = c.field ? *FindField(QString::fromLatin1(c.field))
                                       : FieldRef::Of(ParamId::OutLimiterThreshold, kOutputCount);
        const int before = FieldExists(field) ? FieldValue(store, field) : 0;
        store.P_sLED_Line1 = u"KEPT"_s;
        bool toldAny = false;
        store.Observers.Add([&toldAny](int, int, const void *) { toldAny = true; });
        const FieldEdit edit = SetField(store, field, c.row, &me);
        EXPECT_FALSE(edit.changed);
        EXPECT_FALSE(edit.refusal.isEmpty());
        if (FieldExists(field)) {
            EXPECT_EQ(FieldValue(store, field), before);
        }
        EXPECT_EQ(store.P_sLED_Line1, u"KEPT"_s);
        EXPECT_FALSE(toldAny);
        EXPECT_TRUE(Drain(store).isEmpty());
    }
}

TEST_F(SetFieldTest, AVolumeLimitIsTheTopRowAndTheTopRowIsTaken)
{
    s.VolLimitMax[0] = 10; // the microphone master
    const FieldRef mic = FieldRef::Of(ParamId::MicVolume);
    const int top = FieldTopRow(s, mic);
    EXPECT_LT(top, FieldRows(mic) - 1);
    EXPECT_TRUE(SetField(s, mic, top, &me).changed);
    EXPECT_FALSE(SetField(s, mic, top + 1, &me).refusal.isEmpty());
    EXPECT_EQ(FieldTopRow(s, FieldRef::Of(ParamId::MusicVolume)), FieldRows(mic) - 1);
}

TEST_F(SetFieldTest, ABandFollowsItsRowOnTheGraphAndTellsTheBands)
{
    EQ_Ball_Init(s, u"ALL", u"");
    const FieldRef gain = *FindField(u"MIC1 PEQ BAND 06 GAIN");
    const TEQ_BAND before = s.MicPeqBand[1][5];
    const FieldEdit edit = SetField(s, gain, 30, &me); // +3 dB
    ASSERT_TRUE(edit.changed);
    const TEQ_BAND &band = s.MicPeqBand[1][5];
    EXPECT_EQ(band.GainIdx, 30);
    EXPECT_FLOAT_EQ(band.Gain, Scales::EqGain().Num(30));
    EXPECT_NE(band.FaderPos, before.FaderPos);
    EXPECT_LT(band.BallTop, before.BallTop); // a raised band's ball goes up
    EXPECT_EQ(told, (std::vector<Told> {{int(StoreItem::EqBands), 0, &me}}));
    EXPECT_TRUE(edit.ledLine2.startsWith(u"Gain:3.0dB"_s)) << edit.ledLine2.toStdString();
    EXPECT_EQ(Drain(s).size(), 1);
}

} // namespace
} // namespace zel
