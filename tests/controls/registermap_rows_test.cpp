/*
 * Tests the builders that turn a row of a control's scale into device commands, each command
 * written as its class and value separated by a space. Each case names one builder call and the
 * exact list of commands it must give, so both order and count are checked. A row outside its
 * scale, or a parameter given ScaleId::Count, must give an empty list. The cases sit in one table
 * and each runs once through a single parameterised test.
 */
#include "controls/registermap_rows.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

// Readable failure messages for value texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel {
namespace {

// Writing each command as class, space, value lets a whole list be compared in one readable
// expectation.
QStringList Texts(const CommandList &list)
{
    QStringList texts;
    for (const TCOMMAND_MSG &cmd : list)
        texts.append(cmd.sCmd + u' ' + cmd.sVal);
    return texts;
}

struct RowCase
{
    const char *name;
    // Holding the builder as a function delays its call until its own test runs, so a failure is
    // reported against that case.
    std::function<CommandList()> build;
    QStringList expected;
};

void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

// kAll makes one command per microphone, with 00, 01 and 02 in the address. kMic2 gives a single
// command with 01 in the same place.
const InputTarget kAll = InputTarget::Microphones(true, 1);
const InputTarget kMic2 = InputTarget::Microphones(false, 2);

class RowTable : public ::testing::TestWithParam<RowCase>
{ };

TEST_P(RowTable, UsesTheAddressesScale)
{
    // The lists are compared whole, so a missing, extra or reordered command fails.
    EXPECT_EQ(Texts(GetParam().build()), GetParam().expected);
}

// Rows that give two commands, such as key, frequency shift, phase, pan and some output rows, must
// keep the order listed. The output filter rows pick a 45-row or a 128-row table by channel, so
// subwoofer low-pass row 100 lies outside its table and gives nothing.
const RowCase kRowCases[] = {
    {"input gain 0 dB in ALL mode",
     [] { return BuildInputRow(InputParam::Gain, kAll, ScaleId::InGain, 60); },
     {"A1 80005AF000", "A1 80015AF000", "A1 80025AF000"}},
    {"input high-pass first step",
     [] { return BuildInputRow(InputParam::Hpf, kMic2, ScaleId::Hpf, 1); },
     {"A1 82010B"}},
    {"input low-pass OFF row", [] { return BuildInputRow(InputParam::Lpf, kAll, ScaleId::Lpf, 127); }, {"A1 830080"}},
    {"threshold 0 dB", [] { return BuildInputRow(InputParam::CompThreshold, kMic2, ScaleId::Thr, 42); }, {"A1 E9017F"}},
    {"parametric band",
     [] { return BuildInputEqBandRows(kAll, EqMode::Parametric, 5, 24, 100, 10); },
     {"A3 00054004F01525"}},
    {"graphic band ignores the Q row",
     [] { return BuildInputEqBandRows(InputTarget::Music(), EqMode::Graphic, 7, 48, 7, 35); },
     {"A3 03077F06F04D25"}},
    {"master volume row 5", [] { return BuildMasterVolumeRow(MasterParam::MicVolume, 5); }, {"A1 A916F04C"}},
    {"key flat 1 to natural", [] { return BuildMusicKeyRow(7); }, {"A1 B140", "A1 B000"}},
    {"key natural to sharp 1", [] { return BuildMusicKeyRow(8); }, {"A1 B07F", "A1 B141"}},
    {"frequency shift to OFF", [] { return BuildFrequencyShiftRow(10); }, {"A1 C140", "A1 C000"}},
    {"frequency shift -10%", [] { return BuildFrequencyShiftRow(0); }, {"A1 C07F", "A1 C100"}},
    {"echo tone gain 0 dB", [] { return BuildEffectRow(EffectParam::EchoToneGain, ScaleId::EqGain, 24); }, {"A1 C540"}},
    {"echo low-pass OFF",
     [] { return BuildEffectRow(EffectParam::EchoLowPass, ScaleId::EchoLpf, 67); },
     {"A1 D080F080"}},
    {"echo level rows 14 and 87",
     [] {
         // Joining with + keeps row 14's command ahead of row 87's, matching the expected order.
         return BuildEffectRow(EffectParam::EchoLevel, ScaleId::Pct, 14)
             + BuildEffectRow(EffectParam::EchoLevel, ScaleId::Pct, 87);
     },
     {"A1 C81C", "A1 C865"}},
    {"spring reverb", [] { return BuildEffectRow(EffectParam::ReverbType, ScaleId::RevType, 15); }, {"A1 B31B"}},
    {"reverb phase 180",
     [] { return BuildEffectRow(EffectParam::ReverbPhase, ScaleId::Phase, 1); },
     {"A1 CF0201", "A1 CF0301"}},
    {"tap 1 hard left", [] { return BuildEchoTapPanRow(1, 0); }, {"A1 CC00007F", "A1 CC000100"}},
    {"tap 2 hard right", [] { return BuildEchoTapPanRow(2, 100); }, {"A1 CC010000", "A1 CC01017F"}},
    {"tap 4 time 1100 ms", [] { return BuildEchoTapTimeRow(4, 127); }, {"A1 CD037F"}},
    {"output volume SURROUND", [] { return BuildOutputVolumeRow(OutSurround, 35); }, {"A1 897FF000"}},
    {"effect send CENTER",
     [] { return BuildOutputLevelRow(OutLevelKnob::Fx, OutCenter, 5); },
     {"A1 A5000416F04C", "A1 A5010416F04C"}},
    {"delay RECORD 40 ms",
     [] { return BuildOutputLevelRow(OutLevelKnob::Delay, OutRecord, 89); },
     {"A1 A00666", "A1 A00766"}},
    {"limiter threshold MAIN",
     [] { return BuildOutputRow(OutChannelParam::LimiterThreshold, OutMain, ScaleId::Thr, 22); },
     {"A1 860043", "A1 860143"}},
    {"output band frequency",
     [] { return BuildOutputBandRow(OutBandParam::Freq, OutSubwoofer, 0, 180); },
     {"A1 8E050046F040"}},
    {"subwoofer low-pass from the 45-row table",
     [] { return BuildOutputFilterRow(OutFilterParam::LpfFreq, OutSubwoofer, 44); },
     {"A1 930108F000"}},
    {"center low-pass from the 128-row table",
     [] { return BuildOutputFilterRow(OutFilterParam::LpfFreq, OutCenter, 100); },
     {"A1 930064F000"}},
    {"center high-pass from the 45-row table",
     [] { return BuildOutputFilterRow(OutFilterParam::HpfFreq, OutCenter, 0); },
     {"A1 950000F031"}},
    {"slope by type row",
     [] { return BuildOutputFilterRow(OutFilterParam::HpfSlope, OutSubwoofer, 2); },
     {"A1 940102"}},

    // Rows outside their scale send nothing.
    {"volume row 36", [] { return BuildMasterVolumeRow(MasterParam::EffectVolume, 36); }, {}},
    {"key row 15", [] { return BuildMusicKeyRow(15); }, {}},
    {"shift row -1", [] { return BuildFrequencyShiftRow(-1); }, {}},
    {"pan row 101", [] { return BuildEchoTapPanRow(1, 101); }, {}},
    {"subwoofer low-pass past its 45 rows",
     [] { return BuildOutputFilterRow(OutFilterParam::LpfFreq, OutSubwoofer, 100); },
     {}},
    {"switch has no scale", [] { return BuildInputRow(InputParam::CompOn, kAll, ScaleId::Count, 1); }, {}},
};

// ValuesIn runs every entry of kRowCases, and the PrintTo above puts the case's name in failure
// messages.
INSTANTIATE_TEST_SUITE_P(RegisterMapRows, RowTable, ::testing::ValuesIn(kRowCases));

} // namespace
} // namespace zel
