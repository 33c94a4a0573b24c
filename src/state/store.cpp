#include "state/store.h"

namespace zel {

namespace {

// Output EQ band frequencies at reset: SUBWOOFER sits low, the others
// spread over the range. Rows are those of `PeqFreq_Hz`.
struct BandStart
{
    float freq;
    std::int32_t freqIdx;
};
constexpr std::array<BandStart, kOutBandCount> kSubwooferBands {{{35.5F, 17}, {82.3F, 41}, {144.0F, 57}}};
constexpr std::array<BandStart, kOutBandCount> kOtherBands {{{125.0F, 53}, {1022.0F, 113}, {12269.0F, 184}}};

constexpr std::int32_t kVolumeZeroDb = 35;
constexpr std::int32_t kInGainZeroDb = 60;
constexpr std::int32_t kGainIdxZeroDb = 24;
constexpr std::int32_t kFaderAtReset = 120;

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
    static ParameterStore store;
    return store;
}

void ResetOutChannelEq(TOUT_CHANNEL &channel, int outSel, bool withFilters)
{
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
    channel.Hpf = FilterAtReset(1.0F, 0, channel.Hpf);
    channel.HpfType = 0;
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
    channel.Bypass = 0;
    channel.LimiterOn = 0;
    channel.LimiterThreshold = 22;
    channel.LimiterAttack = 25;
    channel.LimiterRelease = 33;
}

void SetStartValues(ParameterStore &s)
{
    // Inputs at 0 dB, filters off, EQ active, compressor off at its
    // start rows, gate off; the same for every microphone and music.
    s.MicInput.Fill(kInGainZeroDb);
    s.MusicInput = kInGainZeroDb;
    s.MicHpfIdx.Fill(0);
    s.MusicHpfIdx = 0;
    s.MicLpfIdx.Fill(127);
    s.MusicLpfIdx = 127;
    s.MicEqBypass.Fill(0);
    s.MusicEqBypass = 0;
    s.MicCompOn.Fill(0);
    s.MusicCompOn = 0;
    s.MicGate.Fill(0);
    s.MusicGate = 0;
    s.MicCompThreshold.Fill(22);
    s.MusicCompThreshold = 22;
    s.MicCompRatio.Fill(0);
    s.MusicCompRatio = 0;
    s.MicCompAttack.Fill(25);
    s.MusicCompAttack = 25;
    s.MicCompRelease.Fill(33);
    s.MusicCompRelease = 33;
    s.MicCompGain.Fill(18);
    s.MusicCompGain = 18;

    s.MicVolume = s.MusicVolume = s.EffectVolume = kVolumeZeroDb;
    s.FbcRow = 10; // the knob starts at its OFF position
    s.MusicKey = 7; // natural key

    s.EchoLevel = 50;
    s.EchoDelayTime = 26;
    s.EchoFeedback = 85;
    s.EchoHDamp = 100;
    s.EchoLDamp = 33;
    s.EchoPhase = 0;
    s.EchoPreLowPass = 67; // OFF
    s.EchoPreHP = 0;
    s.EchoToneGain = 24;
    s.EchoToneFreq = 111;
    s.ReverbLevel = 50;
    s.ReverbPreDelay = 9;
    s.ReverbTime = 31;
    s.ReverbHDamp = 100;
    s.ReverbPhase = 0;
    s.ReverbPreHP = 0;
    s.ReverbToneGain = 24;
    s.ReverbToneFreq = 127;
    s.EchoRevSend = 0;
    s.FxBalance = 50;
    const std::array<std::int32_t, 4> tapTimes {102, 76, 64, 127};
    const std::array<std::int32_t, 4> tapPans {0, 100, 0, 100};
    for (int tap = 1; tap <= 4; ++tap) {
        s.EchoTapTime[tap] = tapTimes[std::size_t(tap - 1)];
        s.EchoTapPan[tap] = tapPans[std::size_t(tap - 1)];
    }

    for (int out = 1; out <= kOutputCount; ++out)
        ResetOutChannel(s.OutChannel[out], out);

    s.GraphHpf = TFILTER_PARAM {0.0F, kGraphFilterQ, kGraphSampleRate, 0};
    s.GraphLpf = TFILTER_PARAM {0.0F, kGraphFilterQ, kGraphSampleRate, kFilterLowPass};

    s.P_tGrp_Last_Time = std::chrono::steady_clock::now();
    s.P_bMIC_ALL_Mode_Yn = true;
    s.P_iMIC_Sel_No = 1;
    s.P_Select_Component_Name.clear();
    s.P_iKnob_First_Value = 0;
    s.P_sMain_Mode = QStringLiteral("MIC");
    s.P_sPEQ_GEQ = QStringLiteral("GEQ");
    s.P_aMIC_PEQ_GEQ_SEL.Fill(QStringLiteral("GEQ"));
    s.P_sMSC_PEQ_GEQ = QStringLiteral("GEQ");
    s.P_sECH_REV = QStringLiteral("ECHO");
    s.P_iECH_TAB = 1;
    s.P_iEffect_Type_Echo_Sel = 0;
    s.P_iEffect_Type_Revb_Sel = 0;
    s.P_iOUT_SEL = 1;
    s.P_iOUT_SEL_BALL = 0;
    s.P_bSetting_Mode = false;
    s.P_iSetting_Mode_Select = 1;
    s.Link.P_iPreset_Sel_No = 1;
}

} // namespace zel
