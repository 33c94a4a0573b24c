/*
 * Checks the scale registry, meaning the fixed tables that link display texts, numbers and device
 * codes row by row. Parameterised tests pin down each scale's row count and text width, and fix
 * individual published cells and stored floats. Registry tests check that All_Scales holds one
 * scale per ScaleId, and that concurrent first use still gives each caller the same fully built
 * object. They also check that the high code 80 appears only on OFF rows, and that scales can be
 * found by scale name or column name. Rule tests tie derived columns to their source scales and
 * require snapped number columns to rise. The last tests cover code-to-row lookup with a fallback,
 * reads past the table, and Is_Valid_Code.
 */
#include "controls/scales.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

namespace zel {
namespace {

// The cell of `column` (a column name such as "Vol_Txt") at `row`, as text.
QString Cell(const QString &column, int row)
{
    // Find_Scale accepts either a scale name or one of its column names, so the column must then
    // be matched against the scale's own column names to choose the accessor.
    const Scale *s = Find_Scale(column);
    // An unknown column returns a marker text instead of failing here, so the cell test then fails
    // with a readable value.
    if (!s)
        return QStringLiteral("<no column %1>").arg(column);
    // Columns are tried in the order text, code, second code. Number columns fall through to the
    // marker, because ScaleNumber reads those with Num.
    if (column == s->Txt_Name())
        return s->Txt(row);
    if (column == s->Val_Name())
        return s->Val(row);
    if (column == s->Val2_Name())
        return s->Val2(row);
    return QStringLiteral("<%1 is not a text or code column>").arg(column);
}

// ---- Shape of every scale ------------------------------------------------

struct ShapeCase
{
    // The name passed to Find_Scale, which also becomes the test name.
    const char *name;
    int rows;
    int txtWidth; // 0: no text column, -1: texts kept exactly as shown
};

// Prints only the scale name when a parameter has to be shown in a failure message.
void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty fixture so each ShapeCase runs as its own named test.
class ScaleShape : public testing::TestWithParam<ShapeCase>
{ };

TEST_P(ScaleShape, RowsColumnsAndTextWidth)
{
    const ShapeCase &c = GetParam();
    // Looked up by scale name. The column-name lookups are covered by FindsByScaleOrColumnName.
    const Scale *s = Find_Scale(QString::fromLatin1(c.name));
    // ASSERT stops this instance before the null pointer is used below.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Rows(), c.rows);
    // Every present column has exactly one entry per row; absent ones none.
    EXPECT_EQ(s->Txt_Column().size(), s->Has_Txt() ? size_t(c.rows) : 0u) << "Txt";
    EXPECT_EQ(s->Num_Column().size(), s->Has_Num() ? size_t(c.rows) : 0u) << "Num";
    EXPECT_EQ(s->Val_Column().size(), s->Has_Val() ? size_t(c.rows) : 0u) << "Val";
    EXPECT_EQ(s->Val2_Column().size(), s->Has_Val2() ? size_t(c.rows) : 0u) << "Val2";
    // A width of 0 is the only way a case says the scale has no text column.
    EXPECT_EQ(s->Has_Txt(), c.txtWidth != 0);
    // A width of -1 skips the length check. Key needs this because its texts differ in length: row
    // 0 "♭7" has two characters, while row 7 " ♮ " has three.
    if (c.txtWidth > 0) {
        for (int r = 0; r < s->Rows(); ++r)
            EXPECT_EQ(s->Txt(r).size(), c.txtWidth) << "row " << r << " [" << s->Txt(r).toStdString() << "]";
    }
}

// The scale name is used as the test name, so each ShapeCase name must stay a valid GoogleTest
// identifier.
INSTANTIATE_TEST_SUITE_P(
    AllScales, ScaleShape,
    testing::Values(ShapeCase {"Vol", 36, 4}, ShapeCase {"Key", 15, -1}, ShapeCase {"Fbc", 21, 4},
                    ShapeCase {"Ratio", 8, 5}, ShapeCase {"Phase", 2, 3}, ShapeCase {"FilterType", 3, 3},
                    ShapeCase {"RevType", 16, 0}, ShapeCase {"Band", 15, 0}, ShapeCase {"GeqFreq", 15, 0},
                    ShapeCase {"CompGain", 37, 4}, ShapeCase {"PeqQ", 36, 0}, ShapeCase {"Thr", 43, 3},
                    ShapeCase {"EqGain", 49, 0}, ShapeCase {"Attack", 50, 0}, ShapeCase {"Gate", 51, 5},
                    ShapeCase {"RevDelay", 51, 3}, ShapeCase {"RevTime", 61, 3}, ShapeCase {"Release", 66, 5},
                    ShapeCase {"InGain", 73, 5}, ShapeCase {"OutFilter", 45, 0}, ShapeCase {"EchoLpf", 68, 5},
                    ShapeCase {"OutDelay", 90, 0}, ShapeCase {"Pct", 101, 3}, ShapeCase {"PctRev", 101, 3},
                    ShapeCase {"EchoDelay", 93, 3}, ShapeCase {"TapTime", 128, 4}, ShapeCase {"FxHpf", 128, 3},
                    ShapeCase {"EchoTone", 112, 5}, ShapeCase {"RevTone", 128, 5}, ShapeCase {"Hpf", 118, 4},
                    ShapeCase {"Lpf", 128, 5}, ShapeCase {"CenterLpf", 128, 0}, ShapeCase {"PeqFreq", 200, 0}),
    [](const testing::TestParamInfo<ShapeCase> &i) { return std::string(i.param.name); });

TEST(ScaleRegistry, EveryScaleIsCoveredAndCodeColumnsAreValid)
{
    // The registry holds exactly one scale per ScaleId, with no spares and no gaps.
    ASSERT_EQ(All_Scales().size(), size_t(ScaleId::Count));
    for (const Scale &s : All_Scales()) {
        SCOPED_TRACE(s.Name().toStdString());
        // The scale's position in All_Scales, turned back into a ScaleId, must lead Scale_Of to
        // that same object, so ids and array order agree.
        EXPECT_EQ(&Scale_Of(ScaleId(&s - All_Scales().data())), &s);
        // Both code columns are checked. The number and text columns are not codes.
        for (const std::vector<QString> *column : {&s.Val_Column(), &s.Val2_Column()}) {
            // One form per column: a scale never mixes one-byte and two-part codes.
            const qsizetype width = column->empty() ? 0 : column->front().size();
            for (size_t r = 0; r < column->size(); ++r) {
                const QString &code = (*column)[r];
                // Whether 80 may appear depends on the scale's own Allows_80 flag, so only the
                // low-pass scales can carry that code.
                EXPECT_TRUE(Is_Valid_Code(code, s.Allows_80())) << "row " << r << " " << code.toStdString();
                // For example, Vol's codes are all six characters like "16F04C", and Thr's are all
                // two characters like "01".
                EXPECT_EQ(code.size(), width) << "row " << r;
            }
        }
    }
}

TEST(ScaleRegistry, ScalesAskedForFromSeveralThreadsAtOnceAreOneFinishedObjectEach)
{
    // Each scale is built on first use, and a link thread may ask while the
    // window does: every caller gets the one shared scale, built in full.
    // (Each test runs in a process of its own, so nothing is built yet.)
    constexpr std::size_t kThreads = 4;
    // Each thread asks for every scale once.
    constexpr std::size_t kCount = std::size_t(ScaleId::Count);
    // Value-initialised, so a slot a thread never wrote stays null and fails the comparison below.
    std::array<std::array<const Scale *, kCount>, kThreads> seen {};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        // seen is captured by reference and t by value. Each thread writes only its own row of
        // seen, so the threads never write the same slot.
        threads.emplace_back([&seen, t] {
            for (std::size_t i = 0; i < kCount; ++i) {
                // Even threads go from the first id and odd threads from the last, so first uses
                // collide on different scales at once. Thread 1's first request is id kCount - 1.
                const std::size_t id = t % 2 ? kCount - 1 - i : i; // half of them from the end
                seen[t][id] = &Scale_Of(ScaleId(id));
            }
        });
    }
    // Joined before reading, so every write to seen is visible below.
    for (std::thread &t : threads)
        t.join();
    // A non-empty name and at least one row show that each scale was fully built. Matching
    // pointers show that every thread got that same object.
    const std::span<const Scale> all = All_Scales();
    for (std::size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(all[i].Name().toStdString());
        EXPECT_FALSE(all[i].Name().isEmpty());
        EXPECT_GT(all[i].Rows(), 0);
        for (std::size_t t = 0; t < kThreads; ++t)
            EXPECT_EQ(seen[t][i], &all[i]);
    }
}

TEST(ScaleRegistry, TheHighCodeOnlyOnTheOffRows)
{
    // "80" is the OFF row of the two low-pass scales and nowhere else.
    int seen = 0;
    for (const Scale &s : All_Scales()) {
        for (int r = 0; r < s.Rows(); ++r) {
            // startsWith catches both the one-byte "80" on Lpf row 127 and the two-part "80F080"
            // on EchoLpf row 67.
            if (s.Val(r).startsWith(u"80")) {
                ++seen;
                EXPECT_TRUE(s.Allows_80()) << s.Name().toStdString();
                // The 80 row must be the scale's last row, so stepping down from OFF lands on a
                // real value.
                EXPECT_EQ(r, s.Last()) << s.Name().toStdString();
            }
        }
    }
    // Exactly two such rows, one each on Lpf and EchoLpf. A third would be a row the device cannot
    // take.
    EXPECT_EQ(seen, 2);
}

// Both the bare scale name and any of its column names resolve to the same Scale. Unknown and
// empty names give null.
TEST(ScaleRegistry, FindsByScaleOrColumnName)
{
    EXPECT_EQ(Find_Scale("Vol"), &Scales::Vol());
    EXPECT_EQ(Find_Scale("Vol_Txt"), &Scales::Vol());
    EXPECT_EQ(Find_Scale("Key_OnOff"), &Scales::Key());
    EXPECT_EQ(Find_Scale("Band_Idx"), &Scales::Band());
    EXPECT_EQ(Find_Scale("Ratio_Slope"), &Scales::Ratio());
    EXPECT_EQ(Find_Scale("PeqQ"), &Scales::PeqQ());
    EXPECT_EQ(Find_Scale("Nope"), nullptr);
    EXPECT_EQ(Find_Scale(""), nullptr);
    // ToneGain and EqGain are one object, so a change to EqGain's rows also changes every
    // tone-gain control.
    EXPECT_EQ(&Scales::ToneGain(), &Scales::EqGain());
}

// ---- Rows as published ---------------------------------------------------

struct CellCase
{
    const char *column;
    int row;
    // Converted with QString::fromUtf8 so the symbol texts of Key compare as characters.
    const char *expected; // UTF-8
};

// Printed as column[row], which identifies the cell without dumping the whole row.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.column << "[" << c.row << "]";
}

// Empty fixture so each published cell runs as its own test.
class ScaleCell : public testing::TestWithParam<CellCase>
{ };

TEST_P(ScaleCell, HoldsThePublishedText)
{
    const CellCase &c = GetParam();
    // Cell returns a marker text for an unknown column, and that marker fails this comparison with
    // a readable value.
    EXPECT_EQ(Cell(QString::fromLatin1(c.column), c.row), QString::fromUtf8(c.expected));
}

// Besides the first and last rows, the cells pin down points where the codes skip or repeat. For
// example, Pct_Val row 13 is "1A" and row 14 is "1C", so 1B never appears, and PeqFreq_Val rows
// 198 and 199 are both "7FF07F". Padding counts as part of the text, as in " OFF " and "OFF  ".
INSTANTIATE_TEST_SUITE_P(
    Published, ScaleCell,
    testing::Values(
        CellCase {"Vol_Txt", 0, "-Inf"}, CellCase {"Vol_Txt", 1, " -48"}, CellCase {"Vol_Txt", 26, "  -9"},
        CellCase {"Vol_Txt", 35, "   0"}, CellCase {"Vol_Val", 5, "16F04C"}, CellCase {"Vol_Val", 35, "7FF000"},
        CellCase {"Key_Txt", 0, "\u266D7"}, CellCase {"Key_Txt", 7, " \u266E "}, CellCase {"Key_Txt", 8, "\uFF031"},
        CellCase {"Key_Txt", 14, "\uFF037"}, CellCase {"Key_Coarse", 0, "39"}, CellCase {"Key_Coarse", 14, "47"},
        CellCase {"Key_OnOff", 7, "00"}, CellCase {"Key_OnOff", 6, "7F"}, CellCase {"Key_OnOff", 8, "7F"},
        CellCase {"Fbc_Txt", 0, "-10%"}, CellCase {"Fbc_Txt", 1, " -9%"}, CellCase {"Fbc_Txt", 10, " OFF"},
        CellCase {"Fbc_Txt", 11, "  1%"}, CellCase {"Fbc_Txt", 20, " 10%"}, CellCase {"Fbc_Amount", 10, "40"},
        CellCase {"Fbc_OnOff", 10, "00"}, CellCase {"Fbc_OnOff", 0, "7F"}, CellCase {"Ratio_Txt", 0, "  1/1"},
        CellCase {"Ratio_Txt", 7, "1/128"}, CellCase {"Ratio_Val", 7, "7F"}, CellCase {"Phase_Txt", 0, "  0"},
        CellCase {"Phase_Val", 1, "01"}, CellCase {"FilterType_Txt", 0, "OFF"}, CellCase {"FilterType_Val", 2, "02"},
        CellCase {"RevType_Val", 14, "0E"}, CellCase {"RevType_Val", 15, "1B"}, CellCase {"Band_Idx", 14, "0E"},
        CellCase {"GeqFreq_Val", 14, "7FF07F"}, CellCase {"CompGain_Txt", 0, " OFF"},
        CellCase {"CompGain_Txt", 1, " 0.5"}, CellCase {"CompGain_Txt", 36, "18.0"},
        CellCase {"CompGain_Val", 36, "7F"}, CellCase {"PeqQ_Val", 35, "7F"}, CellCase {"Thr_Txt", 0, "-42"},
        CellCase {"Thr_Txt", 33, " -9"}, CellCase {"Thr_Txt", 42, "  0"}, CellCase {"Thr_Val", 0, "01"},
        CellCase {"EqGain_Val", 24, "40"}, CellCase {"Attack_Val", 49, "7F"}, CellCase {"Gate_Txt", 0, "  OFF"},
        CellCase {"Gate_Txt", 1, "-66.0"}, CellCase {"Gate_Txt", 50, "-24.4"}, CellCase {"Gate_Val", 23, "17"},
        CellCase {"Gate_Val", 24, "19"}, CellCase {"Gate_Val", 50, "7F"}, CellCase {"RevDelay_Txt", 0, "  0"},
        CellCase {"RevDelay_Txt", 50, "250"}, CellCase {"RevTime_Txt", 0, "0.0"}, CellCase {"RevTime_Txt", 60, "6.0"},
        CellCase {"Release_Txt", 0, "0.010"}, CellCase {"Release_Txt", 65, "4.800"},
        CellCase {"InGain_Txt", 0, "-30.0"}, CellCase {"InGain_Txt", 41, " -9.5"}, CellCase {"InGain_Txt", 60, "  0.0"},
        CellCase {"InGain_Txt", 72, "  6.0"}, CellCase {"InGain_Val", 60, "5AF000"},
        CellCase {"InGain_Val", 72, "7FF000"}, CellCase {"EchoLpf_Txt", 0, " 20.3"},
        CellCase {"EchoLpf_Txt", 16, "  109"}, CellCase {"EchoLpf_Txt", 38, "1.10K"},
        CellCase {"EchoLpf_Txt", 66, "20.7K"}, CellCase {"EchoLpf_Txt", 67, " OFF "},
        CellCase {"EchoLpf_Val", 67, "80F080"}, CellCase {"OutDelay_Val", 14, "0E"},
        CellCase {"OutDelay_Val", 42, "2A"}, CellCase {"OutDelay_Val", 43, "2C"}, CellCase {"OutDelay_Val", 89, "66"},
        CellCase {"Pct_Txt", 0, "  0"}, CellCase {"Pct_Txt", 100, "100"}, CellCase {"Pct_Val", 0, "00"},
        CellCase {"Pct_Val", 13, "1A"}, CellCase {"Pct_Val", 14, "1C"}, CellCase {"Pct_Val", 15, "1D"},
        CellCase {"Pct_Val", 86, "64"}, CellCase {"Pct_Val", 87, "65"}, CellCase {"Pct_Val", 88, "67"},
        CellCase {"Pct_Val", 99, "7D"}, CellCase {"Pct_Val", 100, "7F"}, CellCase {"PctRev_Txt", 0, "100"},
        CellCase {"PctRev_Txt", 100, "  0"}, CellCase {"PctRev_Val", 0, "7F"}, CellCase {"PctRev_Val", 100, "00"},
        CellCase {"EchoDelay_Txt", 0, "  0"}, CellCase {"EchoDelay_Txt", 92, "800"},
        CellCase {"EchoDelay_Val", 92, "5C"}, CellCase {"TapTime_Txt", 0, "   0"},
        CellCase {"TapTime_Txt", 127, "1100"}, CellCase {"TapTime_Val", 127, "7F"}, CellCase {"FxHpf_Txt", 0, "OFF"},
        CellCase {"FxHpf_Txt", 1, "  8"}, CellCase {"FxHpf_Txt", 2, " 15"}, CellCase {"FxHpf_Txt", 3, " 23"},
        CellCase {"FxHpf_Txt", 127, "953"}, CellCase {"EchoTone_Txt", 0, "   22"},
        CellCase {"EchoTone_Txt", 22, " 1.0K"}, CellCase {"EchoTone_Txt", 111, "21.9K"},
        CellCase {"EchoTone_Val", 0, "07"}, CellCase {"EchoTone_Val", 111, "76"}, CellCase {"RevTone_Txt", 0, "  900"},
        CellCase {"RevTone_Txt", 3, "1.02K"}, CellCase {"RevTone_Txt", 127, "5.80K"}, CellCase {"Hpf_Txt", 0, " OFF"},
        CellCase {"Hpf_Txt", 1, "20.5"}, CellCase {"Hpf_Txt", 43, "98.6"}, CellCase {"Hpf_Txt", 44, " 100"},
        CellCase {"Hpf_Txt", 117, " 240"}, CellCase {"Hpf_Val", 0, "00"}, CellCase {"Hpf_Val", 1, "0B"},
        CellCase {"Hpf_Val", 117, "7F"}, CellCase {"Lpf_Txt", 0, "   69"}, CellCase {"Lpf_Txt", 13, "  962"},
        CellCase {"Lpf_Txt", 14, "1.03K"}, CellCase {"Lpf_Txt", 99, "9.89K"}, CellCase {"Lpf_Txt", 100, "10.0K"},
        CellCase {"Lpf_Txt", 125, "19.4K"}, CellCase {"Lpf_Txt", 126, "20.0K"}, CellCase {"Lpf_Txt", 127, "OFF  "},
        CellCase {"Lpf_Val", 0, "01"}, CellCase {"Lpf_Val", 127, "80"}, CellCase {"CenterLpf_Val", 0, "00F000"},
        CellCase {"CenterLpf_Val", 127, "7FF000"}, CellCase {"PeqFreq_Val", 0, "00F000"},
        CellCase {"PeqFreq_Val", 20, "00F014"}, CellCase {"PeqFreq_Val", 31, "00F01F"},
        CellCase {"PeqFreq_Val", 32, "00F022"}, CellCase {"PeqFreq_Val", 60, "00F075"},
        CellCase {"PeqFreq_Val", 100, "04F015"}, CellCase {"PeqFreq_Val", 140, "11F025"},
        CellCase {"PeqFreq_Val", 180, "46F040"}, CellCase {"PeqFreq_Val", 197, "7FF000"},
        CellCase {"PeqFreq_Val", 198, "7FF07F"}, CellCase {"PeqFreq_Val", 199, "7FF07F"}));

struct NumCase
{
    const char *column;
    int row;
    // Compared with EXPECT_EQ, not a tolerance, so the literal must give the same float as the
    // table holds.
    float expected;
};

// Printed as column[row], like CellCase.
void PrintTo(const NumCase &c, std::ostream *os)
{
    *os << c.column << "[" << c.row << "]";
}

// Empty fixture so each stored float runs as its own test.
class ScaleNumber : public testing::TestWithParam<NumCase>
{ };

TEST_P(ScaleNumber, HoldsThePublishedFloat)
{
    const NumCase &c = GetParam();
    // Found by its number column name, such as "Vol_dB".
    const Scale *s = Find_Scale(QString::fromLatin1(c.column));
    ASSERT_NE(s, nullptr);
    // Makes sure the name given really is the scale's number column, so Num reads the intended
    // column and not a text or code column of the same scale.
    ASSERT_EQ(s->Num_Name(), QString::fromLatin1(c.column));
    EXPECT_EQ(s->Num(c.row), c.expected); // the float as stored, exactly
}

// Ratio_Slope rows are written as float expressions such as 2.0f / 3.0f so they round exactly as
// the stored values do. Lpf_Hz rows 126 and 127 both hold 23000 even though their texts differ.
INSTANTIATE_TEST_SUITE_P(
    Published, ScaleNumber,
    testing::Values(
        NumCase {"Vol_dB", 0, -50.0f}, NumCase {"Vol_dB", 1, -48.0f}, NumCase {"Vol_dB", 35, 0.0f},
        NumCase {"Ratio_Slope", 1, 2.0f / 3.0f}, NumCase {"Ratio_Slope", 3, 1.0f / 3.0f},
        NumCase {"Ratio_Slope", 7, 0.0f}, NumCase {"GeqFreq_Hz", 0, 40.9f}, NumCase {"GeqFreq_Hz", 14, 20000.0f},
        NumCase {"CompGain_dB", 0, 0.0f}, NumCase {"CompGain_dB", 36, 18.0f}, NumCase {"PeqQ", 0, 1.0f},
        NumCase {"PeqQ", 10, 3.0f}, NumCase {"PeqQ", 11, 3.2f}, NumCase {"PeqQ", 35, 8.0f},
        NumCase {"Thr_dB", 0, -42.0f}, NumCase {"EqGain_dB", 0, -12.0f}, NumCase {"EqGain_dB", 24, 0.0f},
        NumCase {"EqGain_dB", 48, 12.0f}, NumCase {"Attack_ms", 0, 0.08f}, NumCase {"Attack_ms", 49, 90.0f},
        NumCase {"OutFilter_Hz", 0, 19.6f}, NumCase {"OutFilter_Hz", 44, 412.0f}, NumCase {"OutDelay_ms", 13, 5.0f},
        NumCase {"OutDelay_ms", 15, 5.9f}, NumCase {"OutDelay_ms", 38, 14.8f}, NumCase {"OutDelay_ms", 39, 15.0f},
        NumCase {"OutDelay_ms", 89, 40.0f}, NumCase {"Hpf_Hz", 0, 1.0f}, NumCase {"Hpf_Hz", 1, 20.5f},
        NumCase {"Hpf_Hz", 115, 232.5f}, NumCase {"Hpf_Hz", 117, 240.0f}, NumCase {"Lpf_Hz", 0, 69.0f},
        NumCase {"Lpf_Hz", 31, 2200.0f}, NumCase {"Lpf_Hz", 62, 5000.0f}, NumCase {"Lpf_Hz", 111, 11500.0f},
        NumCase {"Lpf_Hz", 125, 19400.0f}, NumCase {"Lpf_Hz", 126, 23000.0f}, NumCase {"Lpf_Hz", 127, 23000.0f},
        NumCase {"CenterLpf_Hz", 0, 20.0f}, NumCase {"CenterLpf_Hz", 1, 69.0f}, NumCase {"CenterLpf_Hz", 126, 19400.0f},
        NumCase {"CenterLpf_Hz", 127, 20000.0f}, NumCase {"PeqFreq_Hz", 0, 19.6f}, NumCase {"PeqFreq_Hz", 20, 39.4f},
        NumCase {"PeqFreq_Hz", 60, 160.0f}, NumCase {"PeqFreq_Hz", 100, 649.0f}, NumCase {"PeqFreq_Hz", 140, 2630.0f},
        NumCase {"PeqFreq_Hz", 180, 10666.0f}, NumCase {"PeqFreq_Hz", 199, 20026.0f}));

// ---- Columns given by rule agree with the rows they stand for ------------

TEST(ScaleRules, DerivedColumnsMatchTheirSource)
{
    // PctRev runs backwards through Pct: PctRev row 0 equals Pct row 100, "7F", and PctRev row 100
    // equals Pct row 0, "00".
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(Scales::PctRev().Val(i), Scales::Pct().Val(100 - i)) << i;
    // Only EchoDelay's own rows are compared, 93 of TapTime's 128. The texts are trimmed because
    // EchoDelay texts are three characters wide and TapTime texts four.
    for (int i = 0; i < Scales::EchoDelay().Rows(); ++i)
        EXPECT_EQ(Scales::EchoDelay().Txt(i).trimmed(), Scales::TapTime().Txt(i).trimmed()) << i;
    // CenterLpf is Lpf shifted down one row. CenterLpf row i + 1 equals Lpf row i for i from 0 to
    // 125, and CenterLpf rows 0 and 127 (20 and 20000) are its own.
    for (int i = 0; i <= 125; ++i)
        EXPECT_EQ(Scales::CenterLpf().Num(i + 1), Scales::Lpf().Num(i)) << i;
    // Tap times step by 5 or 10 ms.
    for (int i = 1; i < Scales::TapTime().Rows(); ++i) {
        // The step is worked out from the trimmed texts as integers. Rows 0 and 1 of TapTime must
        // differ by exactly 5 or 10.
        const int step = Scales::TapTime().Txt(i).trimmed().toInt() - Scales::TapTime().Txt(i - 1).trimmed().toInt();
        EXPECT_TRUE(step == 5 || step == 10) << "row " << i << " step " << step;
    }
    // The frequency scale keeps within 0.6 % of its 1/20-octave curve.
    for (int i = 0; i <= 198; ++i) {
        // For example, at i = 100 the ideal value is 19.6 · 2^(100/19.8) ≈ 649.5, and the stored
        // 649 gives a ratio of about 0.9992, well inside the limit.
        const double ideal = 19.6 * std::pow(2.0, i / 19.8);
        // A tolerance of 0.006 on the ratio allows 0.6 % either way.
        EXPECT_NEAR(Scales::PeqFreq().Num(i) / ideal, 1.0, 0.006) << i;
    }
}

TEST(ScaleRules, SnappedNumberColumnsRise)
{
    // These columns are snapped onto, so a row out of order would make some
    // values unreachable. The open delay row must sit between its neighbours.
    for (const Scale *s : {&Scales::OutDelay(), &Scales::PeqFreq(), &Scales::Hpf(), &Scales::Lpf(),
                           &Scales::CenterLpf(), &Scales::OutFilter(), &Scales::GeqFreq(), &Scales::EqGain(),
                           &Scales::Attack(), &Scales::PeqQ(), &Scales::Vol(), &Scales::Thr()}) {
        // Equal neighbours are allowed, as with Lpf rows 126 and 127 at 23000. Only a drop fails.
        for (int r = 1; r < s->Rows(); ++r)
            EXPECT_LE(s->Num(r - 1), s->Num(r)) << s->Num_Name().toStdString() << " row " << r;
    }
    // Strict checks here, because EXPECT_LE above would also pass if row 14 simply equalled 5.0 or
    // 5.9.
    EXPECT_LT(Scales::OutDelay().Num(13), Scales::OutDelay().Num(14));
    EXPECT_LT(Scales::OutDelay().Num(14), Scales::OutDelay().Num(15));
}

// ---- Lookups -------------------------------------------------------------

TEST(ScaleLookup, CodeToRowWithDefault)
{
    // Holds the scale by reference, which is fine because Scales:: accessors return the registry's
    // lasting objects.
    struct Case
    {
        const Scale &scale;
        const char *code;
        int fallback;
        int expected;
    } cases[] = {
        {Scales::Vol(), "16F04C", 35, 5},      {Scales::Vol(), "16f04c", 35, 5}, // device case does not matter
        {Scales::Vol(), "16F04D", 35, 35},     {Scales::Vol(), "", 35, 35}, // not found: the caller's row
        {Scales::PeqFreq(), "7FF07F", 0, 198}, // the first of equal rows
        {Scales::Thr(), "01", 42, 0},          {Scales::Thr(), "00", 42, 42},
        {Scales::Band(), "0E", -1, 14},        {Scales::Lpf(), "80", 0, 127},
    };
    // The scale name and code are streamed so a failure shows which lookup failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.scale.Row_Of_Val(QString::fromLatin1(c.code), c.fallback), c.expected)
            << c.scale.Name().toStdString() << " " << c.code;
    // Row_Of_Txt, unlike Row_Of_Val, needs an exact match with padding included, so " -48" finds
    // row 1.
    EXPECT_EQ(Scales::Vol().Row_Of_Txt(" -48", -1), 1);
    EXPECT_EQ(Scales::Vol().Row_Of_Txt("-48", -1), -1); // texts compare padded
}

TEST(ScaleLookup, RowsOutsideTheScaleReadAsEmpty)
{
    const Scale &s = Scales::Vol();
    // Covers one row before the start, one row past the end, and a far-off row, which must not
    // wrap into the table.
    for (int row : {-1, s.Rows(), 1 << 20}) {
        EXPECT_TRUE(s.Txt(row).isEmpty()) << row;
        EXPECT_TRUE(s.Val(row).isEmpty()) << row;
        // Rows outside the table read as 0.0 for numbers and as empty text for text and code
        // columns.
        EXPECT_EQ(s.Num(row), 0.0f) << row;
        // Valid_Row is the check callers can use before reading.
        EXPECT_FALSE(s.Valid_Row(row)) << row;
    }
    // A column the scale does not have reads as empty too.
    EXPECT_TRUE(Scales::Vol().Val2(0).isEmpty());
    // RevType has no number column, so Num gives 0.0 for a valid row.
    EXPECT_EQ(Scales::RevType().Num(0), 0.0f);
}

// The boolean form of the code check. With allow80 set, 80 is accepted as a one-byte code and as
// either byte of a two-part code: "7FF080" passes then, but "16F14C" and "16E04C" still fail
// because the middle must be F0.
TEST(CodeForm, AcceptsOnlyDeviceCodes)
{
    struct Case
    {
        const char *code;
        bool allow80;
        bool valid;
    } cases[] = {
        {"00", false, true},      {"7F", false, true},       {"80", false, false},     {"80", true, true},
        {"81", true, false},      {"7f", false, false},      {"G0", false, false},     {"0", false, false},
        {"000", false, false},    {"", false, false},        {"16F04C", false, true},  {"16F14C", false, false},
        {"16E04C", false, false}, {"80F080", false, false},  {"80F080", true, true},   {"7FF080", true, true},
        {"16F04", false, false},  {"16F04C0", false, false}, {"16 04C", false, false}, {"-1", false, false},
    };
    // The code and flag are both streamed so rows with the same code but different flags can be
    // told apart.
    for (const Case &c : cases)
        EXPECT_EQ(Is_Valid_Code(QString::fromLatin1(c.code), c.allow80), c.valid) << c.code << " " << c.allow80;
}

} // namespace
} // namespace zel
