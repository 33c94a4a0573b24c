#pragma once

// The axes shared by every EQ graph: the logarithmic frequency axis, the dB
// rows of the drawn curve, and the gain scale of a dragged ball.

namespace zel {

// Axis pixels per decade: f = 10^(p / K).
inline constexpr double kAxisPixPerDecade = 230.17902813299232735;
// Graph column c is axis position c + 300.
inline constexpr int kAxisColumnOffset = 300;
// Curve positions 0 .. 990 cover the whole axis; 300 .. 989 are visible.
inline constexpr int kAxisPositions = 991;

inline constexpr int kEqGraphWidth = 690;
inline constexpr int kEqGraphHeight = 223;
// 223 / 28: +-14 dB span the image height.
inline constexpr double kCurvePixPerDb = 7.9642857142857142855;
inline constexpr double kCurveZeroRow = 113.5;

// Round to nearest, halves to even (113.5 -> 114, 110.5 -> 110). Values
// beyond the int range saturate and NaN gives 0, so a runaway level can
// never reach an undefined conversion.
int RoundHalfEven(double x);

// 10^(p / K), stored as a float.
float AxisFreq(int p);

// Axis position of a frequency, two pixels right of the exact one; 2 for
// 0 Hz. A negative frequency has no position and is placed like 0 Hz.
float FreqToPix(float f);

// Frequency under graph column iX.
float PixToFreq(int iX);

// Gain of a dragged ball whose top edge is at iY, clamped to +-12 dB.
float PixToGain(int iY);

// Top edge of a dragged ball for a gain: +12 -> 46, 0 -> 138, -12 -> 231.
int GainToPix(float iGain);

// Image row of a curve level in dB: 0 dB is row 114.
int LevelToRow(double levelDb);

} // namespace zel
