// The mapping tables of the state analysis: which image field lands in which
// store item through which code table, and the row used when a code is not
// in its table. Each table is walked in its order.

#include "state/analysis_p.h"

#include "core/frame.h"
#include "eq/eqtables.h"
#include "eq/graphaxes.h"

#include <cstddef>

namespace zel::analysis {

int RowOfByte(const Scale &scale, quint8 byte, int def)
{
    const int row = Code_Index_Byte(scale.Val_Column(), scale.Last(), byte);
    return row < 0 ? def : row;
}

int RowOfValue(const Scale &scale, stValue value, int def)
{
    const int row = Code_Index_Value(scale.Val_Column(), scale.Last(), value.cValueMSB, value.cValueLSB);
    return row < 0 ? def : row;
}

QString Hex(quint8 byte)
{
    return ByteToHex(byte);
}

QString Hex(stValue value)
{
    return ValueCode(value);
}

namespace {

QString Num(int n)
{
    return QString::number(n);
}

// ---- Front and master controls ---------------------------------------------

struct KnobField
{
    const stValue stSpeaker::*field;
    std::int32_t ParameterStore::*store;
    const char16_t *knob;
};

constexpr KnobField kMasterKnobs[] = {
    {&stSpeaker::MicVolume, &ParameterStore::MicVolume, ctl::kNbUntMic},
    {&stSpeaker::MusicVolume, &ParameterStore::MusicVolume, ctl::kNbUntMsc},
    {&stSpeaker::FxVolume, &ParameterStore::EffectVolume, ctl::kNbUntEft},
};
constexpr int kVolDefault = 35;

// ---- Input channels ----------------------------------------------------------

// Where an input field goes: a row (or flag) of microphone `mic` (1..3), or
// of music when `mic` is 0.
using RowTarget = std::int32_t *(*)(ParameterStore &, int mic);
using FlagTarget = std::uint8_t *(*)(ParameterStore &, int mic);

template<MicArray<std::int32_t> ParameterStore::*Mic, std::int32_t ParameterStore::*Music>
std::int32_t *RowOf(ParameterStore &s, int mic)
{
    return mic == 0 ? &(s.*Music) : &(s.*Mic)[mic];
}

template<MicArray<std::uint8_t> ParameterStore::*Mic, std::uint8_t ParameterStore::*Music>
std::uint8_t *FlagOf(ParameterStore &s, int mic)
{
    return mic == 0 ? &(s.*Music) : &(s.*Mic)[mic];
}

enum class InputKind {
    Row, // one-byte code
    ValueRow, // two-byte code
    BypassWhenZero, // flag := 1 if the byte is 0
    OnWhen7F, // flag := 1 if the byte is 0x7F
};

struct InputField
{
    InputKind kind;
    std::size_t offset; // in stSubDSP
    ScaleId scale;
    int def;
    RowTarget row;
    FlagTarget flag;
};

using P = ParameterStore;
constexpr InputField kInputFields[] = {
    {InputKind::Row, offsetof(stSubDSP, HPFFreq), ScaleId::Hpf, 117, RowOf<&P::MicHpfIdx, &P::MusicHpfIdx>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, LPFFreq), ScaleId::Lpf, 127, RowOf<&P::MicLpfIdx, &P::MusicLpfIdx>, nullptr},
    {InputKind::ValueRow, offsetof(stSubDSP, InputGain), ScaleId::InGain, 72, RowOf<&P::MicInput, &P::MusicInput>,
     nullptr},
    {InputKind::BypassWhenZero, offsetof(stSubDSP, PEQOnOff), ScaleId::Count, 0, nullptr,
     FlagOf<&P::MicEqBypass, &P::MusicEqBypass>},
    {InputKind::OnWhen7F, offsetof(stSubDSP, CompressorOnOff), ScaleId::Count, 0, nullptr,
     FlagOf<&P::MicCompOn, &P::MusicCompOn>},
    {InputKind::Row, offsetof(stSubDSP, NoiseGate), ScaleId::Gate, 50, RowOf<&P::MicGate, &P::MusicGate>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, CompressorAttack), ScaleId::Attack, 49,
     RowOf<&P::MicCompAttack, &P::MusicCompAttack>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, CompressorRelease), ScaleId::Release, 65,
     RowOf<&P::MicCompRelease, &P::MusicCompRelease>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, CompressorThreshold), ScaleId::Thr, 42,
     RowOf<&P::MicCompThreshold, &P::MusicCompThreshold>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, CompressorRatio), ScaleId::Ratio, 7,
     RowOf<&P::MicCompRatio, &P::MusicCompRatio>, nullptr},
    {InputKind::Row, offsetof(stSubDSP, CompressorGain), ScaleId::CompGain, 36,
     RowOf<&P::MicCompGain, &P::MusicCompGain>, nullptr},
};

void MapInput(const Run &r, const stSubDSP &dsp, int mic)
{
    const auto *base = reinterpret_cast<const quint8 *>(&dsp);
    for (const InputField &f : kInputFields) {
        const quint8 byte = base[f.offset];
        switch (f.kind) {
        case InputKind::Row:
            *f.row(r.s, mic) = RowOfByte(Scale_Of(f.scale), byte, f.def);
            break;
        case InputKind::ValueRow:
            *f.row(r.s, mic) = RowOfValue(Scale_Of(f.scale), stValue {byte, base[f.offset + 1]}, f.def);
            break;
        case InputKind::BypassWhenZero:
            *f.flag(r.s, mic) = byte == 0 ? 1 : 0;
            break;
        case InputKind::OnWhen7F:
            *f.flag(r.s, mic) = byte == 0x7F ? 1 : 0;
            break;
        }
    }
}

// ---- EQ bands ----------------------------------------------------------------

constexpr int kEqGainDefault = 48;
constexpr int kPeqFreqDefault = 199;
constexpr int kPeqQDefault = 35;
constexpr int kMicGraphLeftShift = 312;

void SetGain(TEQ_BAND &band, int row)
{
    band.GainIdx = row;
    band.Gain = Scales::EqGain().Num(row);
}

void SetPeqFreq(TEQ_BAND &band, int row)
{
    band.FreqIdx = row;
    band.Freq = Scales::PeqFreq().Num(row);
}

void SetPeqQ(TEQ_BAND &band, int row)
{
    band.QIdx = row;
    band.Q = Scales::PeqQ().Num(row);
}

// One band j of one input (mic 1..3, or 0 for music).
void MapBand(const Run &r, const stSubDSP &dsp, int mic, int j)
{
    const QString sMode = mic == 0 ? QStringLiteral("MSC") : QStringLiteral("MIC");
    const QString field
        = mic == 0 ? QStringLiteral("tB5.Music.SubDSP[0]") : QStringLiteral("tB5.Mic.SubDSP[%1]").arg(mic - 1);
    TEQ_BAND &geq = mic == 0 ? r.s.MusicGeqBand[j] : r.s.MicGeqBand[mic][j];
    TEQ_BAND &peq = mic == 0 ? r.s.MusicPeqBand[j] : r.s.MicPeqBand[mic][j];

    r.Detail(field + QStringLiteral(".GEQGain[%1] : ").arg(j) + Hex(dsp.GEQGain[j]));
    SetGain(geq, RowOfByte(Scales::EqGain(), dsp.GEQGain[j], kEqGainDefault));
    r.ui.Mic_Music_Fader_Move(j, geq.GainIdx, sMode, QStringLiteral("GEQ"), mic, false);
    geq.BallTop = GainToPix(geq.Gain);

    r.Detail(field + QStringLiteral(".PEQGain[%1] : ").arg(j) + Hex(dsp.PEQGain[j]));
    SetGain(peq, RowOfByte(Scales::EqGain(), dsp.PEQGain[j], kEqGainDefault));
    r.ui.Mic_Music_Fader_Move(j, peq.GainIdx, sMode, QStringLiteral("PEQ"), mic, false);

    r.Detail(field + QStringLiteral(".PEQFreq[%1] : ").arg(j) + Hex(dsp.PEQFreq[j]));
    SetPeqFreq(peq, RowOfValue(Scales::PeqFreq(), dsp.PEQFreq[j], kPeqFreqDefault));

    r.Detail(field + QStringLiteral(".PEQQ   [%1] : ").arg(j) + Hex(dsp.PEQQ[j]));
    SetPeqQ(peq, RowOfByte(Scales::PeqQ(), dsp.PEQQ[j], kPeqQDefault));

    peq.BallLeft = RoundHalfEven(FreqToPix(peq.Freq)) + GraphOrigins {}.micLeft - kMicGraphLeftShift;
    peq.BallTop = GainToPix(peq.Gain);
}

// ---- Effects -----------------------------------------------------------------

enum class FxKind {
    Row, // store := row
    ValueRow, // two-byte code, store := row
    Inverted, // store := 48 - row (tone gains)
    Raw, // store := the byte
    ReverbPreset,
    EchoPreset,
};

using IntTarget = std::int32_t *(*)(ParameterStore &);

template<std::int32_t ParameterStore::*Item>
std::int32_t *ItemOf(ParameterStore &s)
{
    return &(s.*Item);
}
template<IndexedArray<std::int32_t, 1, 4> ParameterStore::*Item, int K>
std::int32_t *TapOf(ParameterStore &s)
{
    return &(s.*Item)[K];
}

struct FxField
{
    FxKind kind;
    std::size_t offset; // in stDSP3716
    ScaleId scale;
    int def;
    IntTarget target;
    const char *detail; // detail line, or null
};

constexpr std::size_t kRev = offsetof(stDSP3716, Mic) + offsetof(stMic, Reverb);
constexpr std::size_t kEcho = offsetof(stDSP3716, Mic) + offsetof(stMic, Echo);
constexpr std::size_t TapTimeAt(int k)
{
    return kEcho + offsetof(stEcho, TapTime) + std::size_t(k);
}
constexpr std::size_t TapLevelAt(int side, int k)
{
    return kEcho + offsetof(stEcho, TapLevel) + std::size_t(4 * side + k);
}

constexpr FxField kEffectFields[] = {
    {FxKind::ReverbPreset, kRev + offsetof(stReverb, Preset), ScaleId::Count, 0, nullptr, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, ToneFreq), ScaleId::RevTone, 127, ItemOf<&P::ReverbToneFreq>, nullptr},
    {FxKind::Inverted, kRev + offsetof(stReverb, ToneGain), ScaleId::EqGain, 0, ItemOf<&P::ReverbToneGain>, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, PreHP), ScaleId::FxHpf, 127, ItemOf<&P::ReverbPreHP>, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, Level), ScaleId::Pct, 100, ItemOf<&P::ReverbLevel>, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, PreDelayTime), ScaleId::RevDelay, 50, ItemOf<&P::ReverbPreDelay>, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, Time), ScaleId::RevTime, 60, ItemOf<&P::ReverbTime>,
     "tB5.Mic.Reverb.Time : "},
    {FxKind::Row, kRev + offsetof(stReverb, HDamp), ScaleId::Pct, 100, ItemOf<&P::ReverbHDamp>, nullptr},
    {FxKind::Raw, kRev + offsetof(stReverb, Phase) + 1, ScaleId::Count, 0, ItemOf<&P::ReverbPhase>, nullptr},
    {FxKind::EchoPreset, kEcho + offsetof(stEcho, Preset), ScaleId::Count, 0, nullptr, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, ToneFreq), ScaleId::EchoTone, 111, ItemOf<&P::EchoToneFreq>, nullptr},
    {FxKind::Inverted, kEcho + offsetof(stEcho, ToneGain), ScaleId::EqGain, 48, ItemOf<&P::EchoToneGain>, nullptr},
    {FxKind::ValueRow, kEcho + offsetof(stEcho, PreLowPass), ScaleId::EchoLpf, 67, ItemOf<&P::EchoPreLowPass>,
     "tB5.Mic.Echo.PreLowPass : "},
    {FxKind::Row, kEcho + offsetof(stEcho, PreHP), ScaleId::FxHpf, 127, ItemOf<&P::EchoPreHP>,
     "tB5.Mic.Echo.PreHP      : "},
    {FxKind::Row, kEcho + offsetof(stEcho, Level), ScaleId::Pct, 100, ItemOf<&P::EchoLevel>, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, DelayTime), ScaleId::EchoDelay, 92, ItemOf<&P::EchoDelayTime>, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, Feedback), ScaleId::Pct, 100, ItemOf<&P::EchoFeedback>, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, HDamp), ScaleId::Pct, 100, ItemOf<&P::EchoHDamp>, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, LDamp), ScaleId::Pct, 100, ItemOf<&P::EchoLDamp>, nullptr},
    {FxKind::Raw, kEcho + offsetof(stEcho, Phase) + 1, ScaleId::Count, 0, ItemOf<&P::EchoPhase>, nullptr},
    {FxKind::Row, TapTimeAt(0), ScaleId::TapTime, 127, TapOf<&P::EchoTapTime, 1>, nullptr},
    {FxKind::Row, TapTimeAt(1), ScaleId::TapTime, 127, TapOf<&P::EchoTapTime, 2>, nullptr},
    {FxKind::Row, TapTimeAt(2), ScaleId::TapTime, 127, TapOf<&P::EchoTapTime, 3>, nullptr},
    {FxKind::Row, TapTimeAt(3), ScaleId::TapTime, 127, TapOf<&P::EchoTapTime, 4>, nullptr},
    // Taps 1 and 3 pan from the left side, taps 2 and 4 from the right.
    {FxKind::Row, TapLevelAt(0, 0), ScaleId::PctRev, 100, TapOf<&P::EchoTapPan, 1>, nullptr},
    {FxKind::Row, TapLevelAt(1, 1), ScaleId::Pct, 100, TapOf<&P::EchoTapPan, 2>, nullptr},
    {FxKind::Row, TapLevelAt(0, 2), ScaleId::PctRev, 100, TapOf<&P::EchoTapPan, 3>, nullptr},
    {FxKind::Row, TapLevelAt(1, 3), ScaleId::Pct, 100, TapOf<&P::EchoTapPan, 4>, nullptr},
    {FxKind::Row, kEcho + offsetof(stEcho, RevSend), ScaleId::Pct, 100, ItemOf<&P::EchoRevSend>, nullptr},
    {FxKind::Row, kRev + offsetof(stReverb, FxBalance), ScaleId::Pct, 100, ItemOf<&P::FxBalance>, nullptr},
};

void SelectReverbType(const Run &r, quint8 preset)
{
    // The last entry carries its own code; any other code is the item
    // number. A code beyond the list keeps the current selection rather
    // than leaving a type number no control can show or send.
    const int item = preset == kReverbSpringCode ? kReverbTypeCount - 1 : preset;
    if (item >= kReverbTypeCount)
        return;
    r.ui.Effect_Type_List_Select(QString::fromUtf16(ctl::kCbEftRev), item);
    r.s.P_iEffect_Type_Revb_Sel = item + 1;
}

void SelectEchoType(const Run &r, quint8 preset)
{
    if (preset >= kEchoTypeCount)
        return; // as for the reverb: an unknown type keeps the selection
    r.ui.Effect_Type_List_Select(QString::fromUtf16(ctl::kCbEftEch), preset);
    r.s.P_iEffect_Type_Echo_Sel = preset + 1;
    if (r.s.P_sECH_REV == u"ECHO")
        r.ui.Effect_Type_Select(false);
}

} // namespace

void MapFrontControls(const Run &r)
{
    const stMic &mic = r.b.Mic;
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftOnOff      : ") + Hex(mic.MicFreqSftOnOff));
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftAmount FBC : ") + Hex(mic.MicFreqSftAmount));
    r.s.FbcRow = RowOfByte(Scales::Fbc(), mic.MicFreqSftAmount, 20);
    r.Detail(QStringLiteral("                         FBC : ") + Num(r.s.FbcRow));
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftPostHP     : ") + Hex(mic.MicFreqSftPostHP));
    // The knob's pictures count from 1 where its rows count from 0.
    r.ui.Knob_Show(QString::fromUtf16(ctl::kNbUntFbc), r.s.FbcRow, r.s.FbcRow + 1);

    r.Detail(QStringLiteral("tB5.Music.MusicHQPitchSftOnOff    : ") + Hex(r.b.Music.MusicHQPitchSftOnOff));
    r.Detail(QStringLiteral("tB5.Music.MusicHQPitchSftCoarse   : ") + Hex(r.b.Music.MusicHQPitchSftCoarse));
    r.s.MusicKey = RowOfByte(Scales::Key(), r.b.Music.MusicHQPitchSftCoarse, 14);

    for (const KnobField &k : kMasterKnobs) {
        const int row = RowOfValue(Scales::Vol(), r.b.Speaker.*k.field, kVolDefault);
        r.s.*k.store = row;
        r.ui.Knob_Show(QString::fromUtf16(k.knob), row, row);
    }
}

void MapInputChannels(const Run &r)
{
    for (int mic = 1; mic <= kMicCount; ++mic) {
        const stSubDSP &dsp = r.b.Mic.SubDSP[mic - 1];
        MapInput(r, dsp, mic);
        r.Detail(QStringLiteral("tB5.Mic.SubDSP[%1].PEQOnOff : ").arg(mic - 1) + Hex(dsp.PEQOnOff));
    }
    const stSubDSP &music = r.b.Music.SubDSP[0];
    MapInput(r, music, 0);
    const float thresholdDb = Scales::Thr().Num(r.s.MusicCompThreshold);
    r.Detail(QStringLiteral("tB5.Music.SubDSP[0].CompressorThreshold : ") + Hex(music.CompressorThreshold)
             + QStringLiteral("  ~ P_tMsc.Threshold : ")
             + FormatPadded(qRound64(double(thresholdDb)), u",0").trimmed());
}

void MapEqBands(const Run &r)
{
    for (int j = 0; j < kEqBandCount; ++j) {
        for (int mic = 1; mic <= kMicCount; ++mic)
            MapBand(r, r.b.Mic.SubDSP[mic - 1], mic, j);
        r.Detail(QString());
        MapBand(r, r.b.Music.SubDSP[0], 0, j);
    }
}

void MapEffects(const Run &r)
{
    const auto *image = reinterpret_cast<const quint8 *>(&r.b);
    for (const FxField &f : kEffectFields) {
        const quint8 byte = image[f.offset];
        if (f.detail != nullptr) {
            const QString code = f.kind == FxKind::ValueRow ? Hex(stValue {byte, image[f.offset + 1]}) : Hex(byte);
            r.Detail(QLatin1StringView(f.detail) + code);
        }
        switch (f.kind) {
        case FxKind::Row:
            *f.target(r.s) = RowOfByte(Scale_Of(f.scale), byte, f.def);
            break;
        case FxKind::ValueRow:
            *f.target(r.s) = RowOfValue(Scale_Of(f.scale), stValue {byte, image[f.offset + 1]}, f.def);
            break;
        case FxKind::Inverted:
            *f.target(r.s) = kEqGainDefault - RowOfByte(Scale_Of(f.scale), byte, f.def);
            break;
        case FxKind::Raw:
            *f.target(r.s) = byte;
            break;
        case FxKind::ReverbPreset:
            SelectReverbType(r, byte);
            break;
        case FxKind::EchoPreset:
            SelectEchoType(r, byte);
            break;
        }
    }
    const stEcho &echo = r.b.Mic.Echo;
    for (int k = 0; k < 4; ++k) {
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapTime [%1]   : ").arg(k) + Hex(echo.TapTime[k]));
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapLevel[0, %1]   : ").arg(k) + Hex(echo.TapLevel[0][k]));
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapLevel[1, %1]   : ").arg(k) + Hex(echo.TapLevel[1][k]));
    }
}

} // namespace zel::analysis
