// Filter response math and the graph axes, checked against values worked out
// by hand and against an independent double-precision evaluation.

#include "eq/complex.h"
#include "eq/filtercoef.h"
#include "eq/graphaxes.h"
#include "eq/response.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace zel {
namespace {

using cd = std::complex<double>;

// Positions p on the axis map to frequency 10^(p/kK), so kK positions make one decade; position
// 990 is about 10^4.301 ≈ 20 kHz, the top of every sweep below.
constexpr double kK = 230.17902813299232735;
constexpr double kPi = 3.14159265358979323846;

// --- reference evaluations in double, written from the formulas ---

double RefPeq_dB(double p, const std::vector<PeqBandSetting> &bands)
{
    // Each band is an analog peaking section: at s = j·w0 the numerator and denominator differ
    // only in the middle term, so |H| there is exactly a = 10^(Gain/20), and far from w0 both tend
    // to the same value and |H| tends to 1.
    const double f = std::pow(10.0, p / kK);
    const cd s(0.0, 2.0 * kPi * f);
    cd h(1.0, 0.0);
    for (const PeqBandSetting &b : bands) {
        const double w0 = 2.0 * kPi * b.Freq;
        // A zero Q is read as 1 and a cut divides Q by 10^0.6 ≈ 3.98, as ZeroQActsAsQOne and
        // CutUsesAWiderBandwidth expect of the code under test.
        double q = b.Q == 0.0F ? 1.0 : b.Q;
        if (b.Gain < 0.0F)
            q /= std::pow(10.0, 0.6);
        const double a = std::pow(10.0, b.Gain / 20.0);
        h *= (s * s + a * (w0 / q) * s + w0 * w0) / (s * s + (w0 / q) * s + w0 * w0);
    }
    return 20.0 * std::log10(std::abs(h));
}

// Digital low- or high-pass biquad evaluated on the unit circle at z⁻¹ = e^(−j2πf/rate); identical
// sections in cascade are the section's magnitude raised to their count, so in dB three sections
// are exactly 1.5 times two.
double RefFilter_dB(double p, double freq, double q, double rate, bool lowPass, int sections)
{
    const double w0 = 2.0 * kPi * freq / rate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // Both kinds share a0, a1 and a2; only the numerator differs, (1 − cos w0) with b1 = +num for
    // low-pass and (1 + cos w0) with b1 = −num for high-pass, and b2 is always b0.
    const double num = lowPass ? 1.0 - c : 1.0 + c;
    const double b0 = num / (2.0 * a0);
    const double b1 = (lowPass ? num : -num) / a0;
    const double a1 = -2.0 * c / a0;
    const double a2 = (1.0 - alpha) / a0;
    const double f = std::pow(10.0, p / kK);
    const cd z1 = std::polar(1.0, -2.0 * kPi * f / rate);
    const cd z2 = std::polar(1.0, -4.0 * kPi * f / rate);
    const cd section = (b0 + b1 * z1 + b0 * z2) / (1.0 + a1 * z1 + a2 * z2);
    return 20.0 * std::log10(std::pow(std::abs(section), sections));
}

// Flags 0 give a two-section high-pass; kFilterLowPass selects low-pass and kFilterThreeSections
// adds a third section, as the response tests check.
TFILTER_PARAM Filter(float freq, std::int32_t flags, float q = kGraphFilterQ)
{
    return TFILTER_PARAM {freq, q, kGraphSampleRate, flags};
}

// Position nearest to a frequency, as the balls use it.
int PosOf(double freq)
{
    // std::lround rounds halves away from zero, unlike RoundHalfEven; for 1022 Hz it gives
    // lround(3.00945 · kK) = lround(692.71) = 693.
    return static_cast<int>(std::lround(std::log10(freq) * kK));
}

// --- complex operations ---

TEST(Complex, OperationsMatchTheirDefinitions)
{
    const TCOMPLEX a {3.0F, -2.0F};
    const TCOMPLEX b {0.5F, 4.0F};
    TCOMPLEX r;
    Cpx_Add(a, b, r);
    EXPECT_EQ(r.Re, 3.5F);
    EXPECT_EQ(r.Im, 2.0F);
    Cpx_Add_Real(a, 1.5F, r);
    EXPECT_EQ(r.Re, 4.5F);
    EXPECT_EQ(r.Im, -2.0F);
    Cpx_Mul(a, b, r); // (3 - 2j)(0.5 + 4j) = 1.5 + 8 + (12 - 1) j
    EXPECT_EQ(r.Re, 9.5F);
    EXPECT_EQ(r.Im, 11.0F);
    Cpx_Mul_Real(a, -2.0F, r);
    EXPECT_EQ(r.Re, -6.0F);
    EXPECT_EQ(r.Im, 4.0F);
    TCOMPLEX q;
    // r is now −6 + 4j, which is −2 times a, so the quotient is −2 + 0j; FLOAT_EQ allows for
    // rounding inside the division.
    ASSERT_TRUE(Cpx_Div(r, a, q));
    EXPECT_FLOAT_EQ(q.Re, -2.0F);
    EXPECT_FLOAT_EQ(q.Im, 0.0F);
    // 2·e^(jπ/2) is 2j; the real part is the cosine of a float-rounded π/2, hence a tolerance
    // instead of an exact zero.
    Cpx_Polar(2.0F, static_cast<float>(kPi / 2), r);
    EXPECT_NEAR(r.Re, 0.0F, 1e-6F);
    EXPECT_FLOAT_EQ(r.Im, 2.0F);
    EXPECT_FLOAT_EQ(Cpx_Abs(TCOMPLEX {3.0F, 4.0F}), 5.0F);
}

TEST(Complex, ResultMayOverwriteAnOperand)
{
    TCOMPLEX a {1.0F, 2.0F};
    Cpx_Mul(a, a, a); // (1 + 2j)^2 = -3 + 4j
    EXPECT_EQ(a.Re, -3.0F);
    EXPECT_EQ(a.Im, 4.0F);
}

TEST(Complex, FailedDivisionLeavesTheResultAlone)
{
    const float big = std::numeric_limits<float>::max();
    struct Case
    {
        const char *what;
        TCOMPLEX divisor;
        TCOMPLEX dividend;
    };
    // Squaring 1e-30 gives 1e-60, below the smallest float, squaring max overflows to infinity,
    // and max divided by 1e-18 overflows too; out starts at 7 − 7j to show that each failure
    // leaves it untouched.
    const Case cases[] = {
        {"zero divisor", {0.0F, 0.0F}, {1.0F, 1.0F}},
        {"divisor underflows when squared", {1e-30F, 0.0F}, {1.0F, 0.0F}},
        {"divisor overflows when squared", {big, big}, {1.0F, 0.0F}},
        {"quotient overflows", {1e-18F, 0.0F}, {big, 0.0F}},
    };
    for (const Case &c : cases) {
        TCOMPLEX out {7.0F, -7.0F};
        EXPECT_FALSE(Cpx_Div(c.dividend, c.divisor, out)) << c.what;
        EXPECT_EQ(out.Re, 7.0F) << c.what;
        EXPECT_EQ(out.Im, -7.0F) << c.what;
    }
}

// --- axes ---

TEST(GraphAxes, RoundingIsHalfToEvenAndSafe)
{
    // Ties go to the even neighbour (113.5 → 114, 110.5 → 110, −1.5 → −2); values beyond int
    // saturate at its limits and NaN gives 0.
    const std::pair<double, int> cases[] = {
        {113.5, 114},
        {110.5, 110},
        {-0.5, 0},
        {-1.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(RoundHalfEven(x), expected) << x;
}

TEST(GraphAxes, FrequencyAxis)
{
    // Column 0 is 20.106 Hz, so PixToFreq(pix) = 10^((pix + 300)/kK); column 689 is position 989,
    // as the exact check spells out.
    EXPECT_NEAR(PixToFreq(0), 20.106F, 0.001F);
    EXPECT_NEAR(PixToFreq(689), 19799.6F, 0.1F);
    EXPECT_NEAR(PixToFreq(690), 19998.6F, 0.1F);
    // The constant is not 230.18: that would put column 689 at 19 797.9 Hz.
    EXPECT_FLOAT_EQ(PixToFreq(689), static_cast<float>(std::pow(10.0, 989.0 / kK)));

    // Zero and negative frequencies have no logarithm; FreqToPix gives 2 for them instead of a
    // non-finite value.
    EXPECT_EQ(FreqToPix(0.0F), 2.0F);
    EXPECT_EQ(FreqToPix(-5.0F), 2.0F);
    // 1000 Hz is position 3·kK ≈ 690.54, and FreqToPix adds 2.
    EXPECT_FLOAT_EQ(FreqToPix(1000.0F), static_cast<float>(3.0 * kK + 2.0));
    // Two pixels right of the exact position, so a round trip lands there.
    EXPECT_NEAR(FreqToPix(PixToFreq(100)), 402.0F, 1e-3F);
    // 1022 Hz is position 692.71; plus 2 is 694.71, which rounds to column 695.
    EXPECT_EQ(RoundHalfEven(FreqToPix(1022.0F)), 695);
}

TEST(GraphAxes, DragGainScale)
{
    // The values follow gain = 24·(138.5 − y)/185 clamped to ±12 dB: y 46 and 231 are the ends, y
    // 138 gives 12/185 and y 230 gives −24·91.5/185 = −11.870270, while 28, 0, 249 and 100000
    // clamp.
    const std::pair<int, float> toGain[] = {{28, 12.0F}, {46, 12.0F},      {249, -12.0F},     {138, 12.0F / 185.0F},
                                            {0, 12.0F},  {100000, -12.0F}, {230, -11.870270F}};
    for (const auto &[y, gain] : toGain)
        EXPECT_FLOAT_EQ(PixToGain(y), gain) << y;
    EXPECT_NEAR(PixToGain(138), 0.065F, 0.0005F);
    EXPECT_EQ(PixToGain(std::numeric_limits<int>::min()), 12.0F);

    // GainToPix inverts that scale and rounds half to even: 0 dB is 138.5 → 138, 6 dB is 92.25 →
    // 92, −0.5 dB is 142.35 → 142.
    const std::pair<float, int> toPix[] = {{0.0F, 138}, {12.0F, 46}, {-12.0F, 231}, {6.0F, 92}, {-0.5F, 142}};
    for (const auto &[gain, y] : toPix)
        EXPECT_EQ(GainToPix(gain), y) << gain;
}

TEST(GraphAxes, CurveRows)
{
    const std::pair<double, int> cases[] = {{0.0, 114}, {14.0, 2}, {-14.0, 225}, {12.0, 18}, {0.5, 110}};
    for (const auto &[level, row] : cases)
        EXPECT_EQ(LevelToRow(level), row) << level;
    // The −∞ dB of a total cut gives the largest int, a row off the graph, instead of any drawn
    // row.
    EXPECT_EQ(LevelToRow(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
}

// --- coefficients ---

class GraphErrors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Collects each reported error as "title|text" so a test can count and compare messages.
        SetGraphErrorSink(
            [this](const QString &text, const QString &title) { messages.push_back(title + "|" + text); });
    }
    // The lambda captures this, so the sink must be removed before the fixture is destroyed or a
    // later report would write into freed memory.
    void TearDown() override { SetGraphErrorSink({}); }
    std::vector<QString> messages;
};

TEST_F(GraphErrors, CoefficientsMatchTheTextbookBiquad)
{
    TBIQUAD_COEF hp;
    TBIQUAD_COEF lp;
    ASSERT_TRUE(HPF_Coef(Filter(1000.0F, 0), hp));
    ASSERT_TRUE(LPF_Coef(Filter(1000.0F, kFilterLowPass), lp));
    const double w0 = 2.0 * kPi * 1000.0 / 48000.0;
    const double c = std::cos(w0);
    // The reference takes the float 0.707 widened to double, so the 1e-7 tolerance covers only the
    // coefficients' own float rounding.
    const double alpha = std::sin(w0) / (2.0 * double(0.707F));
    const double a0 = 1.0 + alpha;
    EXPECT_NEAR(hp.B0, (1.0 + c) / (2.0 * a0), 1e-7);
    // B2 equals B0 exactly and both kinds share A1, since only the numerator depends on the kind.
    EXPECT_EQ(hp.B2, hp.B0);
    EXPECT_NEAR(hp.B1, -(1.0 + c) / a0, 1e-7);
    EXPECT_NEAR(lp.B0, (1.0 - c) / (2.0 * a0), 1e-7);
    EXPECT_NEAR(lp.B1, (1.0 - c) / a0, 1e-7);
    EXPECT_NEAR(hp.A1, -2.0 * c / a0, 1e-7);
    EXPECT_EQ(lp.A1, hp.A1);
    EXPECT_NEAR(hp.A2, (1.0 - alpha) / a0, 1e-7);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphErrors, UncomputableCoefficientsAreReportedAndKept)
{
    // a0 = 1 + sin(w0)/(2Q) is exactly 0 at a quarter of the sample rate
    // with Q = -0.5; a zero Q or sample rate gives no finite coefficients.
    const TFILTER_PARAM cases[] = {
        Filter(12000.0F, 0, -0.5F),
        Filter(12000.0F, kFilterLowPass, -0.5F),
        Filter(1000.0F, 0, 0.0F),
        TFILTER_PARAM {1000.0F, 0.707F, 0.0F, kFilterLowPass},
    };
    for (const TFILTER_PARAM &param : cases) {
        messages.clear();
        // Coefficients start at 1 to 5 so the checks show that a failing call writes none of them.
        TBIQUAD_COEF coef {1.0F, 2.0F, 3.0F, 4.0F, 5.0F};
        const bool ok = (param.Flags & kFilterLowPass) ? LPF_Coef(param, coef) : HPF_Coef(param, coef);
        EXPECT_FALSE(ok);
        EXPECT_EQ(coef.B0, 1.0F);
        EXPECT_EQ(coef.B1, 2.0F);
        EXPECT_EQ(coef.A2, 5.0F);
        // Each failing call reports exactly once.
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0], "Error|Graph Error DiV");
        // The drawing goes on: the filter then contributes nothing.
        EXPECT_EQ(Filter_Response_dB(700, param), 0.0F);
    }
}

TEST(GraphErrorSink, NoSinkMeansNoMessage)
{
    // With no sink installed the failure still returns false and nothing is called.
    SetGraphErrorSink({});
    TBIQUAD_COEF coef;
    EXPECT_FALSE(HPF_Coef(Filter(12000.0F, 0, -0.5F), coef));
}

// --- filter responses ---

TEST(FilterResponse, InputHighPassAtItsCorner)
{
    const TFILTER_PARAM hpf = Filter(20.5F, 0);
    // PosOf(20.5) is lround(1.31175 · kK) = 302.
    const int corner = PosOf(20.5);
    // Two sections of Q 0.707: about -3 dB each at the corner.
    EXPECT_NEAR(Filter_Response_dB(corner, hpf), -6.0F, 0.1F);
    float previous = -1000.0F;
    // From the corner up to about 20 kHz the curve must rise at every fifth position and never
    // pass 0 dB.
    for (int p = corner; p <= 990; p += 5) {
        const float v = Filter_Response_dB(p, hpf);
        EXPECT_GT(v, previous) << p;
        EXPECT_LE(v, 0.0F) << p;
        previous = v;
    }
    EXPECT_NEAR(previous, 0.0F, 1e-4F);
}

TEST(FilterResponse, OffPositionsNeverLiftTheCurve)
{
    // The input filters' "off" rows draw a 1 Hz high-pass and a 23 kHz
    // low-pass; neither may put a flat curve above 0 dB anywhere, or the
    // 0 dB line would be drawn one row high.
    for (int p = 0; p <= 990; ++p) {
        // ASSERT stops at the first failing position instead of reporting hundreds.
        ASSERT_LE(Filter_Response_dB(p, Filter(1.0F, 0)), 0.0F) << p;
        ASSERT_LE(Filter_Response_dB(p, Filter(23000.0F, kFilterLowPass)), 0.0F) << p;
    }
}

TEST(FilterResponse, SectionsAndKindFollowTheFlags)
{
    // An octave below a 1 kHz high-pass / above a 1 kHz low-pass each
    // section gives about -12 dB; bit 0 adds a third section.
    const int below = PosOf(500.0);
    const int above = PosOf(2000.0);
    const float hp2 = Filter_Response_dB(below, Filter(1000.0F, 0));
    const float hp3 = Filter_Response_dB(below, Filter(1000.0F, kFilterThreeSections));
    const float lp2 = Filter_Response_dB(above, Filter(1000.0F, kFilterLowPass));
    const float lp3 = Filter_Response_dB(above, Filter(1000.0F, kFilterLowPass | kFilterThreeSections));
    EXPECT_NEAR(hp3 / hp2, 1.5F, 1e-4F);
    EXPECT_NEAR(lp3 / lp2, 1.5F, 1e-4F);
    EXPECT_LT(hp2, -20.0F);
    EXPECT_LT(lp2, -20.0F);
    // Each kind passes the other side.
    EXPECT_NEAR(Filter_Response_dB(above + 200, Filter(1000.0F, 0)), 0.0F, 0.05F);
    EXPECT_NEAR(Filter_Response_dB(below - 200, Filter(1000.0F, kFilterLowPass)), 0.0F, 0.05F);
}

TEST(FilterResponse, MatchesDoublePrecisionEvaluation)
{
    struct Case
    {
        float freq;
        std::int32_t flags;
    };
    const Case cases[] = {{1.0F, 0},
                          {20.5F, 0},
                          {100.0F, kFilterThreeSections},
                          {5000.0F, kFilterLowPass},
                          {23000.0F, kFilterLowPass},
                          {412.0F, kFilterLowPass | kFilterThreeSections}};
    for (const Case &c : cases) {
        // Every 23rd position from 0 to 989, 44 in all.
        for (int p = 0; p <= 990; p += 23) {
            const double ref = RefFilter_dB(p, c.freq, double(kGraphFilterQ), 48000.0, c.flags & kFilterLowPass,
                                            (c.flags & kFilterThreeSections) ? 3 : 2);
            const float got = Filter_Response_dB(p, Filter(c.freq, c.flags));
            // The result is a float: a few units in its last place.
            const double tol = 1e-6 + std::abs(ref) * 4 * std::numeric_limits<float>::epsilon();
            EXPECT_NEAR(got, ref, tol) << c.freq << " Hz, p " << p;
        }
    }
}

// --- peaking bands ---

std::vector<PeqBandSetting> FlatBands()
{
    const float freqs[] = {40.9F, 64.4F, 101, 160, 252, 412, 626, 1022, 1611, 2540, 4003, 6310, 10299, 16233, 20026};
    std::vector<PeqBandSetting> bands;
    for (float f : freqs)
        bands.push_back({f, 3.0F, 0.0F});
    return bands;
}

TEST(PeqResponse, FlatBandsAreZeroEverywhere)
{
    // Each flat band contributes k1 k2, which in floats is a hair below 1.
    const std::vector<PeqBandSetting> bands = FlatBands();
    for (int p = 0; p <= 990; ++p)
        ASSERT_NEAR(PEQ_Response_dB(p, bands), 0.0F, 1e-4F) << p;
}

TEST(PeqResponse, BoostAndCutAtTheCentre)
{
    const int centre = 693; // nearest whole position to log10(1022) K
    ASSERT_EQ(PosOf(1022.0), centre);
    const std::vector<PeqBandSetting> boost {{1022.0F, 3.0F, 12.0F}};
    const std::vector<PeqBandSetting> cut {{1022.0F, 3.0F, -12.0F}};
    // The boost's magnitude at the centre is exactly 10^(12/20); the cut's wider bandwidth is why
    // its value at position 300, about 20 Hz, gets the looser 0.1 dB.
    EXPECT_NEAR(PEQ_Response_dB(centre, boost), 12.0F, 0.01F);
    EXPECT_NEAR(PEQ_Response_dB(centre, cut), -12.0F, 0.01F);
    // Far from the centre both are back to 0 dB.
    EXPECT_NEAR(PEQ_Response_dB(300, boost), 0.0F, 0.01F);
    EXPECT_NEAR(PEQ_Response_dB(300, cut), 0.0F, 0.1F);
}

TEST(PeqResponse, CutUsesAWiderBandwidth)
{
    // A cut divides Q by 10^0.6, which makes it the mirror image of the
    // boost of the same Q; without the division it would be much narrower.
    const std::vector<PeqBandSetting> boost {{1022.0F, 3.0F, 12.0F}};
    const std::vector<PeqBandSetting> cut {{1022.0F, 3.0F, -12.0F}};
    // After the cut's division this Q is back to 3, giving the boost's narrower bandwidth; the
    // real cut must lie more than 1 dB below it at each offset.
    const std::vector<PeqBandSetting> undividedCut {{1022.0F, 3.0F * 3.9810717F, -12.0F}};
    for (const int offset : {-70, -35, -15, 15, 35, 70}) {
        const int p = 693 + offset;
        const float c = PEQ_Response_dB(p, cut);
        EXPECT_NEAR(c, -PEQ_Response_dB(p, boost), 0.001F) << offset;
        EXPECT_LT(c, PEQ_Response_dB(p, undividedCut) - 1.0F) << offset;
    }
}

TEST(PeqResponse, ZeroQActsAsQOne)
{
    // EXPECT_EQ compares exact floats, so a Q of 0 must become 1 before any arithmetic, for a
    // boost and a cut alike.
    for (const float gain : {9.0F, -6.5F}) {
        const std::vector<PeqBandSetting> zero {{250.0F, 0.0F, gain}};
        const std::vector<PeqBandSetting> one {{250.0F, 1.0F, gain}};
        for (int p = 300; p <= 990; p += 37)
            EXPECT_EQ(PEQ_Response_dB(p, zero), PEQ_Response_dB(p, one)) << gain << " " << p;
    }
}

TEST(PeqResponse, MatchesDoublePrecisionEvaluation)
{
    std::vector<PeqBandSetting> bands = FlatBands();
    // One gain and one Q per band, including a 0 dB band and a Q of 0, so the reference meets the
    // same special cases.
    const float gains[] = {6, -4.5F, 12, -12, 3, 0, 1.5F, -8, 10, -2, 0.5F, -11.5F, 7, 4, -6};
    const float qs[] = {3, 1, 8, 2.2F, 0, 5, 3, 1.4F, 6.6F, 3, 1, 2, 4, 7.8F, 3};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].Gain = gains[i];
        bands[i].Q = qs[i];
    }
    for (int p = 0; p <= 990; p += 11) {
        const double ref = RefPeq_dB(p, bands);
        EXPECT_NEAR(PEQ_Response_dB(p, bands), ref, 2e-4 + std::abs(ref) * 2e-5) << p;
    }
}

TEST(PeqResponse, PreparedTermsGiveTheSameBits)
{
    std::vector<PeqBandSetting> bands = FlatBands();
    bands[3].Gain = 7.5F;
    bands[9].Gain = -3.0F;
    // PeqTermsResponse_dB at AxisFreq(p) must match PEQ_Response_dB bit for bit, so both paths
    // must take the same float steps in the same order.
    std::array<PeqTerm, 15> terms;
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i] = PreparePeqBand(bands[i]);
    for (int p = 0; p <= 990; p += 7)
        EXPECT_EQ(PeqTermsResponse_dB(AxisFreq(p), terms), PEQ_Response_dB(p, bands)) << p;
}

TEST(PeqResponse, FailingBandStopsWithTheProductSoFar)
{
    // An infinite centre frequency makes the band's division fail: the
    // bands before it still count, those after it do not.
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<PeqBandSetting> before {{1022.0F, 3.0F, 12.0F}};
    const std::vector<PeqBandSetting> broken {{1022.0F, 3.0F, 12.0F}, {inf, 3.0F, 6.0F}, {1022.0F, 3.0F, 12.0F}};
    // Exact equality: the third band, a second 12 dB boost, must not count at all.
    EXPECT_EQ(PEQ_Response_dB(693, broken), PEQ_Response_dB(693, before));
}

} // namespace
} // namespace zel
