/*
 * Evaluates both response kinds from prepared terms. A filter term is one biquad section evaluated
 * on the unit circle; its squared magnitude is turned into dB and multiplied by the section count.
 * Peaking bands are a product of one analog factor per band at s = j 2 pi f, taken in the terms'
 * order, and the product stops at the first band whose step fails.
 */
#include "eq/response.h"

#include "eq/graphaxes.h"

#include <cmath>

namespace zel {

namespace {

constexpr double kMinusTwoPi = -6.28318530717958;
constexpr float kTwoPiF = 6.2831855F;
constexpr float kK1 = 0.2511886F; // 10^-0.6
constexpr float kK2 = 3.9810717F; // 10^0.6

bool IsFinite(const TCOMPLEX &c)
{
    return std::isfinite(c.Re) && std::isfinite(c.Im);
}

} // namespace

FilterTerm PrepareFilter(const TFILTER_PARAM &param)
{
    FilterTerm term;
    term.sampleRate = param.SampleRate;
    term.sections = (param.Flags & kFilterThreeSections) ? 3 : 2;
    // On failure FilterCoef leaves term.coef at B0 = 1 with the rest 0, which evaluates to 0 dB
    // everywhere.
    FilterCoef(param, (param.Flags & kFilterLowPass) != 0, term.coef);
    return term;
}

float FilterTermResponse_dB(float f, const FilterTerm &term)
{
    const BiquadCoef &k = term.coef;
    const double angle = kMinusTwoPi * f / term.sampleRate;
    const double c1 = std::cos(angle);
    const double s1 = std::sin(angle);
    // z2 = z1^2: the same point as the -4 pi f / rate turn, in one sincos.
    const double c2 = c1 * c1 - s1 * s1;
    const double s2 = 2.0 * c1 * s1;
    const double numRe = k.B0 + k.B1 * c1 + k.B2 * c2;
    const double numIm = k.B1 * s1 + k.B2 * s2;
    const double denRe = 1.0 + k.A1 * c1 + k.A2 * c2;
    const double denIm = k.A1 * s1 + k.A2 * s2;
    // |N / D|^2 of one section; the sections are identical. A pole on the
    // unit circle (D = 0) or a non-finite value leaves the section flat
    // rather than ending the drawing.
    const double denSq = denRe * denRe + denIm * denIm;
    double sectionSq = (numRe * numRe + numIm * numIm) / denSq;
    if (!(denSq > 0.0) || !std::isfinite(sectionSq))
        sectionSq = 1.0;
    if (sectionSq == 0.0)
        return 0.0F; // the product is exactly zero
    // 10 log10 of a squared magnitude equals 20 log10 of the magnitude, and identical cascaded
    // sections add their dB. For example, a section near 0.5 (the corner with Q 0.707) gives about
    // -6.02 dB for two sections and -9.03 dB for three.
    return static_cast<float>(10.0 * term.sections * std::log10(sectionSq));
}

float Filter_Response_dB(int p, const TFILTER_PARAM &param)
{
    return FilterTermResponse_dB(AxisFreq(p), PrepareFilter(param));
}

PeqTerm PreparePeqBand(const PeqBandSetting &band)
{
    PeqTerm t;
    t.w0 = static_cast<float>(double(kTwoPiF) * band.Freq);
    t.w0Sq = static_cast<float>(double(t.w0) * t.w0);
    // A Q of 0 would divide by zero below. A cut divides Q by 10^0.6, about 3.98, which widens the
    // w0/Q term.
    float q = band.Q == 0.0F ? 1.0F : band.Q;
    if (band.Gain < 0.0F)
        q = static_cast<float>(double(q) / kK2);
    t.w0OverQ = static_cast<float>(double(t.w0) / q);
    const float a = static_cast<float>(std::pow(10.0, double(band.Gain) / 20.0));
    // At s = j w0 the fraction is 0, so F = m and F k2 = a k1 k2, about a. Far from w0 the
    // fraction tends to 1, so F k2 = k1 k2, about 1, which is 0 dB.
    t.m = static_cast<float>(double(a) * kK1);
    t.n = static_cast<float>(double(kK1) - t.m);
    return t;
}

PeqPoint PeqAt(float f)
{
    PeqPoint pt;
    Cpx_Make(0.0F, static_cast<float>(double(f) * kTwoPiF), pt.s);
    Cpx_Mul(pt.s, pt.s, pt.s2);
    return pt;
}

bool PeqApplyBand(const PeqPoint &pt, const PeqTerm &t, TCOMPLEX &h)
{
    // F = m + n (s^2 + w0^2) / (s^2 + (w0/Q') s + w0^2); H = H F k2
    TCOMPLEX num;
    Cpx_Add_Real(pt.s2, t.w0Sq, num);
    TCOMPLEX den;
    Cpx_Mul_Real(pt.s, t.w0OverQ, den);
    Cpx_Add(den, pt.s2, den);
    Cpx_Add_Real(den, t.w0Sq, den);
    TCOMPLEX factor;
    if (!Cpx_Div(num, den, factor))
        return false;
    Cpx_Mul_Real(factor, t.n, factor);
    Cpx_Add_Real(factor, t.m, factor);
    TCOMPLEX next;
    Cpx_Mul(h, factor, next);
    Cpx_Mul_Real(next, kK2, next);
    // Checked before h is written, so a failing band leaves the last finite product.
    if (!IsFinite(next))
        return false;
    h = next;
    return true;
}

float PeqResult_dB(const TCOMPLEX &h)
{
    return static_cast<float>(20.0 * std::log10(double(Cpx_Abs(h))));
}

float PeqTermsResponse_dB(float f, std::span<const PeqTerm> terms)
{
    return PeqPointResponse_dB(PeqAt(f), terms);
}

float PeqPointResponse_dB(const PeqPoint &pt, std::span<const PeqTerm> terms)
{
    // The product starts at 1, so an empty band list gives 0 dB.
    TCOMPLEX h {1.0F, 0.0F};
    for (const PeqTerm &t : terms) {
        if (!PeqApplyBand(pt, t, h))
            break;
    }
    return PeqResult_dB(h);
}

float PEQ_Response_dB(int p, std::span<const PeqBandSetting> bands)
{
    const PeqPoint pt = PeqAt(AxisFreq(p));
    TCOMPLEX h {1.0F, 0.0F};
    for (const PeqBandSetting &b : bands) {
        // Prepares each band on every call; apart from that it runs the same steps as
        // PeqPointResponse_dB, so both give the same result.
        if (!PeqApplyBand(pt, PreparePeqBand(b), h))
            break;
    }
    return PeqResult_dB(h);
}

} // namespace zel
