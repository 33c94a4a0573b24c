/*
 * Computes what the microphone/music and output EQ graphs draw from the parameter store, and
 * writes ball positions back into the band records. ShownEqTable picks the microphone/music table
 * from the main mode and the EQ mode. The curve functions run that table through PrepareBands and
 * pass the band terms and the two graph filters to the row computation. Output curves take their
 * bands from the channel record and their filters from OutFilterTerms. The ball functions place
 * balls from each band's frequency and from the curve level at that axis position.
 */
#include "state/eqgraph.h"

#include "state/eqtables.h"

namespace zel {

namespace {

// Views the whole band table as a span, so PrepareBands gets one term per band.
std::span<const TEQ_BAND> Bands(const EqBandTable &table)
{
    return {table.begin(), table.end()};
}

} // namespace

EqBandTable *ShownEqTable(ParameterStore &s)
{
    const bool peq = s.P_ePEQ_GEQ == EqMode::Parametric;
    const bool geq = s.P_ePEQ_GEQ == EqMode::Graphic;
    // Any EQ mode other than these two means no graph table, whatever page is selected.
    if (!peq && !geq)
        return nullptr;
    if (s.P_eMain_Mode == MainMode::Mic) {
        // An unselected or out-of-range microphone number returns null instead of indexing the
        // arrays.
        if (!s.MicPeqBand.Contains(s.P_iMIC_Sel_No))
            return nullptr;
        return peq ? &s.MicPeqBand[s.P_iMIC_Sel_No] : &s.MicGeqBand[s.P_iMIC_Sel_No];
    }
    if (s.P_eMain_Mode == MainMode::Music)
        return peq ? &s.MusicPeqBand : &s.MusicGeqBand;
    return nullptr;
}

namespace {

// The shown table's band terms and the two graph filters, whose Q is set
// first; false when no table is shown.
template<typename Draw>
bool DrawMicMusicCurve(ParameterStore &store, Draw draw)
{
    // Both Q values are set before the table check, so they change even when the call returns
    // false.
    store.GraphHpf.Q = kGraphFilterQ;
    store.GraphLpf.Q = kGraphFilterQ;
    const EqBandTable *table = ShownEqTable(store);
    if (table == nullptr)
        return false;
    std::array<PeqTerm, kEqBandCount> terms;
    // Order is LPF then HPF.
    const std::array<FilterTerm, 2> filters {PrepareFilter(store.GraphLpf), PrepareFilter(store.GraphHpf)};
    // `terms` is local, so the prepared span is valid only for the duration of `draw`.
    draw(PrepareBands(Bands(*table), terms), std::span<const FilterTerm>(filters));
    return true;
}

} // namespace

bool MicMusicCurveRows(ParameterStore &store, int firstP, std::span<int> rows)
{
    return DrawMicMusicCurve(store, [&](std::span<const PeqTerm> bands, std::span<const FilterTerm> filters) {
        EqCurveRows(bands, filters, firstP, rows);
    });
}

bool MicMusicCurveRows(ParameterStore &store, int firstP, std::span<int> rows, EqCurveColumns &columns)
{
    // Same as the overload above, but the rows come through `columns`, which keeps state between
    // redraws.
    return DrawMicMusicCurve(store, [&](std::span<const PeqTerm> bands, std::span<const FilterTerm> filters) {
        columns.Rows(bands, filters, firstP, rows);
    });
}

void PlaceMicBalls(ParameterStore &store, int iButton_Move, int iAry, const GraphOrigins &g)
{
    EqBandTable *table = ShownEqTable(store);
    // Modes 0 and 1, and any other value, return before any band is prepared.
    if (table == nullptr || (iButton_Move != 2 && iButton_Move != 3))
        return;
    std::array<PeqTerm, kEqBandCount> terms;
    // The curve is prepared once from the unchanged table, since placing balls never touches Freq,
    // Q or Gain.
    const auto prepared = PrepareBands(Bands(*table), terms);
    if (iButton_Move == 3) {
        for (TEQ_BAND &band : *table) {
            const int px = BallAxisPos(band.Freq);
            band.BallLeft = MicBallLeft(g, px);
            band.BallTop = MicBallTop(BallLevel(prepared, px));
        }
        return;
    }
    // iAry is 1-based: for example, iAry 15 selects (*table)[14].
    if (iAry < 1 || iAry > kEqBandCount)
        return;
    TEQ_BAND &band = (*table)[iAry - 1];
    const int px = BallAxisPos(band.Freq);
    // A GEQ ball only moves up and down, a PEQ ball only sideways (its top
    // follows the drag).
    if (store.P_ePEQ_GEQ == EqMode::Graphic)
        band.BallTop = MicBallTop(BallLevel(prepared, px));
    else
        band.BallLeft = MicBallLeft(g, px);
}

bool OutCurveRows(const ParameterStore &store, int iMode, int firstP, std::span<int> rows)
{
    if (!store.OutChannel.Contains(iMode))
        return false;
    const TOUT_CHANNEL &ch = store.OutChannel[iMode];
    std::array<PeqTerm, kOutBandCount> terms;
    std::array<FilterTerm, 2> filters;
    // Only the first nFilters entries of `filters` are passed to the curve.
    const int nFilters = OutFilterTerms(iMode, ch.HpfType, ch.Hpf.Freq, ch.LpfType, ch.Lpf.Freq, filters);
    EqCurveRows(PrepareBands(ch.Band, terms), std::span<const FilterTerm>(filters).first(std::size_t(nFilters)), firstP,
                rows);
    return true;
}

OutBallFlag PlaceOutBall(ParameterStore &store, int iMode, int iA, QStringView sFlag, const GraphOrigins &g)
{
    // The flag is parsed before the channel check, so an out-of-range channel still returns it.
    const OutBallFlag flag = ParseOutBallFlag(sFlag);
    if (!store.OutChannel.Contains(iMode))
        return flag;
    TOUT_CHANNEL &ch = store.OutChannel[iMode];
    // An HPF or LPF ball takes its left from the filter frequency and a fixed top.
    if (flag.target != OutBallTarget::Band) {
        TEQ_BAND &filter = flag.target == OutBallTarget::Hpf ? ch.Hpf : ch.Lpf;
        filter.BallLeft = OutBallLeft(g, BallAxisPos(filter.Freq));
        filter.BallTop = kOutFilterBallTop;
        return flag;
    }
    // iA is 0-based here, unlike PlaceMicBalls' iAry.
    if (iA < 0 || iA >= kOutBandCount)
        return flag;
    TEQ_BAND &band = ch.Band[std::size_t(iA)];
    const int px = BallAxisPos(band.Freq);
    band.BallLeft = OutBallLeft(g, px);
    // Without computeTop the band keeps its stored top, and only its left moves.
    if (flag.computeTop) {
        std::array<PeqTerm, kOutBandCount> terms;
        band.BallTop = OutBallTop(g, BallLevel(PrepareBands(ch.Band, terms), px));
    }
    return flag;
}

} // namespace zel
