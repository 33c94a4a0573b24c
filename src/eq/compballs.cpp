/*
 * Converts between compressor control rows and the pixel positions of the two balls. A fixed table
 * of threshold points is taken from CP_Line, forward functions place the balls, and reverse
 * functions find the nearest row for a ball position. CompressorRows turns the two ball positions
 * into the curve rows for drawing.
 */
#include "eq/compballs.h"

#include "controls/nearfind.h"
#include "controls/scales.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

std::array<QPoint, kThresholdRows> BuildPoints()
{
    std::array<QPoint, kThresholdRows> points {};
    points[0] = QPoint(0, kCompGraphHeight);
    for (int k = 1; k < kThresholdRows - 1; ++k) {
        // Example: row 1 takes CP_Line()[9] and row 41 takes CP_Line()[169].
        const CpPoint p = CP_Line()[std::size_t(4 * k + 5)];
        points[std::size_t(k)] = QPoint(p.x, p.y);
    }
    // 0 dB is the top right corner, not the unity line's last column.
    points[kThresholdRows - 1] = QPoint(kCompGraphWidth - 1, 0);
    return points;
}

} // namespace

const std::array<QPoint, kThresholdRows> &CP_Point()
{
    // Built once, on the first call, and shared by every later call.
    static const std::array<QPoint, kThresholdRows> points = BuildPoints();
    return points;
}

QPoint ThresholdBallAt(int row)
{
    // Rows out of range are clamped to the ends rather than rejected.
    const int r = std::clamp(row, 0, kThresholdRows - 1);
    return CP_Point()[std::size_t(r)] + QPoint(kCompBallToColumn, kCompBallToRow);
}

int RatioBallTop(int thresholdTop, int ratioRow)
{
    const double slope = Scales::Ratio().Num(std::clamp(ratioRow, 0, kRatioRows - 1));
    // Example: with T = 100 and a slope of 0.5, the top is 100 - round(82 x 0.5) = 59.
    return thresholdTop - int(std::nearbyint((thresholdTop - kCompBallToRow) * slope));
}

int ThresholdRowAtBall(int x)
{
    int row = -1;
    // Subtracting the ball offset turns a ball's left edge back into a curve column before the
    // search.
    Near_Find_Value_Point_X(x - kCompBallToColumn, CP_Point(), row, kThresholdRows - 1);
    return row;
}

int RatioRowAtBall(int y, int thresholdTop)
{
    // The candidate tops depend on the threshold top, so they are rebuilt for each call.
    std::array<int, kRatioRows> tops {};
    for (int k = 0; k < kRatioRows; ++k)
        tops[std::size_t(k)] = RatioBallTop(thresholdTop, k);
    int row = -1;
    Near_Find_Value_Int(y, tops, row, kRatioRows - 1);
    return row;
}

std::array<int, kCompGraphWidth> CompressorRows(QPoint thresholdBall, int ratioTop)
{
    std::array<int, kCompGraphWidth> rows {};
    CompressorCurveRows(false, thresholdBall.x(), thresholdBall.y(), ratioTop, rows);
    return rows;
}

} // namespace zel
