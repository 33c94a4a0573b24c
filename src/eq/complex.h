#pragma once

// Single-precision complex arithmetic for the drawn filter responses. Each
// operation evaluates in double and stores its result as float, so every
// stored intermediate is a float while the arithmetic inside one operation
// loses nothing.

namespace zel {

struct TCOMPLEX
{
    float Re = 0.0F;
    float Im = 0.0F;
};

void Cpx_Make(float re, float im, TCOMPLEX &out);
void Cpx_Add(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out);
void Cpx_Add_Real(const TCOMPLEX &a, float x, TCOMPLEX &out);
void Cpx_Mul(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out);
void Cpx_Mul_Real(const TCOMPLEX &a, float x, TCOMPLEX &out);

// a / b. Returns false and leaves `out` as it was when the division fails:
// a zero (or underflowed) divisor, or a quotient that is not a finite float.
bool Cpx_Div(const TCOMPLEX &a, const TCOMPLEX &b, TCOMPLEX &out);

void Cpx_Polar(float mag, float angle, TCOMPLEX &out);
float Cpx_Abs(const TCOMPLEX &a);

} // namespace zel
