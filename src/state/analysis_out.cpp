// The output part of the state analysis: the five output channels from the
// per-output arrays of the image.

#include "state/analysis_p.h"

namespace zel::analysis {

namespace {

// A channel and the image outputs it is made of. Only MAIN and SURROUND
// have a second output; the others read their one output for both sides.
struct OutChannelMap
{
    int c; // OutChannel index 1..5
    int o; // first output
    int o2; // second output
    const stValue stSpeaker::*volume;
    int filter; // index of the filter arrays (0 CENTER, 1 SUBWOOFER), -1 none
};

constexpr OutChannelMap kOutChannels[] = {
    {1, 0, 1, &stSpeaker::MainVolume, -1},     {2, 4, 4, &stSpeaker::CenterVolume, 0},
    {3, 5, 5, &stSpeaker::SubwooferVolume, 1}, {4, 2, 3, &stSpeaker::SurrVolume, -1},
    {5, 6, 6, &stSpeaker::RecVolume, -1},
};
// Channels 1 to 4 have delays, limiters and EQ bands; RECORD has none.
constexpr int kEqChannels = 4;
constexpr int kVolDefault = kVolRowZeroDb;
constexpr int kSubwooferChannel = 3;
constexpr int kSubwooferOutput = 5;
// The filter type codes are the row numbers "00", "01", "02".
constexpr int kFilterTypeDefault = 2;

struct RoutingField
{
    const stValue (stSpeaker::*array)[8];
    const stValue (stSpeaker::*array16)[16];
    std::int32_t TOUT_CHANNEL::*left;
    std::int32_t TOUT_CHANNEL::*right;
};

// Music and effect arrays hold the left sources in 0..7 and the right ones
// in 8..15.
constexpr RoutingField kRouting[] = {
    {&stSpeaker::FromMic, nullptr, &TOUT_CHANNEL::MicL, &TOUT_CHANNEL::MicR},
    {nullptr, &stSpeaker::FromMusic, &TOUT_CHANNEL::MusicL, &TOUT_CHANNEL::MusicR},
    {nullptr, &stSpeaker::FromFx, &TOUT_CHANNEL::FxL, &TOUT_CHANNEL::FxR},
};

QString F3(float f)
{
    return QString::number(double(f), 'f', 3);
}

void MapRouting(const Run &r, const OutChannelMap &m)
{
    TOUT_CHANNEL &ch = r.s.OutChannel[m.c];
    const stSpeaker &sp = r.b.Speaker;
    for (const RoutingField &f : kRouting) {
        const stValue left = f.array ? (sp.*f.array)[m.o] : (sp.*f.array16)[m.o];
        const stValue right = f.array ? (sp.*f.array)[m.o2] : (sp.*f.array16)[8 + m.o2];
        ch.*f.left = RowOfValue(Scales::Vol(), left, kVolDefault);
        ch.*f.right = RowOfValue(Scales::Vol(), right, kVolDefault);
    }
    if (m.c <= kEqChannels) {
        ch.DelayL = RowOfByte(Scales::OutDelay(), sp.Time[m.o], 89);
        ch.DelayR = RowOfByte(Scales::OutDelay(), sp.Time[m.o2], 89);
    }
}

void MapLimiterAndSwitch(const Run &r, const OutChannelMap &m)
{
    const stSpeaker &sp = r.b.Speaker;
    r.ui.Memo_Add(QStringLiteral("tB5.Speaker : ") + QString::number(m.o));
    r.Detail(QStringLiteral("tB5.Speaker.Band3EQOnOff [%1]   : ").arg(m.o) + Hex(sp.Band3EQOnOff[m.o])
             + QStringLiteral("    iR:") + QString::number(m.c));
    for (const ParamDef &def : ParamTable()) {
        if (def.scope == ParamScope::Output)
            StoreFromImage(r, def, m.c);
    }
}

void MapFilters(const Run &r, const OutChannelMap &m)
{
    TOUT_CHANNEL &ch = r.s.OutChannel[m.c];
    const stSpeaker &sp = r.b.Speaker;
    const int n = m.filter;

    const stValue hpf = sp.HPFFreq[n];
    // Both bytes 0 is the device's "lowest": it has no code of its own.
    const int hpfRow = hpf.cValueMSB == 0 && hpf.cValueLSB == 0 ? 0 : RowOfValue(Scales::OutFilter(), hpf, 44);
    ch.Hpf.FreqIdx = hpfRow;
    ch.Hpf.Freq = Scales::OutFilter().Num(hpfRow);
    r.Detail(QStringLiteral("P_tOUT[%1].HPF.f0 ------- ").arg(m.c) + QString::number(double(ch.Hpf.Freq), 'f', 1));
    ch.HpfType = RowOfByte(Scales::FilterType(), sp.HPFType[n], kFilterTypeDefault);
    ch.LpfType = RowOfByte(Scales::FilterType(), sp.LPFType[n], kFilterTypeDefault);

    const stValue lpf = sp.LPFFreq[n];
    r.Detail(QStringLiteral("tB5.Speaker.LPFFreq[%1].cValueMSB  : ").arg(n) + Hex(lpf.cValueMSB) + Hex(lpf.cValueLSB));
    const Scale &lpfScale = n == 0 ? Scales::CenterLpf() : Scales::OutFilter();
    const int lpfRow = RowOfValue(lpfScale, lpf, lpfScale.Last());
    ch.Lpf.FreqIdx = lpfRow;
    ch.Lpf.Freq = lpfScale.Num(lpfRow);
    r.Detail(QStringLiteral("P_tOUT[%1].LPF.f0 : ").arg(m.c) + F3(ch.Lpf.Freq));
}

void MapBands(const Run &r, const OutChannelMap &m)
{
    TOUT_CHANNEL &ch = r.s.OutChannel[m.c];
    const stSpeaker &sp = r.b.Speaker;
    for (int b = 0; b < kOutBandCount; ++b) {
        TEQ_BAND &band = ch.Band[std::size_t(b)];
        const QString where = QStringLiteral("[%1,%2]   : ").arg(b).arg(m.o);
        r.Detail(QStringLiteral("tB5.Speaker.Band3EQFreq") + where + Hex(sp.Band3EQFreq[b][m.o]));
        band.FreqIdx = RowOfValue(Scales::PeqFreq(), sp.Band3EQFreq[b][m.o], 199);
        band.Freq = Scales::PeqFreq().Num(band.FreqIdx);
        r.Detail(QStringLiteral("tB5.Speaker.Band3EQGain") + where + Hex(sp.Band3EQGain[b][m.o]));
        band.GainIdx = RowOfByte(Scales::EqGain(), sp.Band3EQGain[b][m.o], 48);
        band.Gain = Scales::EqGain().Num(band.GainIdx);
        r.Detail(QStringLiteral("tB5.Speaker.Band3EQQ   ") + where + Hex(sp.Band3EQQ[b][m.o]));
        band.QIdx = RowOfByte(Scales::PeqQ(), sp.Band3EQQ[b][m.o], 35);
        band.Q = Scales::PeqQ().Num(band.QIdx);
        r.Detail(QStringLiteral("P_tOUT[%1].Band[%2].f0 : ").arg(m.c).arg(b) + F3(band.Freq));
    }
    if (m.filter >= 0)
        MapFilters(r, m);
}

} // namespace

void MapOutputs(const Run &r)
{
    for (const OutChannelMap &m : kOutChannels)
        r.s.OutChannel[m.c].Volume = RowOfValue(Scales::Vol(), r.b.Speaker.*m.volume, kVolDefault);
    for (const OutChannelMap &m : kOutChannels)
        MapRouting(r, m);
    r.s.OutChannel[kSubwooferChannel].Phase = r.b.Speaker.Phase[kSubwooferOutput];
    for (int i = 0; i < kEqChannels; ++i)
        MapLimiterAndSwitch(r, kOutChannels[i]);
    for (int i = 0; i < kEqChannels; ++i)
        MapBands(r, kOutChannels[i]);
}

} // namespace zel::analysis
