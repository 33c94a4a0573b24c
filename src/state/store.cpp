/*
 * Holds the program's single parameter store and puts it at its start and reset values.
 * SetStartValues first writes every parameter-table item at its start row for each channel of its
 * scope, then the echo tap pans, then each output through ResetOutChannel, the graph filters and
 * the window selections. ResetOutChannel wraps ResetOutChannelEq with filters on, then sets the
 * sends, delays and the bypass and limiter start rows, leaving the phase as it was.
 */
#include "state/store.h"

#include "state/paramtable.h"

namespace zel {

namespace {

// Output EQ band frequencies at reset: SUBWOOFER sits low, the others
// spread over the range. Rows are those of `PeqFreq_Hz`.
struct BandStart
{
    float freq;
    std::int32_t freqIdx;
};
// Entry b is the reset frequency and its `PeqFreq_Hz` row for output band b; only SUBWOOFER uses
// the low set.
constexpr std::array<BandStart, kOutBandCount> kSubwooferBands {{{35.5F, 17}, {82.3F, 41}, {144.0F, 57}}};
constexpr std::array<BandStart, kOutBandCount> kOtherBands {{{125.0F, 53}, {1022.0F, 113}, {12269.0F, 184}}};

constexpr std::int32_t kVolumeZeroDb = kVolRowZeroDb;
constexpr std::int32_t kGainIdxZeroDb = kEqGainRowZeroDb;
constexpr std::int32_t kFaderAtReset = 120;

// Starts from `old`, so BallLeft, BallTop and QIdx survive, and sets Q to 10 where the output
// bands get 3.
TEQ_BAND FilterAtReset(float freq, std::int32_t freqIdx, const TEQ_BAND &old)
{
    TEQ_BAND band = old; // ball position stays for the ball placement
    band.Freq = freq;
    band.FreqIdx = freqIdx;
    band.Q = 10.0F;
    band.Gain = 0.0F;
    band.GainIdx = kGainIdxZeroDb;
    band.FaderPos = kFaderAtReset;
    return band;
}

} // namespace

ParameterStore &ParamStore()
{
    // Built on the first call and never copied, since ParameterStore's copy operations are
    // deleted.
    static ParameterStore store;
    return store;
}

void ResetOutChannelEq(TOUT_CHANNEL &channel, int outSel, bool withFilters)
{
    // Output 3 is SUBWOOFER, the only channel with low bands and a low-pass that starts on.
    const bool subwoofer = outSel == 3;
    const auto &starts = subwoofer ? kSubwooferBands : kOtherBands;
    for (std::size_t b = 0; b < starts.size(); ++b) {
        TEQ_BAND &band = channel.Band[b];
        band.Freq = starts[b].freq;
        band.FreqIdx = starts[b].freqIdx;
        band.Q = 3.0F;
        band.QIdx = 10;
        band.Gain = 0.0F;
        band.GainIdx = kGainIdxZeroDb;
        band.FaderPos = kFaderAtReset;
    }
    if (!withFilters)
        return;
    // The high-pass always starts off: type 0 at row 0, 1 Hz.
    channel.Hpf = FilterAtReset(1.0F, 0, channel.Hpf);
    channel.HpfType = 0;
    // SUBWOOFER's low-pass starts at 412 Hz (row 44) with type 1, "-12"; every other output's
    // starts off at 23000 Hz (row 127).
    if (subwoofer) {
        channel.Lpf = FilterAtReset(412.0F, 44, channel.Lpf);
        channel.LpfType = 1;
    } else {
        channel.Lpf = FilterAtReset(23000.0F, 127, channel.Lpf);
        channel.LpfType = 0;
    }
}

void ResetOutChannel(TOUT_CHANNEL &channel, int outSel)
{
    ResetOutChannelEq(channel, outSel, true);
    channel.Volume = kVolumeZeroDb;
    channel.MicL = channel.MicR = kVolumeZeroDb;
    channel.MusicL = channel.MusicR = kVolumeZeroDb;
    channel.FxL = channel.FxR = kVolumeZeroDb;
    channel.DelayL = channel.DelayR = 0;
    channel.Bypass = std::uint8_t(Param(ParamId::OutEqBypass).startRow);
    // RECORD has no limiter on the device, but its record starts alike.
    channel.LimiterOn = std::uint8_t(Param(ParamId::OutLimiterOn).startRow);
    channel.LimiterThreshold = Param(ParamId::OutLimiterThreshold).startRow;
    channel.LimiterAttack = Param(ParamId::OutLimiterAttack).startRow;
    channel.LimiterRelease = Param(ParamId::OutLimiterRelease).startRow;
}

void SetStartValues(ParameterStore &s)
{
    for (const ParamDef &def : ParamTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
            def.set(s, ch, StartRow(def, ch));
    }
    // The tap pans, left to right: 1 and 3 hard left, 2 and 4 hard right.
    const std::array<std::int32_t, 4> tapPans {0, 100, 0, 100};
    // Taps are 1-based while `tapPans` is 0-based, so tap 3 reads tapPans[2], row 0, all left.
    for (int tap = 1; tap <= 4; ++tap)
        s.EchoTapPan[tap] = tapPans[std::size_t(tap - 1)];

    // Outputs run 1..kOutputCount; `out` doubles as the outSel that picks the subwoofer values.
    for (int out = 1; out <= kOutputCount; ++out)
        ResetOutChannel(s.OutChannel[out], out);

    s.GraphHpf = TFILTER_PARAM {0.0F, kGraphFilterQ, kGraphSampleRate, 0};
    s.GraphLpf = TFILTER_PARAM {0.0F, kGraphFilterQ, kGraphSampleRate, kFilterLowPass};

    // kNeverMs here means no send has been accepted yet, so the first drag step after start passes
    // the thinning.
    s.P_tGrp_Last_Time = ParameterStore::kNeverMs;
    s.P_bMIC_ALL_Mode_Yn = true;
    s.P_iMIC_Sel_No = 1;
    s.P_Select_Component_Name.clear();
    s.P_iKnob_First_Value = 0;
    s.P_eMain_Mode = MainMode::Mic;
    s.P_ePEQ_GEQ = EqMode::Graphic;
    s.P_aMIC_PEQ_GEQ_SEL.Fill(EqMode::Graphic);
    s.P_eMSC_PEQ_GEQ = EqMode::Graphic;
    s.P_eECH_REV = EffectMode::Echo;
    s.P_iECH_TAB = 1;
    s.P_iEffect_Type_Echo_Sel = 0;
    s.P_iEffect_Type_Revb_Sel = 0;
    s.P_iOUT_SEL = 1;
    s.P_iOUT_SEL_BALL = 0;
    s.P_bSetting_Mode = false;
    s.P_iSetting_Mode_Select = 1;
    s.Link.P_iPreset_Sel_No = 1;
    s.P_iPreset_Sel_Page = 1;
}

} // namespace zel
