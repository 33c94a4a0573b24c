#pragma once

// Single-precision complex arithmetic for the drawn EQ band responses. Each
// operation evaluates in double and stores its result as float, so every
// stored intermediate is a float while the arithmetic inside one operation
// loses nothing. Inline: a curve runs them some 10^5 times per redraw.

#include <cmath>

namespace zel {

struct TCOMPLEX
{
    float Re = 0.0F;
    float Im = 0.0F;
};

inline void Cpx_Make(float re, float im, TCOMPLEX &out)
{
    out.Re = re;
    out.Im = im;
}

inline void Cpx_Add(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out)
{
    const float re = static_cast<float>(double(a.Re) + double(b.Re));
    const float im = static_cast<float>(double(a.Im) + double(b.Im));
    out.Re = re;
    out.Im = im;
}

inline void Cpx_Add_Real(const TCOMPLEX &a, float x, TCOMPLEX &out)
{
    out.Re = static_cast<float>(double(a.Re) + double(x));
    out.Im = a.Im;
}

inline void Cpx_Mul(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out)
{
    // Locals first: `out` may alias `a` or `b`.
    const float re = static_cast<float>(double(a.Re) * b.Re - double(a.Im) * b.Im);
    const float im = static_cast<float>(double(a.Im) * b.Re + double(a.Re) * b.Im);
    out.Re = re;
    out.Im = im;
}

inline void Cpx_Mul_Real(const TCOMPLEX &a, float x, TCOMPLEX &out)
{
    out.Re = static_cast<float>(double(a.Re) * x);
    out.Im = static_cast<float>(double(a.Im) * x);
}

// a / b. Returns false and leaves `out` as it was when the division fails:
// a zero (or underflowed) divisor, or a quotient that is not a finite float.
inline bool Cpx_Div(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out)
{
    // The divisor's squared magnitude is a stored float: a divisor too small
    // for it counts as zero, as it would for any float division.
    const float d = static_cast<float>(double(b.Re) * b.Re + double(b.Im) * b.Im);
    if (!(d > 0.0F) || !std::isfinite(d))
        return false;
    const double re = (double(a.Re) * b.Re + double(a.Im) * b.Im) / d;
    const double im = (double(a.Im) * b.Re - double(a.Re) * b.Im) / d;
    const float fre = static_cast<float>(re);
    const float fim = static_cast<float>(im);
    if (!std::isfinite(fre) || !std::isfinite(fim))
        return false;
    out.Re = fre;
    out.Im = fim;
    return true;
}

inline void Cpx_Polar(float mag, float angle, TCOMPLEX &out)
{
    out.Re = static_cast<float>(double(mag) * std::cos(double(angle)));
    out.Im = static_cast<float>(double(mag) * std::sin(double(angle)));
}

inline float Cpx_Abs(const TCOMPLEX &a)
{
    return static_cast<float>(std::sqrt(double(a.Re) * a.Re + double(a.Im) * a.Im));
}

} // namespace zel
