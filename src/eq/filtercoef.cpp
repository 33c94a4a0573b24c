#include "eq/filtercoef.h"

#include <cmath>
#include <utility>

namespace zel {

namespace {

constexpr double kTwoPi = 6.28318530717958;

GraphErrorSink &Sink()
{
    static GraphErrorSink sink;
    return sink;
}

void ReportFailure()
{
    if (const GraphErrorSink &sink = Sink())
        sink(QString(kGraphErrorText), QString(kGraphErrorTitle));
}

// w0, cos w0 and a0 are shared by both filter kinds; each is stored as a
// float before it is used again.
struct Section
{
    float c = 0.0F;
    float alpha = 0.0F;
    float a0 = 0.0F;
};

bool MakeSection(const TFILTER_PARAM &param, Section &sec)
{
    const float w0 = static_cast<float>(kTwoPi * param.Freq / param.SampleRate);
    sec.c = static_cast<float>(std::cos(double(w0)));
    const float s = static_cast<float>(std::sin(double(w0)));
    sec.alpha = static_cast<float>(double(s) / (2.0 * param.Q));
    sec.a0 = static_cast<float>(1.0 + sec.alpha);
    return std::isfinite(sec.c) && std::isfinite(sec.alpha) && std::isfinite(sec.a0) && sec.a0 != 0.0F;
}

bool AllFinite(const TBIQUAD_COEF &k)
{
    return std::isfinite(k.B0) && std::isfinite(k.B1) && std::isfinite(k.B2) && std::isfinite(k.A1)
        && std::isfinite(k.A2);
}

// The two kinds differ only in 1 + c against 1 - c and in the sign of B1.
bool Compute(const TFILTER_PARAM &param, bool lowPass, TBIQUAD_COEF &coef)
{
    Section sec;
    if (!MakeSection(param, sec)) {
        ReportFailure();
        return false;
    }
    const double a0 = sec.a0;
    const double numerator = lowPass ? 1.0 - sec.c : 1.0 + sec.c;
    TBIQUAD_COEF k;
    k.B1 = static_cast<float>((lowPass ? numerator : -numerator) / a0);
    k.B0 = static_cast<float>(numerator / (2.0 * a0));
    k.B2 = k.B0;
    k.A1 = static_cast<float>(-2.0 * sec.c / a0);
    k.A2 = static_cast<float>((1.0 - sec.alpha) / a0);
    if (!AllFinite(k)) {
        ReportFailure();
        return false;
    }
    coef = k;
    return true;
}

} // namespace

void SetGraphErrorSink(GraphErrorSink sink)
{
    Sink() = std::move(sink);
}

bool HPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef)
{
    return Compute(param, false, coef);
}

bool LPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef)
{
    return Compute(param, true, coef);
}

} // namespace zel
