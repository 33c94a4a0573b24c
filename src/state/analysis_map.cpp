// The mapping tables of the state analysis: which image field lands in which
// store item through which code table, and the row used when a code is not
// in its table. Each table is walked in its order.

#include "state/analysis_p.h"

#include "core/frame.h"
#include "eq/graphaxes.h"
#include "state/eqtables.h"
#include "state/paramedit.h"

#include <cstddef>

namespace zel::analysis {

void StoreFromImage(const Run &r, const ParamDef &def, int channel)
{
    SetParam(r.s, def.id, channel, ValueFromImage(def, r.b, channel), nullptr);
}

bool IsEffect(ParamId id)
{
    return id >= ParamId::ReverbToneFreq && id <= ParamId::FxBalance;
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

// ---- Input channels ----------------------------------------------------------

// Every input parameter of the table, for microphone `mic` (1..3) or music (0).
void MapInput(const Run &r, int mic)
{
    for (const ParamDef &def : ParamTable()) {
        if (def.scope == ParamScope::Input)
            StoreFromImage(r, def, mic);
    }
}

// ---- EQ bands ----------------------------------------------------------------

constexpr int kEqGainDefault = kEqGainLastRow;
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
    const QString field
        = mic == 0 ? QStringLiteral("tB5.Music.SubDSP[0]") : QStringLiteral("tB5.Mic.SubDSP[%1]").arg(mic - 1);
    TEQ_BAND &geq = mic == 0 ? r.s.MusicGeqBand[j] : r.s.MicGeqBand[mic][j];
    TEQ_BAND &peq = mic == 0 ? r.s.MusicPeqBand[j] : r.s.MicPeqBand[mic][j];

    r.Detail(field + QStringLiteral(".GEQGain[%1] : ").arg(j) + Hex(dsp.GEQGain[j]));
    SetGain(geq, RowOfByte(Scales::EqGain(), dsp.GEQGain[j], kEqGainDefault));
    geq.BallTop = GainToPix(geq.Gain);

    r.Detail(field + QStringLiteral(".PEQGain[%1] : ").arg(j) + Hex(dsp.PEQGain[j]));
    SetGain(peq, RowOfByte(Scales::EqGain(), dsp.PEQGain[j], kEqGainDefault));

    r.Detail(field + QStringLiteral(".PEQFreq[%1] : ").arg(j) + Hex(dsp.PEQFreq[j]));
    SetPeqFreq(peq, RowOfValue(Scales::PeqFreq(), dsp.PEQFreq[j], kPeqFreqDefault));

    r.Detail(field + QStringLiteral(".PEQQ   [%1] : ").arg(j) + Hex(dsp.PEQQ[j]));
    SetPeqQ(peq, RowOfByte(Scales::PeqQ(), dsp.PEQQ[j], kPeqQDefault));

    peq.BallLeft = RoundHalfEven(FreqToPix(peq.Freq)) + GraphOrigins {}.micLeft - kMicGraphLeftShift;
    peq.BallTop = GainToPix(peq.Gain);
}

// ---- Effects -----------------------------------------------------------------

void SelectReverbType(const Run &r, quint8 preset)
{
    // The last entry carries its own code; any other code is the item
    // number. A code beyond the list keeps the current selection rather
    // than leaving a type number no control can show or send.
    const int item = preset == kReverbSpringCode ? kReverbTypeCount - 1 : preset;
    if (item >= kReverbTypeCount)
        return;
    r.s.P_iEffect_Type_Revb_Sel = item + 1;
}

void SelectEchoType(const Run &r, quint8 preset)
{
    if (preset >= kEchoTypeCount)
        return; // as for the reverb: an unknown type keeps the selection
    r.s.P_iEffect_Type_Echo_Sel = preset + 1;
}

} // namespace

void MapFrontControls(const Run &r)
{
    const stMic &mic = r.b.Mic;
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftOnOff      : ") + Hex(mic.MicFreqSftOnOff));
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftAmount FBC : ") + Hex(mic.MicFreqSftAmount));
    StoreFromImage(r, Param(ParamId::Fbc), 0);
    r.Detail(QStringLiteral("                         FBC : ") + Num(r.s.FbcRow));
    r.Detail(QStringLiteral("tB5.Mic.MicFreqSftPostHP     : ") + Hex(mic.MicFreqSftPostHP));

    r.Detail(QStringLiteral("tB5.Music.MusicHQPitchSftOnOff    : ") + Hex(r.b.Music.MusicHQPitchSftOnOff));
    r.Detail(QStringLiteral("tB5.Music.MusicHQPitchSftCoarse   : ") + Hex(r.b.Music.MusicHQPitchSftCoarse));
    for (ParamId id : {ParamId::MusicKey, ParamId::MicVolume, ParamId::MusicVolume, ParamId::EffectVolume})
        StoreFromImage(r, Param(id), 0);
}

void MapInputChannels(const Run &r)
{
    for (int mic = 1; mic <= kMicCount; ++mic) {
        const stSubDSP &dsp = r.b.Mic.SubDSP[mic - 1];
        MapInput(r, mic);
        r.Detail(QStringLiteral("tB5.Mic.SubDSP[%1].PEQOnOff : ").arg(mic - 1) + Hex(dsp.PEQOnOff));
    }
    const stSubDSP &music = r.b.Music.SubDSP[0];
    MapInput(r, 0);
    const float thresholdDb = Scales::Thr().Num(r.s.InChannel[kMusicChannel].CompThreshold);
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
    const stReverb &rev = r.b.Mic.Reverb;
    const stEcho &echo = r.b.Mic.Echo;
    SelectReverbType(r, rev.Preset);
    SelectEchoType(r, echo.Preset);
    r.s.Observers.Notify(StoreItem::EffectTypes);
    r.Detail(QStringLiteral("tB5.Mic.Reverb.Time : ") + Hex(rev.Time));
    r.Detail(QStringLiteral("tB5.Mic.Echo.PreLowPass : ") + Hex(echo.PreLowPass));
    r.Detail(QStringLiteral("tB5.Mic.Echo.PreHP      : ") + Hex(echo.PreHP));
    for (const ParamDef &def : ParamTable()) {
        if (IsEffect(def.id)) {
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
                StoreFromImage(r, def, ch);
        }
    }
    // Taps 1 and 3 pan from the left side, taps 2 and 4 from the right.
    for (int tap = 1; tap <= 4; ++tap) {
        const bool left = tap % 2 == 1;
        const quint8 level = echo.TapLevel[left ? 0 : 1][tap - 1];
        r.s.EchoTapPan[tap] = RowOfByte(left ? Scales::PctRev() : Scales::Pct(), level, 100);
    }
    for (int k = 0; k < 4; ++k) {
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapTime [%1]   : ").arg(k) + Hex(echo.TapTime[k]));
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapLevel[0, %1]   : ").arg(k) + Hex(echo.TapLevel[0][k]));
        r.Detail(QStringLiteral("tB5.Mic.Echo.TapLevel[1, %1]   : ").arg(k) + Hex(echo.TapLevel[1][k]));
    }
}

} // namespace zel::analysis
