// The compressor balls: the threshold points of the curve, the height of
// the ratio ball, and which row a dragged ball snaps to.
#include "eq/compballs.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(CompressorBalls, ThresholdPointsRunUpTheUnityLineToTheTopRightCorner)
{
    struct Case
    {
        int row;
        QPoint point;
    };
    // -42 dB at the bottom left, then every fourth column from column 9 on
    // the unity line, 0 dB at the corner rather than on the line.
    for (const Case c :
         {Case {0, {0, 150}}, Case {1, {9, 143}}, Case {2, {13, 140}}, Case {41, {169, 15}}, Case {42, {186, 0}}}) {
        EXPECT_EQ(CP_Point()[std::size_t(c.row)], c.point) << c.row;
        EXPECT_EQ(ThresholdBallAt(c.row), c.point + QPoint(112, 18)) << c.row;
    }
}

TEST(CompressorBalls, TheRatioBallRisesWithTheSlope)
{
    struct Case
    {
        int thresholdTop;
        int ratioRow;
        int top;
    };
    // 1/1 continues the unity line to the top, 1/128 stays level, 1/2 goes
    // half way (rounded half to even).
    for (const Case c : {Case {100, 0, 18}, Case {100, 7, 100}, Case {100, 2, 59}, Case {33, 2, 25}}) {
        EXPECT_EQ(RatioBallTop(c.thresholdTop, c.ratioRow), c.top) << c.thresholdTop << " " << c.ratioRow;
    }
}

TEST(CompressorBalls, ADraggedBallSnapsToTheNearerRowTheUpperOnATie)
{
    struct XCase
    {
        int ballLeft;
        int row;
    };
    // Columns 9 and 13 bracket 11: a tie goes up; left of the curve nothing.
    for (const XCase c : {XCase {111, -1}, XCase {112, 0}, XCase {112 + 11, 2}, XCase {112 + 10, 1},
                          XCase {112 + 178, 42}, XCase {112 + 177, 41}, XCase {500, 42}}) {
        EXPECT_EQ(ThresholdRowAtBall(c.ballLeft), c.row) << c.ballLeft;
    }
    struct YCase
    {
        int top;
        int row;
    };
    // Threshold ball at top 100: candidates 18 (1/1) .. 100 (1/128).
    for (const YCase c : {YCase {10, -1}, YCase {18, 0}, YCase {100, 7}, YCase {59, 2}}) {
        EXPECT_EQ(RatioRowAtBall(c.top, 100), c.row) << c.top;
    }
}

TEST(CompressorBalls, TheCurveFollowsTheUnityLineUpToTheThreshold)
{
    const auto flat = CompressorRows(ThresholdBallAt(20), ThresholdBallAt(20).y());
    const QPoint t = CP_Point()[20];
    for (int column = 0; column <= t.x(); ++column)
        EXPECT_EQ(flat[std::size_t(column)], CP_Line()[std::size_t(column)].y) << column;
    // Level after the threshold when the ratio ball is level with it.
    EXPECT_EQ(flat[kCompGraphWidth - 1], t.y());
}

} // namespace
} // namespace zel
