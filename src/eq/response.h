#pragma once

// Magnitude in dB, at one position of the frequency axis, of a high-pass or
// low-pass cascade and of a set of peaking bands.
//
// Each response is split into what depends only on the settings (a "term",
// prepared once) and the per-position evaluation, so a whole curve prepares
// its terms once and then costs a fixed amount of float arithmetic per
// column. The one-position functions run exactly the same two steps, so a
// curve and a single evaluation agree to the bit.

#include "eq/complex.h"
#include "eq/filtercoef.h"

#include <span>

namespace zel {

// What a curve needs of one EQ band.
struct PeqBandSetting
{
    float Freq = 0.0F;
    float Q = 0.0F;
    float Gain = 0.0F;
};

struct PeqTerm
{
    float w0 = 0.0F; // 2 pi Freq
    float w0Sq = 0.0F; // w0^2
    float w0OverQ = 0.0F;
    float m = 0.0F; // A k1
    float n = 0.0F; // k1 - m
};

struct FilterTerm
{
    BiquadCoef coef; // flat until computed
    double sampleRate = 0.0;
    int sections = 2;
};

// Filter: coefficients by Flags bit 1, sections by bit 0. When the
// coefficients cannot be computed the term stays flat (0 dB), so the rest
// of the drawing goes on. Evaluated in double (see BiquadCoef); only the
// result is a float.
FilterTerm PrepareFilter(const TFILTER_PARAM &param);
float FilterTermResponse_dB(float f, const FilterTerm &term);
float Filter_Response_dB(int p, const TFILTER_PARAM &param);

// Peaking bands: a Q of exactly 0 counts as 1; a cut is 10^0.6 times wider
// than a boost of the same Q.
PeqTerm PreparePeqBand(const PeqBandSetting &band);
// The product of the band factors at frequency f. When a band's step fails
// (a zero divisor or a product that is no longer a finite float) the loop
// stops and the product reached so far is used.
float PeqTermsResponse_dB(float f, std::span<const PeqTerm> terms);

// The steps of that loop, for band tables of other shapes: s and s^2 at f;
// one band applied to the product `h` (false, `h` unchanged: stop here);
// the product in dB.
struct PeqPoint
{
    TCOMPLEX s;
    TCOMPLEX s2;
};
PeqPoint PeqAt(float f);
bool PeqApplyBand(const PeqPoint &pt, const PeqTerm &t, TCOMPLEX &h);
float PeqResult_dB(const TCOMPLEX &h);
// The product of the band factors at a point from PeqAt, in dB: what
// PeqTermsResponse_dB gives for that point's frequency.
float PeqPointResponse_dB(const PeqPoint &pt, std::span<const PeqTerm> terms);

float PEQ_Response_dB(int p, std::span<const PeqBandSetting> bands);

} // namespace zel
