/*
 * Tests the state a ParameterStore starts in and what the reset helpers put back. The StartValues
 * fixture applies SetStartValues to a fresh store before each test. One test reads every table
 * parameter on every channel through ParamValueText, the way the LED shows it, and counts the
 * ParamIds it covered against kParamCount, so a parameter added without a start text fails. Other
 * tests check selection fields, graph filter settings and output channel reset values, what
 * ResetOutChannel and ResetOutChannelEq keep, and the index ranges of the store's arrays.
 */
#include "state/paramedit.h"
#include "state/store.h"

#include <set>

#include <gtest/gtest.h>

namespace zel {
namespace {

// Output channel number 3: the only channel whose reset bands and low-pass differ. It is also
// passed as the channel argument to the reset functions below.
constexpr int kSubwoofer = 3;

class StartValues : public ::testing::Test
{
protected:
    // Runs before each TEST_F, so every test starts from a freshly started store that no other
    // test's edits can reach.
    void SetUp() override { SetStartValues(s); }
    ParameterStore s;
};

// Every parameter of every channel starts where a person expects a fresh
// editor: read through its scale, as the LED would show it.
TEST_F(StartValues, EveryParameterReadsAsAFreshEditor)
{
    struct Case
    {
        ParamId id;
        const char *text;
    };
    // Each text is compared with ParamValueText of the stored row on every channel in the
    // parameter's scope. For example, InputCompRatio must read "1/1" and ReverbToneFreq "5.80K".
    const Case cases[] = {
        {ParamId::MicVolume, "0"},
        {ParamId::MusicVolume, "0"},
        {ParamId::EffectVolume, "0"},
        {ParamId::Fbc, "OFF"},
        {ParamId::MusicKey, "\u266e"}, // natural
        {ParamId::InputGain, "0.0"},
        {ParamId::InputGate, "OFF"},
        {ParamId::InputHpf, "OFF"},
        {ParamId::InputLpf, "OFF"},
        {ParamId::InputEqBypass, "OFF"},
        {ParamId::InputCompOn, "OFF"},
        {ParamId::InputCompAttack, "2.1"},
        {ParamId::InputCompRelease, "0.180"},
        {ParamId::InputCompThreshold, "-20"},
        {ParamId::InputCompRatio, "1/1"},
        {ParamId::InputCompGain, "9.0"},
        {ParamId::ReverbToneFreq, "5.80K"},
        {ParamId::ReverbToneGain, "0"},
        {ParamId::ReverbPreHp, "OFF"},
        {ParamId::ReverbLevel, "50"},
        {ParamId::ReverbPreDelay, "45"},
        {ParamId::ReverbTime, "3.1"},
        {ParamId::ReverbHighDamp, "100"},
        {ParamId::EchoToneFreq, "21.9K"},
        {ParamId::EchoToneGain, "0"},
        {ParamId::EchoLowPass, "OFF"},
        {ParamId::EchoPreHp, "OFF"},
        {ParamId::EchoLevel, "50"},
        {ParamId::EchoDelay, "220"},
        {ParamId::EchoFeedback, "85"},
        {ParamId::EchoHighDamp, "100"},
        {ParamId::EchoLowDamp, "33"},
        {ParamId::EchoRevSend, "0"},
        {ParamId::FxBalance, "50"},
        {ParamId::OutLimiterOn, "OFF"},
        {ParamId::OutLimiterThreshold, "-20"},
        {ParamId::OutLimiterAttack, "2.1"},
        {ParamId::OutLimiterRelease, "0.180"},
        {ParamId::OutEqBypass, "OFF"},
    };
    // Collects each ParamId covered, including the three that are checked by field further down,
    // for the count at the end.
    std::set<ParamId> checked;
    for (const Case &c : cases) {
        const ParamDef &def = Param(c.id);
        checked.insert(c.id);
        // Channels run from FirstChannel to LastChannel of the scope inclusive, so a scope with a
        // single channel makes one pass.
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
            EXPECT_EQ(ParamValueText(def, GetParam(s, c.id, ch)), QString::fromUtf8(c.text))
                << QString::fromUtf16(def.name).toStdString() << " channel " << ch;
    }
    // The phases start at 0 degrees; the taps of a stereo echo spread
    // over four times, panned left, right, left, right.
    EXPECT_EQ(s.Echo.Phase, 0);
    EXPECT_EQ(s.Reverb.Phase, 0);
    // Indexed with tap - 1 because the tap arrays run from 1 to 4. Tap 1 must read "880" and sit
    // at pan 0, and tap 4 must read "1100" at pan 100.
    const char *times[] = {"880", "650", "550", "1100"};
    const int pans[] = {0, 100, 0, 100};
    for (int tap = 1; tap <= 4; ++tap) {
        EXPECT_EQ(ParamValueText(Param(ParamId::EchoTapTime), s.EchoTapTime[tap]), QString::fromLatin1(times[tap - 1]));
        EXPECT_EQ(s.EchoTapPan[tap], pans[tap - 1]);
    }
    // The phases and tap times are read directly from the store above, not through the table loop,
    // but they still count toward completeness.
    checked.insert({ParamId::EchoPhase, ParamId::ReverbPhase, ParamId::EchoTapTime});
    // A std::set ignores repeats, so the size reaches kParamCount only when every distinct ParamId
    // has been listed once or more.
    EXPECT_EQ(checked.size(), std::size_t(kParamCount)); // a new parameter gets its start text here
}

// Covers store fields that SetStartValues sets outside the parameter table. These are the EQ and
// mode selections, the selected numbers, the preset link and the empty command queue.
TEST_F(StartValues, SelectionsAndGraphFilters)
{
    for (int mic = 1; mic <= 3; ++mic)
        EXPECT_EQ(s.P_aMIC_PEQ_GEQ_SEL[mic], EqMode::Graphic);
    EXPECT_TRUE(s.P_bMIC_ALL_Mode_Yn);
    EXPECT_EQ(s.P_iMIC_Sel_No, 1);
    EXPECT_EQ(s.P_eMain_Mode, MainMode::Mic);
    EXPECT_EQ(s.P_ePEQ_GEQ, EqMode::Graphic);
    EXPECT_EQ(s.P_eMSC_PEQ_GEQ, EqMode::Graphic);
    EXPECT_EQ(s.P_eECH_REV, EffectMode::Echo);
    EXPECT_EQ(s.P_iECH_TAB, 1);
    EXPECT_EQ(s.P_iOUT_SEL, 1);
    EXPECT_EQ(s.P_iSetting_Mode_Select, 1);
    EXPECT_FALSE(s.P_bSetting_Mode);
    // The Link fields are atomics and are read through load().
    EXPECT_EQ(s.Link.P_iPreset_Sel_No.load(), 1);
    EXPECT_FALSE(s.Link.P_bUSB_OpenYn.load());
    EXPECT_EQ(s.P_tCmd_Queue.Count(), 0);

    // The two graph filters share Q 0.707 and a 48000 Hz sample rate. They differ only in Flags, 0
    // for the high-pass and 2 for the low-pass.
    EXPECT_FLOAT_EQ(s.GraphHpf.Q, 0.707F);
    EXPECT_FLOAT_EQ(s.GraphHpf.SampleRate, 48000.0F);
    EXPECT_EQ(s.GraphHpf.Flags, 0);
    EXPECT_FLOAT_EQ(s.GraphLpf.Q, 0.707F);
    EXPECT_FLOAT_EQ(s.GraphLpf.SampleRate, 48000.0F);
    EXPECT_EQ(s.GraphLpf.Flags, 2);
}

// Reset values of every output channel; SUBWOOFER differs in its bands and
// low-pass.
TEST_F(StartValues, OutputChannelsAtTheirResetValues)
{
    // Output channels are numbered 1 to 5, matching OutChannel's kFirst and kLast checked further
    // down.
    for (int out = 1; out <= 5; ++out) {
        const TOUT_CHANNEL &c = s.OutChannel[out];
        SCOPED_TRACE(out);
        // All seven level fields, the volume and the six sends, start at row 35.
        for (int v : {c.Volume, c.MicL, c.MicR, c.MusicL, c.MusicR, c.FxL, c.FxR})
            EXPECT_EQ(v, 35);
        EXPECT_EQ(c.DelayL, 0);
        EXPECT_EQ(c.DelayR, 0);
        EXPECT_EQ(c.Bypass, 0);
        EXPECT_EQ(c.LimiterOn, 0);
        EXPECT_EQ(c.LimiterThreshold, 22);
        EXPECT_EQ(c.LimiterAttack, 25);
        EXPECT_EQ(c.LimiterRelease, 33);
        EXPECT_EQ(c.HpfType, 0);
        EXPECT_FLOAT_EQ(c.Hpf.Freq, 1.0F);
        EXPECT_EQ(c.Hpf.FreqIdx, 0);
        // Only channel kSubwoofer gets a low-pass at 412 Hz (row 44) with type 1. Every other
        // channel gets 23000 Hz (row 127) with type 0.
        const bool sub = out == kSubwoofer;
        EXPECT_FLOAT_EQ(c.Lpf.Freq, sub ? 412.0F : 23000.0F);
        EXPECT_EQ(c.Lpf.FreqIdx, sub ? 44 : 127);
        EXPECT_EQ(c.LpfType, sub ? 1 : 0);
        // The high-pass and low-pass share Q 10, gain row 24 and fader 120, even though their
        // frequencies differ.
        for (const TEQ_BAND *f : {&c.Hpf, &c.Lpf}) {
            EXPECT_FLOAT_EQ(f->Q, 10.0F);
            EXPECT_EQ(f->GainIdx, 24);
            EXPECT_EQ(f->FaderPos, 120);
        }
        // Rows and frequencies are paired by position. On the subwoofer, band 0 is row 17 at 35.5
        // Hz; on the other channels it is row 53 at 125 Hz.
        const int subIdx[] = {17, 41, 57};
        const int otherIdx[] = {53, 113, 184};
        const float subHz[] = {35.5F, 82.3F, 144.0F};
        const float otherHz[] = {125.0F, 1022.0F, 12269.0F};
        for (int b = 0; b < 3; ++b) {
            const TEQ_BAND &band = c.Band[std::size_t(b)];
            EXPECT_FLOAT_EQ(band.Freq, sub ? subHz[b] : otherHz[b]);
            EXPECT_EQ(band.FreqIdx, sub ? subIdx[b] : otherIdx[b]);
            EXPECT_FLOAT_EQ(band.Q, 3.0F);
            EXPECT_EQ(band.QIdx, 10);
            EXPECT_FLOAT_EQ(band.Gain, 0.0F);
            EXPECT_EQ(band.GainIdx, 24);
            EXPECT_EQ(band.FaderPos, 120);
        }
    }
}

// A reset after edits restores every reset field, keeps the phase and the
// ball positions (placed separately), and the EQ-only reset leaves the
// sends and the filters alone.
TEST(OutChannelReset, RestoresEditsButKeepsPhaseAndBalls)
{
    // The reference is whatever ResetOutChannel itself produces. This test checks that a reset
    // after edits is repeatable, not which values it writes.
    TOUT_CHANNEL c;
    ResetOutChannel(c, kSubwoofer);
    const TOUT_CHANNEL clean = c;

    c.Volume = 3;
    c.MicR = 1;
    c.FxL = 0;
    c.DelayR = 89;
    c.Phase = 1;
    c.Bypass = 1;
    c.LimiterOn = 1;
    c.LimiterRelease = 0;
    c.Band[1].GainIdx = 48;
    c.Band[1].BallLeft = 321;
    c.Lpf.FreqIdx = 3;
    c.Lpf.BallTop = 419;
    c.LpfType = 2;
    // The edits touch levels, delay, phase, switches, a band gain, the low-pass and two ball
    // positions. Everything except the phase and the balls must come back.
    ResetOutChannel(c, kSubwoofer);
    EXPECT_EQ(c.Phase, 1);
    EXPECT_EQ(c.Band[1].BallLeft, 321);
    EXPECT_EQ(c.Lpf.BallTop, 419);
    // Copying the three kept fields back from clean lets one operator== compare the whole struct.
    // Any other field the reset missed then fails here.
    c.Phase = clean.Phase;
    c.Band[1].BallLeft = clean.Band[1].BallLeft;
    c.Lpf.BallTop = clean.Lpf.BallTop;
    EXPECT_EQ(c, clean);

    c.Volume = 7;
    c.Band[0].GainIdx = 0;
    c.Hpf.FreqIdx = 30;
    c.HpfType = 2;
    // With false, the EQ reset restores the band gain but leaves the volume and the high-pass as
    // edited. With true, the high-pass row and its type return to 0 as well.
    ResetOutChannelEq(c, kSubwoofer, false);
    EXPECT_EQ(c.Band[0].GainIdx, 24);
    EXPECT_EQ(c.Volume, 7);
    EXPECT_EQ(c.Hpf.FreqIdx, 30);
    EXPECT_EQ(c.HpfType, 2);
    ResetOutChannelEq(c, kSubwoofer, true);
    EXPECT_EQ(c.Hpf.FreqIdx, 0);
    EXPECT_EQ(c.HpfType, 0);
}

TEST(ParameterStoreShape, ItemsKeepTheirNumbering)
{
    // Microphones are numbered 1 to 3, EQ bands 0 to 14, output channels 1 to 5, echo taps 1 to 4,
    // and VolLimitMax runs 0 to 5.
    EXPECT_EQ((MicArray<int>::kFirst), 1);
    EXPECT_EQ((MicArray<int>::kLast), 3);
    EXPECT_EQ(EqBandTable::kFirst, 0);
    EXPECT_EQ(EqBandTable::kLast, 14);
    EXPECT_EQ((decltype(ParameterStore::OutChannel)::kFirst), 1);
    EXPECT_EQ((decltype(ParameterStore::OutChannel)::kLast), 5);
    EXPECT_EQ((decltype(ParameterStore::EchoTapTime)::kFirst), 1);
    EXPECT_EQ((decltype(ParameterStore::EchoTapTime)::kLast), 4);
    EXPECT_EQ((decltype(ParameterStore::VolLimitMax)::kFirst), 0);
    EXPECT_EQ((decltype(ParameterStore::VolLimitMax)::kLast), 5);

    // Microphone 3's band 14 is its own element, not a neighbour's.
    ParameterStore s;
    // Uses a store without SetStartValues, so untouched fields read 0. Writing the last
    // microphone's last band and then reading its neighbours would expose any overlap between
    // elements.
    s.MicPeqBand[3][14].FreqIdx = 199;
    s.MicGeqBand[1][0].GainIdx = 48;
    EXPECT_EQ(s.MicPeqBand[2][14].FreqIdx, 0);
    EXPECT_EQ(s.MicPeqBand[3][13].FreqIdx, 0);
    EXPECT_EQ(s.MicGeqBand[1][0].GainIdx, 48);
    EXPECT_EQ(s.MusicGeqBand[0].GainIdx, 0);
}

} // namespace
} // namespace zel
