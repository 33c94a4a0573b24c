// Curve rows, output filter terms, ball geometry and the compressor curve.

#include "eq/compcurve.h"
#include "eq/curves.h"
#include "eq/graphaxes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace zel {
namespace {

// RefLevel maps position p to the frequency 10^(p / kK), so kK positions span one decade of
// frequency.
constexpr double kK = 230.17902813299232735;
constexpr double kPi = 3.14159265358979323846;

using Rows = std::array<int, kEqGraphWidth>;

// Builds a graph filter term with the graph's Q and sample rate. With flags 0 it is the high-pass;
// kFilterLowPass selects the low-pass.
FilterTerm Graph(float freq, std::int32_t flags)
{
    return PrepareFilter(TFILTER_PARAM {freq, kGraphFilterQ, kGraphSampleRate, flags});
}

// The input filters switched off: the high-pass row 0 draws at 1 Hz, the
// low-pass off row at 23 kHz.
std::array<FilterTerm, 2> FiltersOff()
{
    return {Graph(23000.0F, kFilterLowPass), Graph(1.0F, 0)};
}

// Evaluates only the visible columns, starting at axis position kAxisColumnOffset.
Rows Curve(std::span<const PeqTerm> bands, std::span<const FilterTerm> filters)
{
    Rows rows {};
    EqCurveRows(bands, filters, kAxisColumnOffset, rows);
    return rows;
}

// All 15 bands at 0 dB and both filters at the edge of the range must leave every visible column
// on row 114, the 0 dB row.
TEST(EqCurve, FlatEqWithFiltersOffIsTheZeroDbRow)
{
    std::array<PeqTerm, 15> bands;
    const float freqs[] = {40.9F, 64.4F, 101, 160, 252, 412, 626, 1022, 1611, 2540, 4003, 6310, 10299, 16233, 20026};
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = PreparePeqBand({freqs[i], 3.0F, 0.0F});
    const Rows rows = Curve(bands, FiltersOff());
    for (int c = 0; c < kEqGraphWidth; ++c)
        ASSERT_EQ(rows[std::size_t(c)], 114) << "column " << c;
}

// Independent double evaluation of one boosted band plus a high-pass.
double RefLevel(int p, double bandFreq, double q, double gain, double hpFreq)
{
    // Each axis position is turned into its frequency, and s = j·2πf is used for the analog band.
    const double f = std::pow(10.0, p / kK);
    const std::complex<double> s(0.0, 2.0 * kPi * f);
    const double w0 = 2.0 * kPi * bandFreq;
    const double a = std::pow(10.0, gain / 20.0);
    // A peaking section whose magnitude at w0 is exactly a, that is, the band's gain in dB.
    const auto band = (s * s + a * (w0 / q) * s + w0 * w0) / (s * s + (w0 / q) * s + w0 * w0);

    // A digital biquad high-pass at 48000 Hz, which must agree with the sample rate Graph passes.
    const double wc = 2.0 * kPi * hpFreq / 48000.0;
    const double c = std::cos(wc);
    const double alpha = std::sin(wc) / (2.0 * double(kGraphFilterQ));
    const double a0 = 1.0 + alpha;
    const auto z1 = std::polar(1.0, -2.0 * kPi * f / 48000.0);
    const auto z2 = z1 * z1;
    const auto hp = ((1.0 + c) / (2.0 * a0) * (1.0 + z2) - (1.0 + c) / a0 * z1)
        / (1.0 - 2.0 * c / a0 * z1 + (1.0 - alpha) / a0 * z2);
    // The high-pass level is counted twice, as two identical sections in cascade.
    return 20.0 * std::log10(std::abs(band)) + 2.0 * 20.0 * std::log10(std::abs(hp));
}

TEST(EqCurve, RowsMatchDoublePrecisionLevels)
{
    const std::array<PeqTerm, 1> bands {PreparePeqBand({1022.0F, 3.0F, 9.5F})};
    const std::array<FilterTerm, 1> filters {Graph(300.0F, 0)};
    const Rows rows = Curve(bands, filters);
    int compared = 0;
    // Only every third column is checked, and at least 200 of them must be compared, so the test
    // cannot pass by skipping almost everything.
    for (int c = 0; c < kEqGraphWidth; c += 3) {
        // With 113.5 as the base, 0 dB gives exactly 113.5, which sits on a rounding boundary and
        // is skipped. The columns that are compared are therefore those where the band or the
        // high-pass moves the level.
        const double exact = 113.5 - RefLevel(c + kAxisColumnOffset, 1022.0, 3.0, 9.5, 300.0) * kCurvePixPerDb;
        // Skip rows whose exact value sits on a rounding boundary.
        if (std::abs(exact - std::floor(exact) - 0.5) < 0.01)
            continue;
        ++compared;
        EXPECT_EQ(rows[std::size_t(c)], static_cast<int>(std::lround(exact))) << "column " << c;
    }
    EXPECT_GT(compared, 200);
    // The boost peaks at 1022 Hz: 9.5 dB is row 38.
    EXPECT_EQ(rows[693 - kAxisColumnOffset], LevelToRow(9.5));
}

TEST(EqCurve, PositionsOutsideTheImageCanBeComputed)
{
    std::array<int, kAxisPositions> all {};
    const std::array<PeqTerm, 1> bands {PreparePeqBand({1022.0F, 3.0F, 6.0F})};
    // With the full kAxisPositions array and a first position of 0, positions left of the image
    // are evaluated as well. The visible slice must match them shifted by kAxisColumnOffset.
    EqCurveRows(bands, FiltersOff(), 0, all);
    const Rows visible = Curve(bands, FiltersOff());
    for (int c = 0; c < kEqGraphWidth; ++c)
        ASSERT_EQ(all[std::size_t(c + kAxisColumnOffset)], visible[std::size_t(c)]);
}

// A drag redraws through the kept columns: every redraw must give the rows
// of a fresh evaluation, also when the filters or the columns change
// between redraws (a filter fader, an image from the device, an undo).
TEST(EqCurve, KeptColumnsGiveTheRowsOfAFreshCurve)
{
    struct Step
    {
        float gain; // of the dragged band
        std::vector<FilterTerm> filters;
        int firstP;
    };
    // The steps change one input or more between redraws. {3, steep, 0} followed by {3, steep,
    // kAxisColumnOffset} changes only the first position, and the empty filter list drops all
    // filters.
    const std::array<FilterTerm, 2> off = FiltersOff();
    const std::vector<FilterTerm> offList(off.begin(), off.end());
    const std::vector<FilterTerm> hpf {Graph(23000.0F, kFilterLowPass), Graph(300.0F, 0)};
    const std::vector<FilterTerm> steep {Graph(2000.0F, kFilterLowPass | kFilterThreeSections), Graph(300.0F, 0)};
    const Step steps[] = {
        {4.0F, offList, kAxisColumnOffset},
        {-6.0F, offList, kAxisColumnOffset},
        {9.5F, hpf, kAxisColumnOffset},
        {9.0F, hpf, kAxisColumnOffset},
        {9.0F, steep, kAxisColumnOffset},
        {-12.0F, {}, kAxisColumnOffset},
        {3.0F, steep, 0},
        {3.0F, steep, kAxisColumnOffset},
        {-1.5F, offList, kAxisColumnOffset},
    };
    std::array<PeqTerm, 15> bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = PreparePeqBand({40.9F * float(i + 1) * float(i + 1), 1.5F, float(int(i % 5) * 2 - 4)});
    // Built once, so each step's Rows call sees whatever the previous steps left behind in it.
    EqCurveColumns columns;
    for (const Step &step : steps) {
        bands[3] = PreparePeqBand({1022.0F, 3.0F, step.gain});
        Rows kept {};
        Rows fresh {};
        columns.Rows(bands, step.filters, step.firstP, kept);
        EqCurveRows(bands, step.filters, step.firstP, fresh);
        ASSERT_EQ(kept, fresh) << "gain " << step.gain << ", " << step.filters.size() << " filters, from "
                               << step.firstP;
    }
}

TEST(OutFilters, OnlyCenterAndSubwooferDrawTheirFilters)
{
    struct Case
    {
        int channel;
        int hpfType;
        int lpfType;
        int expected;
    };
    // Type 0 means the filter is off. For channels 2 and 3 the count is the number of non-zero
    // types; channels 1, 4 and 5 give 0 for any types.
    const Case cases[] = {
        {1, 1, 1, 0}, {4, 2, 2, 0}, {5, 1, 0, 0}, // MAIN, SURROUND, RECORD: never
        {2, 0, 0, 0}, {2, 1, 0, 1}, {2, 0, 2, 1}, {3, 2, 1, 2}, {3, 0, 0, 0},
    };
    for (const Case &c : cases) {
        std::array<FilterTerm, 2> out;
        EXPECT_EQ(OutFilterTerms(c.channel, c.hpfType, 100.0F, c.lpfType, 5000.0F, out), c.expected)
            << c.channel << " " << c.hpfType << " " << c.lpfType;
    }
}

TEST(OutFilters, TypeSelectsKindAndSections)
{
    std::array<FilterTerm, 2> out;
    ASSERT_EQ(OutFilterTerms(kOutCenter, 1, 100.0F, 2, 5000.0F, out), 2);
    // Low-pass first, type 2 is three sections; then the high-pass, type 1
    // two sections.
    EXPECT_EQ(out[0].sections, 3);
    EXPECT_LT(FilterTermResponse_dB(15000.0F, out[0]), -20.0F);
    EXPECT_EQ(out[1].sections, 2);
    EXPECT_LT(FilterTermResponse_dB(30.0F, out[1]), -20.0F);
    for (const float f : {50.0F, 300.0F, 8000.0F}) {
        // EXPECT_EQ on floats needs the output terms to be computed exactly as the Graph terms
        // are, not only approximately alike.
        EXPECT_EQ(FilterTermResponse_dB(f, out[0]), FilterTermResponse_dB(f, Graph(5000.0F, kFilterLowPass | 1)));
        EXPECT_EQ(FilterTermResponse_dB(f, out[1]), FilterTermResponse_dB(f, Graph(100.0F, 0)));
    }
}

TEST(BallGeometry, PositionsFromLevelAndFrequency)
{
    const GraphOrigins g;
    EXPECT_EQ(BallAxisPos(1022.0F), 695);
    EXPECT_EQ(MicBallLeft(g, 695), 544);
    EXPECT_EQ(MicBallTop(0.0F), 141); // row 114 + 27
    // 0.4 dB lands on the 0 dB position, and 11.6 dB on the 12 dB row.
    EXPECT_EQ(MicBallInitTop(g, 0.4F), 137); // 0 dB: 114 + 36 - 12 - 1
    EXPECT_EQ(MicBallInitTop(g, 11.6F), LevelToRow(12.0) + 23);
    EXPECT_EQ(OutBallLeft(g, 695), 526);
    EXPECT_EQ(OutBallTop(g, 0.0F), 114 + 36 + 267);
    EXPECT_EQ(OutBallInitTop(g, 0.0F), 114 + 319 - 15);
}

TEST(BallGeometry, StartUpFilterBalls)
{
    struct Case
    {
        int channel;
        int hpfLeft;
        int lpfLeft;
        bool tops;
    };
    // Only channels 2 and 3 place filter balls and set their tops; the other channels get -100 for
    // both lefts. The high-pass left is 133 for both channels, while the low-pass left differs.
    const Case cases[] = {{1, -100, -100, false},
                          {2, 133, 824, true},
                          {3, 133, 439, true},
                          {4, -100, -100, false},
                          {5, -100, -100, false}};
    for (const Case &c : cases) {
        const FilterBallSpots s = OutFilterBallInit(c.channel);
        EXPECT_EQ(s.hpfLeft, c.hpfLeft) << c.channel;
        EXPECT_EQ(s.lpfLeft, c.lpfLeft) << c.channel;
        EXPECT_EQ(s.setTops, c.tops) << c.channel;
        if (c.tops) {
            EXPECT_EQ(s.hpfTop, 419);
            EXPECT_EQ(s.lpfTop, 419);
        }
    }
}

TEST(BallGeometry, OutputFlags)
{
    struct Case
    {
        const char16_t *flag;
        OutBallTarget target;
        bool computeTop;
        bool moveControl;
    };
    // An empty flag and MOUSE behave the same. KNOB_F is the only flag that leaves the top alone,
    // FADER flags also move the control, and the _HPF and _LPF suffixes pick the target.
    const Case cases[] = {
        {u"", OutBallTarget::Band, true, false},       {u"FADER", OutBallTarget::Band, true, true},
        {u"KNOB_F", OutBallTarget::Band, false, true}, {u"KNOB_Q", OutBallTarget::Band, true, true},
        {u"HPF", OutBallTarget::Hpf, true, false},     {u"FADER_HPF", OutBallTarget::Hpf, true, true},
        {u"LPF", OutBallTarget::Lpf, true, false},     {u"FADER_LPF", OutBallTarget::Lpf, true, true},
        {u"MOUSE", OutBallTarget::Band, true, false},
    };
    for (const Case &c : cases) {
        const OutBallFlag f = ParseOutBallFlag(QStringView(c.flag));
        const QString name = QString::fromUtf16(c.flag);
        EXPECT_EQ(f.target, c.target) << name.toStdString();
        EXPECT_EQ(f.computeTop, c.computeTop) << name.toStdString();
        EXPECT_EQ(f.moveControl, c.moveControl) << name.toStdString();
    }
}

// --- compressor ---

TEST(Compressor, UnityLineFallsFourRowsEveryFiveColumns)
{
    const CpLineTable &line = CP_Line();
    // Columns 1 and 6 and columns 6 and 11 are four rows apart, with one repeated row in each
    // group of five columns.
    const std::pair<int, int> points[]
        = {{0, 150}, {1, 150}, {2, 149}, {5, 146}, {6, 146}, {10, 142}, {11, 142}, {185, 2}, {186, 2}};
    for (const auto &[x, y] : points) {
        EXPECT_EQ(line[std::size_t(x)].x, x);
        EXPECT_EQ(line[std::size_t(x)].y, y) << x;
    }
}

struct CompCase
{
    const char *what;
    int threshold; // column
    int endRow;
};

std::array<int, kCompGraphWidth> Comp(int thresholdColumn, int endRow, CpPoint *result = nullptr, bool snap = false)
{
    std::array<int, kCompGraphWidth> rows {};
    // 77 is the threshold ball's own top. The returned point keeps it unless snap moves it onto
    // the unity line.
    const CpPoint r = CompressorCurveRows(snap, thresholdColumn + kCompBallToColumn, 77, endRow + kCompBallToRow, rows);
    if (result != nullptr)
        *result = r;
    return rows;
}

TEST(Compressor, SegmentIsFlatWhenTheEndIsNotAboveTheThreshold)
{
    // An end row equal to or below the threshold row gives a level segment at the threshold row.
    const CompCase cases[] = {{"level", 100, 70}, {"below", 100, 120}, {"bottom", 40, 150}};
    for (const CompCase &c : cases) {
        const auto rows = Comp(c.threshold, c.endRow);
        const int thresholdRow = CP_Line()[std::size_t(c.threshold)].y;
        for (int i = 0; i <= c.threshold; ++i)
            EXPECT_EQ(rows[std::size_t(i)], CP_Line()[std::size_t(i)].y) << c.what << " " << i;
        for (int i = c.threshold + 1; i < kCompGraphWidth; ++i)
            EXPECT_EQ(rows[std::size_t(i)], thresholdRow) << c.what << " " << i;
    }
}

TEST(Compressor, SegmentRisesAtMostOneRowPerColumnTowardsTheEnd)
{
    // The steep case, from column 150 towards row 5, cannot rise far enough in the columns left,
    // so its end is capped.
    const CompCase cases[] = {{"gentle", 60, 80}, {"steep", 150, 5}, {"from left edge", 0, 30}};
    for (const CompCase &c : cases) {
        const auto rows = Comp(c.threshold, c.endRow);
        for (int i = c.threshold + 1; i < kCompGraphWidth; ++i) {
            const int step = rows[std::size_t(i - 1)] - rows[std::size_t(i)];
            EXPECT_GE(step, 0) << c.what << " " << i;
            EXPECT_LE(step, 1) << c.what << " " << i;
        }
        // The accumulator reaches the end row unless the rise is capped.
        const int thresholdRow = CP_Line()[std::size_t(c.threshold)].y;
        const int columns = kCompGraphWidth - 1 - c.threshold;
        const int expectedEnd = std::max(c.endRow, thresholdRow - columns);
        // The tolerance of 1 allows for the accumulator's rounding at the last column.
        EXPECT_NEAR(rows.back(), expectedEnd, 1) << c.what;
    }
}

TEST(Compressor, AccumulatorSteps)
{
    // Threshold at column 180 (row 6), end row 3: slope 3/6 = 0.5 per column;
    // the accumulator passes 1 at the third and fifth columns after it.
    const auto rows = Comp(180, 3);
    const int expected[] = {6, 6, 6, 5, 5, 4, 4};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rows[std::size_t(180 + i)], expected[i]) << i;
}

TEST(Compressor, ThresholdSnapsOntoTheUnityLine)
{
    CpPoint snapped;
    Comp(50, 60, &snapped, true);
    EXPECT_EQ(snapped, (CpPoint {50 + 112, CP_Line()[50].y + 18}));
    CpPoint plain;
    Comp(50, 60, &plain, false);
    EXPECT_EQ(plain, (CpPoint {50 + 112, 77}));
}

TEST(Compressor, ThresholdOutsideThePicture)
{
    // Right of the picture: unity gain everywhere, nothing to snap to.
    CpPoint r;
    // At column 400 the threshold is past every column, so the whole curve is the unity line and
    // snap leaves the top at 77.
    const auto rows = Comp(400, 10, &r, true);
    for (int i = 0; i < kCompGraphWidth; ++i)
        EXPECT_EQ(rows[std::size_t(i)], CP_Line()[std::size_t(i)].y);
    EXPECT_EQ(r, (CpPoint {400 + 112, 77}));
    // Left of it: the whole picture is the segment, starting at row 150.
    const auto left = Comp(-50, 150);
    for (int v : left)
        EXPECT_EQ(v, 150);
}

} // namespace
} // namespace zel
