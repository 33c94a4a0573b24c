// Knob arithmetic: the pointer angle around the off-centre pivot, drag and
// wheel values, and the pictures that show a value.
#include "controls/knobmath.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(KnobMath, AnglesRunCounterClockwiseFromStraightDown)
{
    struct Case
    {
        double x, y, angle;
    };
    // The pivot is (45, 45), not the picture's centre.
    const Case cases[] = {{45, 90, 0}, {90, 45, 90}, {45, 0, 180}, {0, 45, 270}, {45, 45, 0}};
    for (const Case &c : cases)
        EXPECT_NEAR(Get_Angle(c.x, c.y), c.angle, 1e-9) << c.x << ',' << c.y;
    EXPECT_EQ(Get_Quadrant(1, 1), 2);
    EXPECT_EQ(Get_Quadrant(1, -1), 1);
    EXPECT_EQ(Get_Quadrant(-1, 1), 3);
    EXPECT_EQ(Get_Quadrant(-1, -1), 4);
}

TEST(KnobMath, TheGapBelowThePivotEndsADrag)
{
    EXPECT_TRUE(InBottomGap(ClockwiseAngle(45, 45))); // on the pivot
    EXPECT_TRUE(InBottomGap(ClockwiseAngle(46, 90)));
    EXPECT_FALSE(InBottomGap(ClockwiseAngle(0, 45)));
}

TEST(KnobMath, DragFollowsTheChangeOfAngle)
{
    // From the top (180) to the right (270) on 36 positions: Round(11.57).
    EXPECT_EQ(DragValue(36, 180, 270, 10), 22);
    EXPECT_EQ(DragValue(36, 180, 90, 10), 1); // clamped at the bottom
    EXPECT_EQ(DragValue(36, 90, 350, 30), 36); // and at the top
    // Halves round to even: 28 positions over 280 degrees, one per 10.
    EXPECT_EQ(DragValue(28, 0, 15, 5), 7); // 1.5 -> 2
    EXPECT_EQ(DragValue(28, 0, 25, 5), 7); // 2.5 -> 2
    EXPECT_EQ(DragValue(28, 0, 35, 5), 9); // 3.5 -> 4
}

TEST(KnobMath, WheelStepsStopAtTheEndsAndTheLimit)
{
    EXPECT_EQ(WheelValue(36, 20, true), 21);
    EXPECT_EQ(WheelValue(36, 20, false), 19);
    EXPECT_EQ(WheelValue(36, 36, true), std::nullopt);
    EXPECT_EQ(WheelValue(36, 1, false), std::nullopt);
    // A limit of 5 keeps a master at 31 or below; above it the next notch
    // brings it down to the limit.
    const auto limit = VolumeLimitValue(5);
    ASSERT_EQ(limit, 31);
    EXPECT_EQ(WheelValue(36, 31, true, limit), std::nullopt);
    EXPECT_EQ(WheelValue(36, 30, true, limit), 31);
    EXPECT_EQ(WheelValue(36, 34, true, limit), 31);
    EXPECT_EQ(VolumeLimitValue(0), std::nullopt);
}

TEST(KnobMath, KeysStepRowsAndPagesAndGoToTheEndsTheLimitAllows)
{
    struct Case
    {
        int n, v;
        KnobKey key;
        std::optional<int> limit;
        std::optional<int> next;
    };
    const Case cases[] = {
        {36, 20, KnobKey::Up, {}, 21},
        {36, 20, KnobKey::Down, {}, 19},
        {36, 20, KnobKey::PageUp, {}, 30},
        {36, 30, KnobKey::PageUp, {}, 36}, // a page past the end stops at it
        {36, 5, KnobKey::PageDown, {}, 1},
        {36, 36, KnobKey::Up, {}, std::nullopt},
        {36, 1, KnobKey::Down, {}, std::nullopt},
        {36, 20, KnobKey::Lowest, {}, 1},
        {36, 20, KnobKey::Highest, {}, 36},
        {36, 20, KnobKey::Highest, 31, 31}, // the highest the volume limit allows
        {36, 25, KnobKey::PageUp, 31, 31},
        {36, 31, KnobKey::Up, 31, std::nullopt},
        {36, 34, KnobKey::Up, 31, 31}, // above a lowered limit: down to it
        {2, 1, KnobKey::Up, {}, 2},
        {2, 2, KnobKey::PageUp, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " v " << c.v << " key " << int(c.key));
        EXPECT_EQ(KeyValue(c.n, c.v, c.key, c.limit), c.next);
    }
}

TEST(KnobMath, PicturesOfAValue)
{
    struct Case
    {
        KnobLook look;
        int n, v;
        KnobFrame frame;
    };
    const Case cases[] = {
        {KnobLook::General, 36, 1, {7, 1}},
        {KnobLook::General, 36, 36, {128, 15}},
        {KnobLook::General, 36, 18, {68, 8}},
        {KnobLook::General, 101, 51, {66, 8}},
        {KnobLook::FrequencyShift, 21, 11, {64, 8}},
        {KnobLook::FrequencyShift, 21, 1, {1, 1}},
        {KnobLook::FrequencyShift, 21, 21, {127, 15}},
        {KnobLook::TwoPosition, 2, 2, {128, 15}},
        {KnobLook::TwoPosition, 2, 1, {1, 1}},
        {KnobLook::FilterSlope, 3, 2, {64, 8}},
        {KnobLook::FilterSlope, 3, 1, {1, 1}},
        {KnobLook::FilterSlopeNoOff, 3, 1, {64, 8}},
    };
    for (const Case &c : cases) {
        const KnobFrame f = Knob_Top_Angle_Frame(c.look, c.n, c.v);
        EXPECT_EQ(f.pointer, c.frame.pointer) << int(c.look) << ' ' << c.n << ' ' << c.v;
        EXPECT_EQ(f.ring, c.frame.ring) << int(c.look) << ' ' << c.n << ' ' << c.v;
    }
}

} // namespace
} // namespace zel
