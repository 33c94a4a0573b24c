#pragma once

// The two balls of a compressor curve: the threshold ball on the unity
// line, one point per threshold row, and the ratio ball at the right edge,
// whose height follows the ratio's slope. Positions are the balls' top-left
// corners in their panel (curve point + (112, 18)).

#include "eq/compcurve.h"

#include <QPoint>

#include <array>

namespace zel {

inline constexpr int kThresholdRows = 43;
inline constexpr int kRatioRows = 8;

// CP_Point: row 0 at the bottom left corner, rows 1..41 on the unity line
// every fourth column from column 9, row 42 at the top right corner.
const std::array<QPoint, kThresholdRows> &CP_Point();

// Where the threshold ball of a row sits.
QPoint ThresholdBallAt(int row);
// The ratio ball's top for the threshold ball's top T: T - Round((T - 18) x
// slope), so ratio 1/1 reaches the top and 1/128 lies level with T.
int RatioBallTop(int thresholdTop, int ratioRow);
// The threshold row nearest a ball left x, or -1 left of the curve.
int ThresholdRowAtBall(int x);
// The ratio row nearest a ball top y above the threshold ball's top T, or
// -1 above the top row.
int RatioRowAtBall(int y, int thresholdTop);

// The curve rows for the balls: threshold ball at (x, y), ratio ball top.
std::array<int, kCompGraphWidth> CompressorRows(QPoint thresholdBall, int ratioTop);

} // namespace zel
