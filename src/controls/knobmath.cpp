/*
 * Turns pointer positions, drags, wheel notches and keys into knob values in 1..n, and turns
 * values into pointer and ring picture numbers. Angles are measured around the pivot and then
 * taken clockwise. A drag scales the rotation since it began by n over the sweep, and wheel and
 * key steps honour an optional upper limit.
 */
#include "controls/knobmath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zel {

namespace {

constexpr double kPi = 3.1415926535897932385;
constexpr int kPointerFrames = 128;
constexpr int kRingSteps = 15;
constexpr double kBottomGap = 5.0;
// Positions of a master volume knob; a volume limit counts down from this.
constexpr int kVolumePositions = 36;

// The frequency shift knob's pictures by value 1..21: its rows are not
// spread evenly, so the pointer follows the printed scale.
constexpr std::array<int, 21> kFbcPointer {1,  10, 18, 22, 26, 34, 39,  43,  48,  53, 64,
                                           73, 78, 81, 85, 90, 95, 100, 109, 117, 127};
constexpr std::array<int, 21> kFbcRing {1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12, 13, 14, 15};

// Round half to even, as the knob arithmetic does.
int RoundEven(double x)
{
    // std::nearbyint follows the current rounding mode, to-nearest-even by default, so 2.5 gives 2
    // and 3.5 gives 4.
    return int(std::nearbyint(x));
}

} // namespace

int Get_Quadrant(double dx, double dy)
{
    // A dx of 0 counts as the right side and a dy of 0 as the upper half.
    if (dx >= 0)
        return dy >= 0 ? 2 : 1;
    return dy >= 0 ? 3 : 4;
}

double Get_Angle(double x, double y)
{
    const double dx = x - kKnobPivot;
    const double dy = kKnobPivot - y;
    const double r = std::hypot(dx, dy);
    // The pivot itself, and non-finite input that would divide by zero or carry NaN, both give 0.
    if (r == 0.0 || !std::isfinite(r))
        return 0.0;
    // asin only tells up from down (-90..90) and the quadrant picks the side, so (95,45) gives 90
    // and (-5,45) gives 270.
    const double a = std::asin(dy / r) * 180.0 / kPi;
    const int q = Get_Quadrant(dx, dy);
    return q <= 2 ? a + 90.0 : 270.0 - a;
}

double ClockwiseAngle(double x, double y)
{
    return 360.0 - Get_Angle(x, y);
}

bool InBottomGap(double clockwise)
{
    return clockwise <= kBottomGap || clockwise >= 360.0 - kBottomGap;
}

int DragValue(int n, double startAngle, double angle, int firstValue)
{
    // Example: with n 36, a 70 degree turn gives 36/280*70 = 9 rows past firstValue.
    const int v = RoundEven(double(n) / kKnobSweep * (angle - startAngle)) + firstValue;
    return std::clamp(v, 1, std::max(1, n));
}

int FineDragValue(int n, double startAngle, double angle, int firstValue)
{
    const int v = RoundEven((angle - startAngle) / kKnobFineDegrees) + firstValue;
    return std::clamp(v, 1, std::max(1, n));
}

std::optional<int> WheelValue(int n, int v, bool up, std::optional<int> limit)
{
    // The limit is applied after the step, so a knob at 30 under a limit of 25 goes to 25
    // whichever way the wheel turns.
    int next = up ? std::min(v + 1, n) : std::max(v - 1, 1);
    if (limit && next > *limit)
        next = *limit;
    if (next == v)
        return std::nullopt;
    return next;
}

std::optional<int> KeyValue(int n, int v, KnobKey key, std::optional<int> limit)
{
    const int top = limit ? std::min(n, *limit) : n;
    int next = v;
    switch (key) {
    case KnobKey::Up:
        next = v + 1;
        break;
    case KnobKey::Down:
        next = v - 1;
        break;
    case KnobKey::PageUp:
        next = v + kKnobPageRows;
        break;
    case KnobKey::PageDown:
        next = v - kKnobPageRows;
        break;
    case KnobKey::Lowest:
        next = 1;
        break;
    case KnobKey::Highest:
        next = top;
        break;
    }
    // As a wheel notch: a knob above its limit (lowered under it) comes
    // down to it.
    next = std::clamp(next, 1, std::max(top, 1));
    if (next == v)
        return std::nullopt;
    return next;
}

KnobFrame Knob_Top_Angle_Frame(KnobLook look, int n, int v)
{
    switch (look) {
    case KnobLook::FrequencyShift: {
        const std::size_t i = std::size_t(std::clamp(v, 1, int(kFbcPointer.size())) - 1);
        return {kFbcPointer[i], kFbcRing[i]};
    }
    case KnobLook::TwoPosition:
        // Any value but 2 shows the first pictures.
        return v == 2 ? KnobFrame {kPointerFrames, kRingSteps} : KnobFrame {1, 1};
    case KnobLook::FilterSlope:
    case KnobLook::FilterSlopeNoOff:
        if (v == 3)
            return {kPointerFrames, kRingSteps};
        // The no-OFF slope shows its middle picture for both rows 1 and 2.
        if (v == 2 || look == KnobLook::FilterSlopeNoOff)
            return {64, 8};
        return {1, 1};
    case KnobLook::General:
        break;
    }
    const int positions = std::max(1, n);
    // Example: n 36 and v 18 give pointer 128/36*19 ≈ 67.6, rounded to 68, and ring 18/(36/14) =
    // 7, plus 1, giving 8.
    const int pointer = std::clamp(RoundEven(double(kPointerFrames) / positions * (v + 1)), 1, kPointerFrames);
    const int ring = std::clamp(RoundEven(v / (double(positions) / 14.0)) + 1, 1, kRingSteps);
    return {pointer, ring};
}

std::optional<int> VolumeLimitValue(int volLimitMax)
{
    if (volLimitMax <= 0)
        return std::nullopt;
    // A limit of 10 lets a master go up to 26.
    return kVolumePositions - volLimitMax;
}

} // namespace zel
