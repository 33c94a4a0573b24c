/*
 * Computes high-pass and low-pass biquad coefficients in double from corner frequency, Q and
 * sample rate, already divided by a0. HPF_Coef and LPF_Coef round these to floats. Every failure
 * is reported through one process-wide sink, installed with SetGraphErrorSink.
 */
#include "eq/filtercoef.h"

#include <cmath>
#include <utility>

namespace zel {

namespace {

constexpr double kTwoPi = 6.28318530717958;

GraphErrorSink &Sink()
{
    // A function-local static, built on first use and empty until SetGraphErrorSink is called.
    static GraphErrorSink sink;
    return sink;
}

void ReportFailure()
{
    // An empty std::function tests false, so without a sink a failure is silent.
    if (const GraphErrorSink &sink = Sink())
        sink(QString(kGraphErrorText), QString(kGraphErrorTitle));
}

bool AllFinite(const BiquadCoef &k)
{
    return std::isfinite(k.B0) && std::isfinite(k.B1) && std::isfinite(k.B2) && std::isfinite(k.A1)
        && std::isfinite(k.A2);
}

bool ToFloat(const TFILTER_PARAM &param, bool lowPass, TBIQUAD_COEF &coef)
{
    BiquadCoef k;
    if (!FilterCoef(param, lowPass, k))
        return false;
    coef = TBIQUAD_COEF {static_cast<float>(k.B0), static_cast<float>(k.B1), static_cast<float>(k.B2),
                         static_cast<float>(k.A1), static_cast<float>(k.A2)};
    return true;
}

} // namespace

void SetGraphErrorSink(GraphErrorSink sink)
{
    Sink() = std::move(sink);
}

bool FilterCoef(const TFILTER_PARAM &param, bool lowPass, BiquadCoef &coef)
{
    const double w0 = kTwoPi * param.Freq / param.SampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * param.Q);
    const double a0 = 1.0 + alpha;
    // The two kinds differ only in 1 + c against 1 - c and in the sign of B1.
    const double numerator = lowPass ? 1.0 - c : 1.0 + c;
    BiquadCoef k;
    if (a0 != 0.0) {
        k.B1 = (lowPass ? numerator : -numerator) / a0;
        k.B0 = numerator / (2.0 * a0);
        k.B2 = k.B0;
        k.A1 = -2.0 * c / a0;
        k.A2 = (1.0 - alpha) / a0;
    }
    // When a0 is zero, k stays at its flat defaults; coef is written only on success.
    if (a0 == 0.0 || !AllFinite(k)) {
        ReportFailure();
        return false;
    }
    coef = k;
    return true;
}

bool HPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef)
{
    return ToFloat(param, false, coef);
}

bool LPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef)
{
    return ToFloat(param, true, coef);
}

} // namespace zel
