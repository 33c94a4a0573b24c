#pragma once

// What the two EQ graphs draw: one curve row per axis position, and where
// the balls sit on the curve. Terms are prepared by the caller (response.h)
// so a redraw allocates nothing and prepares each band once.

#include "eq/response.h"

#include <QStringView>

#include <span>
#include <vector>

namespace zel {

// rows[i] is the image row of the curve at axis position firstP + i: the
// bands together plus every filter term. The visible image is firstP =
// kAxisColumnOffset with kEqGraphWidth rows.
void EqCurveRows(std::span<const PeqTerm> bands, std::span<const FilterTerm> filters, int firstP, std::span<int> rows);

// The same rows for a graph redrawn many times over the same columns, as
// while a ball is dragged: what does not depend on the bands (each column's
// frequency point, and each filter's level while its term stays the same)
// is kept from the last call. The rows are those of EqCurveRows to the bit.
class EqCurveColumns
{
public:
    void Rows(std::span<const PeqTerm> bands, std::span<const FilterTerm> filters, int firstP, std::span<int> rows);

private:
    void KeepColumns(int firstP, std::size_t count);
    void KeepFilters(std::span<const FilterTerm> filters);

    int m_firstP = 0;
    std::vector<float> m_freqs;
    std::vector<PeqPoint> m_points;
    std::vector<FilterTerm> m_filters;
    std::vector<float> m_filterDb; // filter-major: m_filterDb[k * columns + i]
};

// Output channels whose HPF and LPF are drawn (CENTER, SUBWOOFER).
inline constexpr int kOutCenter = 2;
inline constexpr int kOutSubwoofer = 3;
bool OutChannelHasFilters(int channel);

// The filter terms an output channel's curve adds, low-pass first: none
// unless the channel has filters; a filter of type 0 is off, type 1 is two
// sections and type 2 three. Returns how many of `out` were filled.
int OutFilterTerms(int channel, int hpfType, float hpfFreq, int lpfType, float lpfFreq, std::span<FilterTerm, 2> out);

// Where the graph images sit in their panels.
struct GraphOrigins
{
    int micLeft = 161; // IM_MIC_GRF
    int micTop = 36;
    int outTop = 319; // IM_OUT_GRF
};

// Axis position of a band's ball: its frequency's position, rounded.
int BallAxisPos(float freq);

// The level the balls sit at: the bands alone, without the filters.
float BallLevel(std::span<const PeqTerm> bands, int px);

// Microphone/music graph balls while drawing.
int MicBallLeft(const GraphOrigins &g, int px);
int MicBallTop(float levelDb);
// The same balls as the start-up placement stores them: the level rounded
// to whole dB and the top one pixel higher.
int MicBallInitTop(const GraphOrigins &g, float levelDb);

// Output graph balls (bands, HPF and LPF) while drawing.
int OutBallLeft(const GraphOrigins &g, int px);
int OutBallTop(const GraphOrigins &g, float levelDb);
inline constexpr int kOutFilterBallTop = 420;
// The start-up placement of the output bands.
int OutBallInitTop(const GraphOrigins &g, float levelDb);

// Start-up places the HPF and LPF balls of the filter channels at fixed
// spots and hides the others.
struct FilterBallSpots
{
    int hpfLeft = -100;
    int hpfTop = 0;
    int lpfLeft = -100;
    int lpfTop = 0;
    bool setTops = false;
};
FilterBallSpots OutFilterBallInit(int channel);

// How an output redraw treats the balls for a flag: which record gets the
// new spot, whether a band's top follows the curve, and whether the ball
// control of the element is moved there (a band ball by left and, when its
// top was computed, top; the HPF and LPF balls by left only).
enum class OutBallTarget { Band, Hpf, Lpf };
struct OutBallFlag
{
    OutBallTarget target = OutBallTarget::Band;
    bool computeTop = true;
    bool moveControl = false;
};
OutBallFlag ParseOutBallFlag(QStringView sFlag);

} // namespace zel
