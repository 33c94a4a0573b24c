/*
 * Turns prepared band and filter terms into one image row per graph column, and places the balls
 * over those curves. EqCurveRows evaluates each column afresh. EqCurveColumns keeps each column's
 * frequency point and each filter's per-column level between calls, and recomputes them only when
 * the columns or the filter terms change. The ball helpers map an axis position or a dB level to a
 * ball's left or top in its panel, and ParseOutBallFlag decides how an output redraw treats the
 * balls.
 */
#include "eq/curves.h"

#include "eq/graphaxes.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Offsets between a graph row or axis position and a ball's top-left corner
// in its panel (balls are 24 x 24).
constexpr int kMicBallLeftOffset = -312;
constexpr int kMicBallTopOffset = 27;
constexpr int kMicBallInitTopOffset = -12 - 1;
constexpr int kOutBallLeftOffset = -330;
constexpr int kOutBallTopOffset = 267; // from the microphone graph's top
constexpr int kOutBallInitTopOffset = -15;

constexpr int kFilterBallHpfLeft = 133;
constexpr int kFilterBallTop = 419;
constexpr int kCenterLpfBallLeft = 824;
constexpr int kSubwooferLpfBallLeft = 439;
constexpr int kHiddenBallLeft = -100;

// Q and sample rate are the fixed graph values. Any type of 2 or more gets three sections, so type
// 1 is the only two-section case; OutFilterTerms never calls this for type 0.
FilterTerm OutFilter(float freq, bool lowPass, int type)
{
    TFILTER_PARAM param;
    param.Freq = freq;
    param.Q = kGraphFilterQ;
    param.SampleRate = kGraphSampleRate;
    param.Flags = (lowPass ? kFilterLowPass : 0) | (type >= 2 ? kFilterThreeSections : 0);
    return PrepareFilter(param);
}

} // namespace

// Each column adds the bands first and then the filters in span order, in double. For example, a
// total of 0 dB lands on row 114, which is 113.5 rounded half to even.
void EqCurveRows(std::span<const PeqTerm> bands, std::span<const FilterTerm> filters, int firstP, std::span<int> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float f = AxisFreq(firstP + static_cast<int>(i));
        double level = PeqTermsResponse_dB(f, bands);
        for (const FilterTerm &filter : filters)
            level += FilterTermResponse_dB(f, filter);
        rows[i] = LevelToRow(level);
    }
}

namespace {

// Compares every coefficient exactly, along with rate and section count, so any change at all
// invalidates the cached filter levels.
bool SameTerm(const FilterTerm &a, const FilterTerm &b)
{
    return a.coef.B0 == b.coef.B0 && a.coef.B1 == b.coef.B1 && a.coef.B2 == b.coef.B2 && a.coef.A1 == b.coef.A1
        && a.coef.A2 == b.coef.A2 && a.sampleRate == b.sampleRate && a.sections == b.sections;
}

} // namespace

void EqCurveColumns::KeepColumns(int firstP, std::size_t count)
{
    if (firstP == m_firstP && count == m_points.size())
        return;
    m_firstP = firstP;
    m_freqs.resize(count);
    m_points.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_freqs[i] = AxisFreq(firstP + static_cast<int>(i));
        m_points[i] = PeqAt(m_freqs[i]);
    }
    m_filters.clear(); // their levels belonged to the old columns
}

void EqCurveColumns::KeepFilters(std::span<const FilterTerm> filters)
{
    // This std::equal overload also compares lengths, so adding or removing a filter counts as a
    // change. After KeepColumns has cleared m_filters, any non-empty filter list is recomputed.
    if (std::equal(filters.begin(), filters.end(), m_filters.begin(), m_filters.end(), SameTerm))
        return;
    m_filters.assign(filters.begin(), filters.end());
    const std::size_t columns = m_freqs.size();
    m_filterDb.resize(filters.size() * columns);
    for (std::size_t k = 0; k < filters.size(); ++k)
        for (std::size_t i = 0; i < columns; ++i)
            m_filterDb[k * columns + i] = FilterTermResponse_dB(m_freqs[i], filters[k]);
}

void EqCurveColumns::Rows(std::span<const PeqTerm> bands, std::span<const FilterTerm> filters, int firstP,
                          std::span<int> rows)
{
    // Columns must come before filters, because KeepFilters reads the m_freqs that KeepColumns
    // sets.
    KeepColumns(firstP, rows.size());
    KeepFilters(filters);
    const std::size_t columns = rows.size();
    for (std::size_t i = 0; i < columns; ++i) {
        // Summed in the order EqCurveRows sums, so the rounding is the same.
        double level = PeqPointResponse_dB(m_points[i], bands);
        for (std::size_t k = 0; k < filters.size(); ++k)
            level += m_filterDb[k * columns + i];
        rows[i] = LevelToRow(level);
    }
}

bool OutChannelHasFilters(int channel)
{
    return channel == kOutCenter || channel == kOutSubwoofer;
}

int OutFilterTerms(int channel, int hpfType, float hpfFreq, int lpfType, float lpfFreq, std::span<FilterTerm, 2> out)
{
    if (!OutChannelHasFilters(channel))
        return 0;
    // Returns 0, 1 or 2, and a negative type counts as off like 0. For example, a subwoofer with
    // both filters on gets the low-pass in out[0] and the high-pass in out[1].
    int n = 0;
    if (lpfType > 0)
        out[n++] = OutFilter(lpfFreq, true, lpfType);
    if (hpfType > 0)
        out[n++] = OutFilter(hpfFreq, false, hpfType);
    return n;
}

int BallAxisPos(float freq)
{
    return RoundHalfEven(FreqToPix(freq));
}

float BallLevel(std::span<const PeqTerm> bands, int px)
{
    return PeqTermsResponse_dB(AxisFreq(px), bands);
}

// For example, micLeft 161 at position 500 gives 161 + 500 - 312 = 349.
int MicBallLeft(const GraphOrigins &g, int px)
{
    return g.micLeft + px + kMicBallLeftOffset;
}

int MicBallTop(float levelDb)
{
    return LevelToRow(levelDb) + kMicBallTopOffset;
}

int MicBallInitTop(const GraphOrigins &g, float levelDb)
{
    // In the default rounding mode nearbyint takes a half to even. So 2.5 dB becomes 2, the row
    // 113.5 - 15.93 = 97.57 rounds to 98, and with the default origins the top is 98 + 36 - 13 =
    // 121.
    const double wholeDb = std::nearbyint(double(levelDb));
    return LevelToRow(wholeDb) + g.micTop + kMicBallInitTopOffset;
}

int OutBallLeft(const GraphOrigins &g, int px)
{
    return g.micLeft + px + kOutBallLeftOffset;
}

int OutBallTop(const GraphOrigins &g, float levelDb)
{
    // This is measured from micTop, not outTop, unlike the start-up placement below.
    return LevelToRow(levelDb) + g.micTop + kOutBallTopOffset;
}

int OutBallInitTop(const GraphOrigins &g, float levelDb)
{
    return LevelToRow(levelDb) + g.outTop + kOutBallInitTopOffset;
}

FilterBallSpots OutFilterBallInit(int channel)
{
    FilterBallSpots spots;
    // Channels without filters keep the defaults: both balls at left -100, with setTops false.
    if (!OutChannelHasFilters(channel))
        return spots;
    spots.hpfLeft = kFilterBallHpfLeft;
    spots.lpfLeft = channel == kOutCenter ? kCenterLpfBallLeft : kSubwooferLpfBallLeft;
    spots.hpfTop = kFilterBallTop;
    spots.lpfTop = kFilterBallTop;
    spots.setTops = true;
    return spots;
}

OutBallFlag ParseOutBallFlag(QStringView sFlag)
{
    OutBallFlag f;
    if (sFlag == u"FADER_HPF" || sFlag == u"HPF")
        f.target = OutBallTarget::Hpf;
    else if (sFlag == u"FADER_LPF" || sFlag == u"LPF")
        f.target = OutBallTarget::Lpf;
    // Only KNOB_F leaves the top alone. An unknown flag gives Band, computeTop true and
    // moveControl false.
    f.computeTop = sFlag != u"KNOB_F";
    f.moveControl = sFlag == u"FADER" || sFlag == u"KNOB_F" || sFlag == u"KNOB_Q" || sFlag == u"FADER_HPF"
        || sFlag == u"FADER_LPF";
    return f;
}

} // namespace zel
