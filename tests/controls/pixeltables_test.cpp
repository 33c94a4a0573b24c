/*
 * Tests the pixel tables that place each fader's scale rows on screen. Every table must have one
 * entry per scale row, never decrease, and begin and end with the listed entries. Each table must
 * also equal a fresh build from its rule. Build_Pixel_Table reports through its out-parameter the
 * last row its loop reached. The rule tests pin single-precision accumulation and the dropping of
 * steps past the last row.
 */
#include "controls/pixeltables.h"
#include "controls/scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zel {
namespace {

struct TableCase
{
    PixelTableId id;
    const char *name;
    std::vector<int> first;
    std::vector<int> last;
    // The table's length must equal this scale's Rows; tables such as HpfSmall and HpfBig share
    // the Hpf scale.
    const Scale *scale; // the scale whose rows the table positions
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.name;
}

class PixelTable : public testing::TestWithParam<TableCase>
{ };

TEST_P(PixelTable, EndsAsPublishedAndCoversEveryRow)
{
    const TableCase &c = GetParam();
    const std::vector<int> &t = Pixel_Table(c.id);
    ASSERT_EQ(int(t.size()), c.scale->Rows()) << "one position per row of " << c.scale->Name().toStdString();
    // This guard keeps the slices below inside t when a listed end is longer than the table.
    ASSERT_GE(t.size(), std::max(c.first.size(), c.last.size()));
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + c.first.size()), c.first);
    EXPECT_EQ(std::vector<int>(t.end() - c.last.size(), t.end()), c.last);
    // Equal neighbours are allowed, as in FxPreHpf's final 127, 127; only a decrease fails.
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_LE(t[i - 1], t[i]) << "row " << i;

    // The loop reaches row N - 1 or N: no row is left unset, none is lost.
    const PixelRule &rule = Pixel_Rules()[size_t(c.id)];
    EXPECT_EQ(rule.id, c.id);
    // filled starts at -1, below any accepted value, so the bounds checks fail if the build never
    // sets it.
    int filled = -1;
    EXPECT_EQ(Build_Pixel_Table(rule, &filled), t);
    EXPECT_GE(filled, rule.last - 1);
    EXPECT_LE(filled, rule.last);
}

// Each instance takes its test name from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    AllFaders, PixelTable,
    testing::Values(
        TableCase {
            PixelTableId::Threshold, "Threshold", {43, 47, 50, 53, 56, 59}, {161, 164, 167, 170}, &Scales::Thr()},
        TableCase {PixelTableId::Ratio, "Ratio", {43, 62, 80, 98, 116, 134, 152, 170}, {152, 170}, &Scales::Ratio()},
        TableCase {PixelTableId::Attack, "Attack", {43, 46, 49, 51, 54, 56}, {163, 165, 168, 170}, &Scales::Attack()},
        TableCase {
            PixelTableId::Release, "Release", {43, 45, 47, 49, 51, 53}, {165, 167, 169, 170}, &Scales::Release()},
        TableCase {
            PixelTableId::CompGain, "CompGain", {43, 47, 51, 54, 58, 61}, {160, 163, 167, 170}, &Scales::CompGain()},
        TableCase {PixelTableId::HpfSmall, "HpfSmall", {55, 57, 58, 59, 60, 61}, {180, 181, 182, 184}, &Scales::Hpf()},
        TableCase {PixelTableId::HpfBig, "HpfBig", {0, 2, 4, 6, 8, 10}, {211, 213, 215, 216}, &Scales::Hpf()},
        TableCase {PixelTableId::LpfSmall, "LpfSmall", {55, 57, 58, 59, 60, 61}, {180, 181, 182, 184}, &Scales::Lpf()},
        TableCase {PixelTableId::LpfBig, "LpfBig", {0, 2, 4, 6, 7, 9}, {211, 213, 215, 216}, &Scales::Lpf()},
        TableCase {PixelTableId::OutEqGainBig,
                   "OutEqGainBig",
                   {0, 5, 10, 14, 19, 23},
                   {205, 209, 214, 218},
                   &Scales::EqGain()},
        TableCase {PixelTableId::EchoLpf, "EchoLpf", {0, 2, 4, 6, 8, 10}, {123, 125, 127, 129}, &Scales::EchoLpf()},
        TableCase {PixelTableId::FxPreHpf, "FxPreHpf", {0, 2, 3, 4, 5, 6}, {125, 126, 127, 127}, &Scales::FxHpf()},
        TableCase {
            PixelTableId::FxToneGain, "FxToneGain", {0, 3, 6, 8, 11, 14}, {120, 123, 126, 127}, &Scales::ToneGain()},
        TableCase {
            PixelTableId::EchoToneFreq, "EchoToneFreq", {0, 2, 3, 4, 5, 6}, {124, 125, 126, 129}, &Scales::EchoTone()},
        TableCase {
            PixelTableId::RevToneFreq, "RevToneFreq", {0, 2, 3, 4, 5, 6}, {125, 126, 127, 127}, &Scales::RevTone()},
        TableCase {
            PixelTableId::EchoToReverb, "EchoToReverb", {43, 45, 46, 47, 49, 50}, {167, 168, 169, 170}, &Scales::Pct()},
        TableCase {PixelTableId::EchoRevBalance,
                   "EchoRevBalance",
                   {39, 41, 42, 43, 45, 46},
                   {163, 164, 165, 165},
                   &Scales::Pct()},
        TableCase {
            PixelTableId::VolumeLimit, "VolumeLimit", {0, 7, 14, 20, 27, 33}, {211, 217, 224, 230}, &Scales::Vol()}),
    [](const testing::TestParamInfo<TableCase> &i) { return std::string(i.param.name); });

TEST(PixelTableRule, AccumulatesInSinglePrecision)
{
    // In these two tables a double-precision sum lands some rows one pixel
    // further (big high-pass row 13 on 25, volume limit row 14 on 93).
    const std::vector<int> hpfBig {0,   2,   4,   6,   8,   10,  12,  13,  15,  17,  19,  21,  23,  24,  26,  28,  30,
                                   32,  34,  36,  37,  39,  41,  43,  45,  47,  48,  50,  52,  54,  56,  58,  60,  61,
                                   63,  65,  67,  69,  71,  72,  74,  76,  78,  80,  82,  84,  85,  87,  89,  91,  93,
                                   95,  96,  98,  100, 102, 104, 106, 108, 109, 111, 113, 115, 117, 119, 120, 122, 124,
                                   126, 128, 130, 132, 133, 135, 137, 139, 141, 143, 145, 146, 148, 150, 152, 154, 156,
                                   157, 159, 161, 163, 165, 167, 169, 170, 172, 174, 176, 178, 180, 181, 183, 185, 187,
                                   189, 191, 193, 194, 196, 198, 200, 202, 204, 205, 207, 209, 211, 213, 215, 216};
    const std::vector<int> volumeLimit {0,   7,   14,  20,  27,  33,  40,  47,  53,  60,  66,  73,
                                        79,  86,  92,  99,  106, 112, 119, 125, 132, 138, 145, 152,
                                        158, 165, 171, 178, 184, 191, 198, 204, 211, 217, 224, 230};
    // The full tables are compared here because a one-pixel shift in a middle row would pass the
    // first-and-last checks of the parameterised test.
    EXPECT_EQ(Pixel_Table(PixelTableId::HpfBig), hpfBig);
    EXPECT_EQ(Pixel_Table(PixelTableId::VolumeLimit), volumeLimit);
}

TEST(PixelTableRule, ExtraStepsBeyondTheLastRowAreDropped)
{
    // A rule whose loop would run past N: the table keeps its size and N
    // still gets the forced value.
    const PixelRule rule {PixelTableId::Ratio, "test", 1.0f, 10, 50, 3, 99};
    // Rows 0 to 2 step from 10 by one and row 3 is forced to 99. The table keeps exactly four
    // entries, while filled reports the loop's run past the last row.
    int filled = 0;
    const std::vector<int> t = Build_Pixel_Table(rule, &filled);
    EXPECT_EQ(t, (std::vector<int> {10, 11, 12, 99}));
    EXPECT_GT(filled, rule.last);
}

TEST(PixelTableRule, FreshBuildEqualsSharedTables)
{
    // A fresh build of all Count tables must match the shared ones entry for entry.
    // PixelTableId(i) relies on the rule list following the enum order.
    const std::vector<std::vector<int>> fresh = Build_Pixel_Tables();
    ASSERT_EQ(fresh.size(), size_t(PixelTableId::Count));
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(fresh[i], Pixel_Table(PixelTableId(i))) << Pixel_Rules()[i].name;
}

} // namespace
} // namespace zel
