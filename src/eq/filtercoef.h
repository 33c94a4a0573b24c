#pragma once

// Biquad coefficients of the high-pass and low-pass filters drawn on the EQ
// graphs, and the sink that tells the user when they cannot be computed.

#include <QString>

#include <cstdint>
#include <functional>

namespace zel {

// One high-pass or low-pass filter as drawn.
struct TFILTER_PARAM
{
    float Freq = 0.0F; // corner frequency, Hz
    float Q = 0.0F; // quality factor of each section
    float SampleRate = 0.0F; // of the simulated digital filter, Hz
    std::int32_t Flags = 0; // kFilterLowPass, kFilterThreeSections
};
static_assert(sizeof(TFILTER_PARAM) == 16);

inline constexpr std::int32_t kFilterThreeSections = 1; // clear: two sections
inline constexpr std::int32_t kFilterLowPass = 2; // clear: high-pass

inline constexpr float kGraphFilterQ = 0.707F;
inline constexpr float kGraphSampleRate = 48000.0F;

// Already divided by a0.
struct TBIQUAD_COEF
{
    float B0 = 0.0F;
    float B1 = 0.0F;
    float B2 = 0.0F;
    float A1 = 0.0F;
    float A2 = 0.0F;
};

// Receives "Graph Error DiV" with the title "Error". The window layer
// installs one that shows the error dialog; without one nothing is shown.
using GraphErrorSink = std::function<void(const QString &text, const QString &title)>;
void SetGraphErrorSink(GraphErrorSink sink);

inline constexpr QLatin1StringView kGraphErrorText {"Graph Error DiV"};
inline constexpr QLatin1StringView kGraphErrorTitle {"Error"};

// Both return false and leave `coef` as it was when a0 is zero or the
// parameters give no finite coefficients (a zero Q or sample rate); the
// error sink is told once per failed call.
bool HPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef);
bool LPF_Coef(const TFILTER_PARAM &param, TBIQUAD_COEF &coef);

// The same coefficients before they are rounded to floats, which is what
// the drawn responses use: a corner far below the sample rate (the 1 Hz
// "off" position of the input high-pass) puts cos w0 within a float's last
// bit of 1, and float coefficients would then draw a flat curve 0.1 dB
// high at 20 Hz. Same failure handling as above.
struct BiquadCoef
{
    double B0 = 1.0; // flat until computed
    double B1 = 0.0;
    double B2 = 0.0;
    double A1 = 0.0;
    double A2 = 0.0;
};
bool FilterCoef(const TFILTER_PARAM &param, bool lowPass, BiquadCoef &coef);

} // namespace zel
