/*
 * Resets, copies and start-up ball placements of the EQ band tables in the parameter store, plus
 * the band preparation that the graph code shares. ResetTable returns each band to the reset
 * frequency, gain and Q rows. The microphone and music resets also switch the channel's input
 * filter rows off, and EQ_Reset chooses the tables from a mode string. Output channels are
 * delegated to ResetOutChannelEq and ResetOutChannel. Ball initialisation prepares a table's bands
 * once, then places each ball from its frequency and the curve level there.
 */
#include "state/eqtables.h"

#include "eq/graphaxes.h"

#include <algorithm>

namespace zel {

namespace {

constexpr std::int32_t kGainIdxZeroDb = kEqGainRowZeroDb;
constexpr std::int32_t kFaderAtReset = 120;
constexpr float kResetQ = 3.0F;
constexpr int kAllOutputs = 6;

enum class EqKind { Peq, Geq };

// Band 0 of a PEQ table gets Freq 40.9 and FreqIdx 21, while in a GEQ table its FreqIdx is 0. Gain
// goes to 0 dB, and ball positions are left as they were.
void ResetTable(EqBandTable &table, EqKind kind)
{
    for (int b = 0; b < kEqBandCount; ++b) {
        TEQ_BAND &band = table[b];
        band.Freq = kEqResetFreq[std::size_t(b)];
        band.FreqIdx = kind == EqKind::Peq ? kEqResetPeqFreqIdx[std::size_t(b)] : b;
        band.Q = kResetQ;
        band.QIdx = kind == EqKind::Peq ? kEqResetPeqQIdx : 0;
        band.Gain = 0.0F;
        band.GainIdx = kGainIdxZeroDb;
        band.FaderPos = kFaderAtReset;
    }
}

void ResetMic(ParameterStore &s, int mic, EqKind kind)
{
    // Only the named table is reset, but both filter rows are reset on every call, so "ALL" writes
    // them twice.
    ResetTable(kind == EqKind::Peq ? s.MicPeqBand[mic] : s.MicGeqBand[mic], kind);
    s.InChannel[mic].HpfIdx = kHpfOffRow;
    s.InChannel[mic].LpfIdx = kLpfOffRow;
}

void ResetMusic(ParameterStore &s, EqKind kind)
{
    ResetTable(kind == EqKind::Peq ? s.MusicPeqBand : s.MusicGeqBand, kind);
    s.InChannel[kMusicChannel].HpfIdx = kHpfOffRow;
    s.InChannel[kMusicChannel].LpfIdx = kLpfOffRow;
}

void ResetMics(ParameterStore &s, int iMic, EqKind kind)
{
    // iMic 0 resets microphones 1 to kMicCount; any other number resets just that one.
    for (int mic = 1; mic <= kMicCount; ++mic) {
        if (iMic == 0 || iMic == mic)
            ResetMic(s, mic, kind);
    }
}

void PlaceMicBallsInit(EqBandTable &table, const GraphOrigins &g)
{
    std::array<PeqTerm, kEqBandCount> terms;
    // Prepared once before the loop, because ball placement never changes the band settings the
    // curve depends on.
    const auto prepared = PrepareBands(std::span<const TEQ_BAND>(table.begin(), table.end()), terms);
    for (TEQ_BAND &band : table) {
        const int px = BallAxisPos(band.Freq);
        band.BallLeft = MicBallLeft(g, px);
        band.BallTop = MicBallInitTop(g, BallLevel(prepared, px));
    }
}

void PlaceOutBallsInit(TOUT_CHANNEL &ch, int channel, bool bFilters, const GraphOrigins &g)
{
    std::array<PeqTerm, kOutBandCount> terms;
    const auto prepared = PrepareBands(ch.Band, terms);
    for (TEQ_BAND &band : ch.Band) {
        const int px = BallAxisPos(band.Freq);
        band.BallLeft = OutBallLeft(g, px);
        band.BallTop = OutBallInitTop(g, BallLevel(prepared, px));
    }
    // Without bFilters the HPF and LPF balls keep their positions.
    if (!bFilters)
        return;
    const FilterBallSpots spots = OutFilterBallInit(channel);
    ch.Hpf.BallLeft = spots.hpfLeft;
    ch.Lpf.BallLeft = spots.lpfLeft;
    // The filter balls' tops change only when OutFilterBallInit asks for it; their lefts always
    // change.
    if (spots.setTops) {
        ch.Hpf.BallTop = spots.hpfTop;
        ch.Lpf.BallTop = spots.lpfTop;
    }
}

} // namespace

void EQ_Reset(ParameterStore &store, QStringView sMode, int iMic)
{
    // The range check comes first, so a bad iMic resets nothing, not even the music tables.
    if (iMic < 0 || iMic > kMicCount)
        return;
    // "ALL" resets all four kinds, though iMic still limits which microphones are reset; an
    // unknown mode matches no branch.
    const bool all = sMode == u"ALL";
    if (all || sMode == u"MIC_PEQ")
        ResetMics(store, iMic, EqKind::Peq);
    if (all || sMode == u"MIC_GEQ")
        ResetMics(store, iMic, EqKind::Geq);
    if (all || sMode == u"MSC_PEQ")
        ResetMusic(store, EqKind::Peq);
    if (all || sMode == u"MSC_GEQ")
        ResetMusic(store, EqKind::Geq);
}

void Out_EQ_Reset(ParameterStore &store, int iMode, bool bFilters)
{
    if (store.OutChannel.Contains(iMode))
        ResetOutChannelEq(store.OutChannel[iMode], iMode, bFilters);
}

void Out_EQ_Init(ParameterStore &store)
{
    for (int out = 1; out <= kOutputCount; ++out)
        ResetOutChannel(store.OutChannel[out], out);
}

void MIC_EQ_Copy(ParameterStore &s)
{
    // Starts at 2 because microphone 1 is the source, and the whole input-channel record is
    // copied, not only the filter rows.
    for (int mic = 2; mic <= kMicCount; ++mic) {
        s.MicPeqBand[mic] = s.MicPeqBand[1];
        s.MicGeqBand[mic] = s.MicGeqBand[1];
        s.InChannel[mic] = s.InChannel[1];
    }
}

void EQ_Ball_Init(ParameterStore &store, QStringView sMode, QStringView sSub, const GraphOrigins &g)
{
    const bool all = sMode == u"ALL";
    // With "ALL", sSub is ignored and both PEQ and GEQ are placed.
    const bool peq = all || sSub == u"PEQ";
    const bool geq = all || sSub == u"GEQ";
    if (all || sMode == u"MIC") {
        for (int mic = 1; mic <= kMicCount; ++mic) {
            if (peq)
                PlaceMicBallsInit(store.MicPeqBand[mic], g);
            if (geq)
                PlaceMicBallsInit(store.MicGeqBand[mic], g);
        }
    }
    if (all || sMode == u"MSC") {
        if (peq)
            PlaceMicBallsInit(store.MusicPeqBand, g);
        if (geq)
            PlaceMicBallsInit(store.MusicGeqBand, g);
    }
}

void Out_Ball_Init(ParameterStore &store, int iMode, bool bFilters, const GraphOrigins &g)
{
    for (int out = 1; out <= kOutputCount; ++out) {
        // iMode 6 places every output; other values outside 1 to 5 place none.
        if (iMode == out || iMode == kAllOutputs)
            PlaceOutBallsInit(store.OutChannel[out], out, bFilters, g);
    }
}

std::span<const PeqTerm> PrepareBands(std::span<const TEQ_BAND> bands, std::span<PeqTerm> out)
{
    // If `out` is shorter than `bands`, the extra bands are dropped from the result.
    const std::size_t n = std::min(bands.size(), out.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = PreparePeqBand(PeqBandSetting {bands[i].Freq, bands[i].Q, bands[i].Gain});
    return out.first(n);
}

float PEQ_Response_dB(int p, const TEQ_BAND *bands, int count)
{
    const PeqPoint pt = PeqAt(AxisFreq(p));
    TCOMPLEX h {1.0F, 0.0F};
    // Starts from unity gain and applies each band, prepared on every call, in turn. It stops at
    // the first band that PeqApplyBand rejects, so later bands are ignored.
    for (int i = 0; i < count; ++i) {
        const PeqBandSetting b {bands[i].Freq, bands[i].Q, bands[i].Gain};
        if (!PeqApplyBand(pt, PreparePeqBand(b), h))
            break;
    }
    return PeqResult_dB(h);
}

} // namespace zel
