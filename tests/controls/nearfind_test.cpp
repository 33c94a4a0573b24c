/*
 * Tests the nearest-entry searches over sorted tables. The integer and point searches return the
 * chosen entry and set its index; they give 0 and -1 when the position lies below the first entry,
 * or when N is negative or past the table's last row. The float search snaps values onto scales
 * and gives row 0 for positions below the first entry and for NaN. In every search a position
 * half-way between two entries goes to the upper one, equal rows give the later row, positions
 * above the top clamp to row N, and only rows 0 to N are searched.
 */
#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "controls/scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zel {
namespace {

struct SearchCase
{
    const char *what;
    std::vector<int> table;
    int N;
    int position;
    int index;
    int result;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.what;
}

const std::vector<int> &Thr()
{
    return Pixel_Table(PixelTableId::Threshold);
}

class NearestEntry : public testing::TestWithParam<SearchCase>
{ };

// The integer and the point search are one rule; both run every case.
TEST_P(NearestEntry, IntegerAndPointSearchAgree)
{
    const SearchCase &c = GetParam();
    // index starts at a value no case expects, so each case shows that every path writes it, the
    // failing ones included.
    int index = 12345;
    EXPECT_EQ(Near_Find_Value_Int(c.position, c.table, index, c.N), c.result);
    EXPECT_EQ(index, c.index);

    std::vector<QPoint> points;
    for (size_t i = 0; i < c.table.size(); ++i)
        points.emplace_back(c.table[i], 1000 - int(i)); // y must not matter
    index = 12345;
    EXPECT_EQ(Near_Find_Value_Point_X(c.position, points, index, c.N), c.result);
    EXPECT_EQ(index, c.index);
}

// Threshold 45 lies half-way between 43 and 47 and goes up to row 1. Ratio 200 lies above the last
// entry and clamps to row N = 7, value 170.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestEntry,
    testing::Values(
        SearchCase {"threshold 48 nearer 47", Thr(), 42, 48, 1, 47},
        SearchCase {"threshold 49 nearer 50", Thr(), 42, 49, 2, 50},
        SearchCase {"threshold 52 nearer 53", Thr(), 42, 52, 3, 53},
        SearchCase {"threshold 45 half-way goes up", Thr(), 42, 45, 1, 47},
        SearchCase {"threshold 44 stays on row 0", Thr(), 42, 44, 0, 43},
        SearchCase {"threshold first entry", Thr(), 42, 43, 0, 43},
        SearchCase {"threshold below the first entry", Thr(), 42, 42, -1, 0},
        SearchCase {"threshold far below", Thr(), 42, -1000, -1, 0},
        SearchCase {"threshold last entry", Thr(), 42, 170, 42, 170},
        SearchCase {"threshold above the last", Thr(), 42, 500, 42, 170},
        SearchCase {"ratio 200", Pixel_Table(PixelTableId::Ratio), 7, 200, 7, 170},
        SearchCase {"pre-high-pass 127 on equal top rows", Pixel_Table(PixelTableId::FxPreHpf), 127, 127, 127, 127},
        SearchCase {"pre-high-pass 126", Pixel_Table(PixelTableId::FxPreHpf), 127, 126, 125, 126},
        SearchCase {"balance 165 on equal top rows", Pixel_Table(PixelTableId::EchoRevBalance), 100, 165, 100, 165},
        SearchCase {"equal rows: the later one", {0, 10, 10, 20}, 3, 10, 2, 10},
        SearchCase {"search limited to N", {0, 10, 20, 30}, 2, 29, 2, 20},
        SearchCase {"single row at it", {5}, 0, 5, 0, 5}, SearchCase {"single row below", {5}, 0, 4, -1, 0},
        SearchCase {"N beyond the table", {0, 10}, 2, 5, -1, 0}, SearchCase {"negative N", {0, 10}, -1, 5, -1, 0},
        SearchCase {"empty table", {}, 0, 5, -1, 0}),
    [](const testing::TestParamInfo<SearchCase> &i) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // the description becomes '_'.
        std::string n;
        for (const char *p = i.param.what; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

struct FloatCase
{
    std::vector<float> table;
    float value;
    int index;
    float result;
};

TEST(NearFindValue, NearerEntryUpperOnTie)
{
    // NaN compares false with every entry; the table below expects it to land on row 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FloatCase cases[] = {
        {{1.0f, 2.0f, 4.0f}, 1.0f, 0, 1.0f},
        {{1.0f, 2.0f, 4.0f}, 1.49f, 0, 1.0f},
        {{1.0f, 2.0f, 4.0f}, 1.5f, 1, 2.0f},
        {{1.0f, 2.0f, 4.0f}, 2.9f, 1, 2.0f},
        {{1.0f, 2.0f, 4.0f}, 3.0f, 2, 4.0f},
        {{1.0f, 2.0f, 4.0f}, 4.0f, 2, 4.0f},
        {{1.0f, 2.0f, 4.0f}, 1e9f, 2, 4.0f},
        {{1.0f, 2.0f, 2.0f, 4.0f}, 2.0f, 2, 2.0f},
        // Below the first entry and NaN snap to row 0, never to -1.
        {{1.0f, 2.0f, 4.0f}, 0.5f, 0, 1.0f},
        {{1.0f, 2.0f, 4.0f}, -1e9f, 0, 1.0f},
        {{1.0f, 2.0f, 4.0f}, nan, 0, 1.0f},
        {{7.0f}, 9.0f, 0, 7.0f},
    };
    for (const FloatCase &c : cases) {
        // -99 is not a valid index, so a case that left index untouched would fail.
        int index = -99;
        // Passing size - 1 as N searches the whole table.
        const float r = Near_Find_Value(c.table, int(c.table.size()) - 1, index, c.value);
        EXPECT_EQ(index, c.index) << c.value;
        EXPECT_EQ(r, c.result) << c.value;
    }
    int index = -99;
    // Here N = 1 reaches past a one-entry table, and the result is 0.0f with index -1. Compare
    // 0.5f above, which lies below the first entry and still snaps to row 0.
    EXPECT_EQ(Near_Find_Value(std::vector<float> {1.0f}, 1, index, 1.0f), 0.0f);
    EXPECT_EQ(index, -1);
}

TEST(NearFindValue, SnapsOntoTheFrequencyScale)
{
    // Rows 112 and 113 hold 987 and 1022; their midpoint is 1004.5, which goes to the upper row,
    // while 1000 lies nearer 987.
    const std::vector<float> &hz = Scales::PeqFreq().Num_Column();
    int index = -1;
    EXPECT_EQ(Near_Find_Value(hz, 199, index, 1000.0f), 987.0f); // 987 nearer than 1022
    EXPECT_EQ(index, 112);
    EXPECT_EQ(Near_Find_Value(hz, 199, index, 1004.5f), 1022.0f); // half-way: upper
    EXPECT_EQ(index, 113);
    // The two top rows are equal: the top one wins, and so does anything above.
    EXPECT_EQ(Near_Find_Value(hz, 199, index, 20026.0f), 20026.0f);
    EXPECT_EQ(index, 199);
    EXPECT_EQ(Near_Find_Value(hz, 199, index, 30000.0f), 20026.0f);
    EXPECT_EQ(index, 199);
    // Every entry snaps to itself (the later of equal rows).
    for (int i = 0; i < 198; ++i) {
        Near_Find_Value(hz, 199, index, hz[size_t(i)]);
        EXPECT_EQ(index, i) << i;
    }
}

} // namespace
} // namespace zel
