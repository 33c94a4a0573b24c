#pragma once

// The compressor transfer curve: unity gain up to the threshold column, then
// a segment that rises towards the end ball's row at the right edge.

#include <array>
#include <span>

namespace zel {

inline constexpr int kCompGraphWidth = 187;
inline constexpr int kCompGraphHeight = 150;
// Ball coordinates to graph coordinates: column = X - 112, row = Y - 18.
inline constexpr int kCompBallToColumn = 112;
inline constexpr int kCompBallToRow = 18;

struct CpPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const CpPoint &, const CpPoint &) = default;
};

using CpLineTable = std::array<CpPoint, kCompGraphWidth>;

// The unity-gain line of the picture: one point per column, from row 150
// falling 4 rows every 5 columns.
const CpLineTable &CP_Line();

// Fills rows[i] with the curve row of column i, for the threshold ball at
// left `X` / top `Y` and the end ball at top `iSecond_Y`. The segment after
// the threshold rises at most one row per column and stays flat when the
// end row lies below the threshold row. With `snapThreshold` (the threshold
// ball is being dragged) the result is the threshold point on the unity
// line in ball coordinates; otherwise it is (X, Y).
CpPoint CompressorCurveRows(bool snapThreshold, int X, int Y, int iSecond_Y, std::span<int, kCompGraphWidth> rows);

} // namespace zel
