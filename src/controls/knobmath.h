#pragma once

// The arithmetic of a rotary knob: the pointer angle around the knob's
// pivot, the value a drag or a wheel notch gives, and which pointer and
// ring pictures show a value. No widget here; the knob control applies it.
//
// A knob of N positions shows a value v in 1..N; the parameter's row is
// v - 1.

#include <optional>

namespace zel {

// The pivot of the 80 x 80 knob picture (not its centre).
inline constexpr double kKnobPivot = 45.0;
// A full turn of the value range, in degrees.
inline constexpr double kKnobSweep = 280.0;

// Quadrant of a pointer offset (dy grows upwards): 2 upper right, 1 lower
// right, 3 upper left, 4 lower left.
int Get_Quadrant(double dx, double dy);
// Degrees counter-clockwise from straight down (down 0, right 90, up 180,
// left 270), for a point in the knob's client coordinates; the pivot
// itself gives 0.
double Get_Angle(double x, double y);
// The angle the knob handlers use: clockwise from straight down.
double ClockwiseAngle(double x, double y);
// Whether a clockwise angle lies in the 10 degree gap below the pivot.
bool InBottomGap(double clockwise);

// The value after dragging from `startAngle` (at value `firstValue`) to
// `angle`, clamped to 1..n.
int DragValue(int n, double startAngle, double angle, int firstValue);

// Fine adjust (Shift held): one row per kKnobFineDegrees of rotation,
// whatever N is, clamped to 1..n.
inline constexpr double kKnobFineDegrees = 7.0;
int FineDragValue(int n, double startAngle, double angle, int firstValue);

// One wheel notch from v, within 1..n and, when `limit` is set, never past
// it (the volume limit of a master). Returns nothing when the value stays.
std::optional<int> WheelValue(int n, int v, bool up, std::optional<int> limit = std::nullopt);

// Which pictures show a value.
enum class KnobLook {
    General,
    FrequencyShift, // 21 positions, tables of their own
    TwoPosition, // phase knobs: off or full
    FilterSlope, // three positions
    FilterSlopeNoOff, // the subwoofer's low-pass slope: no OFF position
};

struct KnobFrame
{
    int pointer; // 1..128
    int ring; // 1..15
    bool operator==(const KnobFrame &) const = default;
};

KnobFrame Knob_Top_Angle_Frame(KnobLook look, int n, int v);

// What a key does to a focused knob: one row, ten rows, or to the lowest or
// highest value the limit allows.
enum class KnobKey { Up, Down, PageUp, PageDown, Lowest, Highest };
inline constexpr int kKnobPageRows = 10;
// The value (1..n) a key takes a knob at v to, kept at or under `limit`
// (the highest value allowed) as a wheel notch is; none where the knob
// stays.
std::optional<int> KeyValue(int n, int v, KnobKey key, std::optional<int> limit);

// The highest value a master knob may take under a volume limit (0 = no
// limit): 36 - limit.
std::optional<int> VolumeLimitValue(int volLimitMax);

} // namespace zel
