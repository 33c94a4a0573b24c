#include "eq/graphaxes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zel {

int RoundHalfEven(double x)
{
    if (std::isnan(x))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(std::clamp(x, double(INT_MIN), double(INT_MAX)));
    return static_cast<int>(r);
}

float AxisFreq(int p)
{
    return static_cast<float>(std::pow(10.0, double(p) / kAxisPixPerDecade));
}

float FreqToPix(float f)
{
    if (!(f > 0.0F))
        return 2.0F;
    return static_cast<float>(std::log10(double(f)) * kAxisPixPerDecade + 2.0);
}

float PixToFreq(int iX)
{
    return AxisFreq(iX + kAxisColumnOffset);
}

float PixToGain(int iY)
{
    const double gain = ((double(iY) - 28.0) * 24.0 - 2652.0) / -185.0;
    return static_cast<float>(std::clamp(gain, -12.0, 12.0));
}

int GainToPix(float iGain)
{
    const double g = iGain;
    // 28 is even, so adding it before rounding changes no tie.
    return RoundHalfEven((12.0 - g) / 24.0 * 221.0 + g * 1.5 + 28.0);
}

int LevelToRow(double levelDb)
{
    return RoundHalfEven(kCurveZeroRow - levelDb * kCurvePixPerDb);
}

} // namespace zel
