/*
 * Checks that each register-map builder turns one control change into the exact device commands,
 * in sending order, or sends nothing when the input cannot be encoded. Most of the checks sit in
 * one constant table of cases. Each case holds a lambda that calls a single builder, plus the
 * expected commands flattened to "CLASS VALUE" texts by Texts, so one comparison catches wrong
 * bytes, wrong order, extra commands and missing commands. Further tests go through the
 * output-level routing cell by cell, the channel bytes of each output, the echo tap defaults per
 * echo type, the inputs that must be refused, and the code forms accepted by IsValidCode. Each
 * case builds a fresh CommandList, so no state is shared between tests.
 */
#include "controls/registermap.h"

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

// Commands written as "CLASS VALUE", in sending order.
QStringList Texts(const CommandList &list)
{
    // The texts are kept in the order the builder put the commands in, because the tests compare
    // order as well as content.
    QStringList texts;
    for (const TCOMMAND_MSG &cmd : list) {
        // A command with class A1 and value 80005AF000 becomes "A1 80005AF000", which is the form
        // used by every expected list below.
        texts.append(cmd.sCmd + u' ' + cmd.sVal);
        // Every command checked in this file must carry iVal 0, so the class and value texts are
        // the whole message. A builder that set iVal would fail every case that uses it, even when
        // its texts were right.
        EXPECT_EQ(cmd.iVal, 0);
    }
    return texts;
}

// One row of the address table. An empty expected list means the builder must send nothing for
// that input.
struct Case
{
    const char *name;
    // The builder is deferred in a std::function so the table can be a constant array and each
    // builder runs only inside its own test instance.
    std::function<CommandList()> build;
    QStringList expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// raw bytes when a parameterised test fails.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// In ALL mode most input parameters go to channels 00, 01 and 02 in that order. The high-pass
// filter and EQ bands go to 00 only.
const InputTarget kAll = InputTarget::Microphones(true, 2);
// A single microphone maps to channel byte number minus one: microphone 1 is 00, microphone 2 is
// 01, microphone 3 is 02.
const InputTarget kMic1 = InputTarget::Microphones(false, 1);
const InputTarget kMic2 = InputTarget::Microphones(false, 2);
const InputTarget kMic3 = InputTarget::Microphones(false, 3);
// Music goes to 03 and then 04 for the per-channel input registers, but an EQ band goes to 03
// alone.
const InputTarget kMusic = InputTarget::Music();

// Empty fixture that exists only so each row of kAddressCases can run as its own test.
class AddressTable : public ::testing::TestWithParam<Case>
{ };

TEST_P(AddressTable, SendsExactCommandsInOrder)
{
    // The whole lists are compared, so one wrong byte, a swapped order, an extra command or a
    // missing command fails the row.
    EXPECT_EQ(Texts(GetParam().build()), GetParam().expected);
}

// One row per address (and per channel rule where it differs), plus the
// documented edge cases.
const Case kAddressCases[] = {
    // Input channels: ALL mode goes to 00, 01, 02; EACH to the selected
    // microphone; music to 03 then 04.
    {"80 gain ALL",
     [] { return BuildInputParam(InputParam::Gain, kAll, u"5AF000"); },
     {"A1 80005AF000", "A1 80015AF000", "A1 80025AF000"}},
    {"80 gain music",
     [] { return BuildInputParam(InputParam::Gain, kMusic, u"10F010"); },
     {"A1 800310F010", "A1 800410F010"}},
    {"81 gate EACH mic 2", [] { return BuildInputParam(InputParam::Gate, kMic2, u"0A"); }, {"A1 81010A"}},
    {"82 hpf ALL goes to 00 only", [] { return BuildInputParam(InputParam::Hpf, kAll, u"0B"); }, {"A1 82000B"}},
    {"82 hpf music both sides",
     [] { return BuildInputParam(InputParam::Hpf, kMusic, u"7F"); },
     {"A1 82037F", "A1 82047F"}},
    {"83 lpf ALL OFF row", [] { return BuildInputParam(InputParam::Lpf, kAll, u"80"); }, {"A1 830080"}},
    {"83 lpf EACH mic 3", [] { return BuildInputParam(InputParam::Lpf, kMic3, u"40"); }, {"A1 830240"}},
    {"AC bypass on mic 3 EACH", [] { return BuildInputEqBypass(kMic3, true); }, {"A1 AC0200"}},
    {"AC EQ active ALL", [] { return BuildInputEqBypass(kAll, false); }, {"A1 AC007F", "A1 AC017F", "A1 AC027F"}},
    {"AC bypass music", [] { return BuildInputEqBypass(kMusic, true); }, {"A1 AC0300", "A1 AC0400"}},
    {"E6 compressor on ALL",
     [] { return BuildInputCompressorOn(kAll, true); },
     {"A1 E6007F", "A1 E6017F", "A1 E6027F"}},
    {"E6 compressor off EACH mic 1", [] { return BuildInputCompressorOn(kMic1, false); }, {"A1 E60000"}},
    {"E7 attack music",
     [] { return BuildInputParam(InputParam::CompAttack, kMusic, u"25"); },
     {"A1 E70325", "A1 E70425"}},
    {"E8 release EACH mic 1", [] { return BuildInputParam(InputParam::CompRelease, kMic1, u"11"); }, {"A1 E80011"}},
    {"E9 threshold ALL",
     [] { return BuildInputParam(InputParam::CompThreshold, kAll, u"4F"); },
     {"A1 E9004F", "A1 E9014F", "A1 E9024F"}},
    {"EA ratio music",
     [] { return BuildInputParam(InputParam::CompRatio, kMusic, u"40"); },
     {"A1 EA0340", "A1 EA0440"}},
    {"EB comp gain EACH mic 2", [] { return BuildInputParam(InputParam::CompGain, kMic2, u"7F"); }, {"A1 EB017F"}},

    // EQ bands: one command, one channel.
    {"A3 band 6 of mic 1 at 0 dB, ALL",
     [] { return BuildInputEqBand(kAll, 5, u"40", u"04F000", u"0F"); },
     {"A3 00054004F0000F"}},
    {"A3 graphic band 15 EACH mic 2",
     [] { return BuildInputEqBand(kMic2, 14, u"7F", u"7FF07F", kGraphicEqQ); },
     {"A3 010E7F7FF07F25"}},
    {"A3 music on 03 only",
     [] { return BuildInputEqBand(kMusic, 10, u"00", u"1AF040", u"7C"); },
     {"A3 030A001AF0407C"}},

    // Front panel.
    {"A9 mic master", [] { return BuildMasterVolume(MasterParam::MicVolume, u"16F04C"); }, {"A1 A916F04C"}},
    {"A8 music master", [] { return BuildMasterVolume(MasterParam::MusicVolume, u"7FF000"); }, {"A1 A87FF000"}},
    {"D9 effect master", [] { return BuildMasterVolume(MasterParam::EffectVolume, u"00F000"); }, {"A1 D900F000"}},
    {"C0/C1 shift to OFF: amount first", [] { return BuildFrequencyShift(u"00", u"40"); }, {"A1 C140", "A1 C000"}},
    {"C0/C1 shift on: switch first", [] { return BuildFrequencyShift(u"7F", u"46"); }, {"A1 C07F", "A1 C146"}},
    {"B0/B1 flat 1 to natural: key first", [] { return BuildMusicKey(u"00", u"40"); }, {"A1 B140", "A1 B000"}},
    {"B0/B1 natural to sharp 1: switch first", [] { return BuildMusicKey(u"7F", u"41"); }, {"A1 B07F", "A1 B141"}},

    // Echo.
    {"C3 Triplet echo and its taps",
     [] { return BuildEchoType(4); },
     {"A1 C303", "A1 CD0066", "A1 CD014C", "A1 CD0240", "A1 CD0300", "A1 CC00007F", "A1 CC000100", "A1 CC010000",
      "A1 CC01017F", "A1 CC02007F", "A1 CC020100", "A1 CC030000", "A1 CC030100"}},
    {"C3 mono echo zeroes every tap",
     [] { return BuildEchoType(2); },
     {"A1 C301", "A1 CD0000", "A1 CD0100", "A1 CD0200", "A1 CD0300", "A1 CC000000", "A1 CC000100", "A1 CC010000",
      "A1 CC010100", "A1 CC020000", "A1 CC020100", "A1 CC030000", "A1 CC030100"}},
    {"C4 echo pre-high-pass", [] { return BuildEffectParam(EffectParam::EchoPreHp, u"7F"); }, {"A1 C47F"}},
    {"C5 echo tone gain", [] { return BuildEffectParam(EffectParam::EchoToneGain, u"40"); }, {"A1 C540"}},
    {"C6 echo tone frequency", [] { return BuildEffectParam(EffectParam::EchoToneFreq, u"76"); }, {"A1 C676"}},
    {"C8 echo level", [] { return BuildEffectParam(EffectParam::EchoLevel, u"64"); }, {"A1 C864"}},
    {"C9 echo delay", [] { return BuildEffectParam(EffectParam::EchoDelay, u"5C"); }, {"A1 C95C"}},
    {"CA echo feedback", [] { return BuildEffectParam(EffectParam::EchoFeedback, u"1A"); }, {"A1 CA1A"}},
    {"CB echo low damping", [] { return BuildEffectParam(EffectParam::EchoLowDamp, u"1C"); }, {"A1 CB1C"}},
    {"CC tap 3 pan", [] { return BuildEchoTapPan(3, u"65", u"1A"); }, {"A1 CC020065", "A1 CC02011A"}},
    {"CD tap 4 time", [] { return BuildEchoTapTime(4, u"7F"); }, {"A1 CD037F"}},
    {"CE echo send to reverb", [] { return BuildEffectParam(EffectParam::EchoRevSend, u"00"); }, {"A1 CE00"}},
    {"CF echo phase 00 then 01",
     [] { return BuildEffectParam(EffectParam::EchoPhase, u"01"); },
     {"A1 CF0001", "A1 CF0101"}},
    {"D0 echo low-pass OFF", [] { return BuildEffectParam(EffectParam::EchoLowPass, u"80F080"); }, {"A1 D080F080"}},
    {"D0 echo low-pass", [] { return BuildEffectParam(EffectParam::EchoLowPass, u"00F001"); }, {"A1 D000F001"}},
    {"D1 echo high damping", [] { return BuildEffectParam(EffectParam::EchoHighDamp, u"7F"); }, {"A1 D17F"}},

    // Reverb.
    {"B3 spring reverb", [] { return BuildEffectParam(EffectParam::ReverbType, u"1B"); }, {"A1 B31B"}},
    {"B4 reverb tone frequency", [] { return BuildEffectParam(EffectParam::ReverbToneFreq, u"7F"); }, {"A1 B47F"}},
    {"B5 reverb tone gain", [] { return BuildEffectParam(EffectParam::ReverbToneGain, u"40"); }, {"A1 B540"}},
    {"B6 reverb pre-high-pass", [] { return BuildEffectParam(EffectParam::ReverbPreHp, u"00"); }, {"A1 B600"}},
    {"B7 reverb level", [] { return BuildEffectParam(EffectParam::ReverbLevel, u"4E"); }, {"A1 B74E"}},
    {"BA reverb time", [] { return BuildEffectParam(EffectParam::ReverbTime, u"7F"); }, {"A1 BA7F"}},
    {"BB reverb high damping", [] { return BuildEffectParam(EffectParam::ReverbHighDamp, u"7F"); }, {"A1 BB7F"}},
    {"BE reverb pre-delay", [] { return BuildEffectParam(EffectParam::ReverbPreDelay, u"17"); }, {"A1 BE17"}},
    {"BF balance", [] { return BuildEffectParam(EffectParam::FxBalance, u"4E"); }, {"A1 BF4E"}},
    {"CF reverb phase 02 then 03",
     [] { return BuildEffectParam(EffectParam::ReverbPhase, u"00"); },
     {"A1 CF0200", "A1 CF0300"}},

    // Output volumes.
    {"88 MAIN volume", [] { return BuildOutputVolume(OutMain, u"7FF000"); }, {"A1 887FF000"}},
    {"8A CENTER volume", [] { return BuildOutputVolume(OutCenter, u"48F000"); }, {"A1 8A48F000"}},
    {"8B SUBWOOFER volume", [] { return BuildOutputVolume(OutSubwoofer, u"00F000"); }, {"A1 8B00F000"}},
    {"89 SURROUND volume", [] { return BuildOutputVolume(OutSurround, u"16F04C"); }, {"A1 8916F04C"}},
    {"84 RECORD volume", [] { return BuildOutputVolume(OutRecord, u"79F000"); }, {"A1 8479F000"}},

    // Output levels and delay (the full routing has its own table below).
    {"A3.. mic level MAIN left",
     [] { return BuildOutputLevel(OutLevelKnob::Mic, OutMain, u"7FF000"); },
     {"A1 A3007FF000"}},
    {"A3.. mic level RECORD pair",
     [] { return BuildOutputLevel(OutLevelKnob::Mic, OutRecord, u"7FF000"); },
     {"A1 A3067FF000", "A1 A3077FF000"}},
    {"A4 music CENTER from both sources",
     [] { return BuildOutputLevel(OutLevelKnob::Music, OutCenter, u"40F000"); },
     {"A1 A4000440F000", "A1 A4010440F000"}},
    {"A5 effect CENTER from both sources",
     [] { return BuildOutputLevel(OutLevelKnob::Fx, OutCenter, u"16F04C"); },
     {"A1 A5000416F04C", "A1 A5010416F04C"}},
    {"A5 effect RECORD left to left, right to right",
     [] { return BuildOutputLevel(OutLevelKnob::Fx, OutRecord, u"16F04C"); },
     {"A1 A5000616F04C", "A1 A5010716F04C"}},
    {"A0 delay SURROUND right",
     [] { return BuildOutputLevel(OutLevelKnob::DelayR, OutSurround, u"66"); },
     {"A1 A00366"}},
    {"A0 delay RECORD pair",
     [] { return BuildOutputLevel(OutLevelKnob::Delay, OutRecord, u"0E"); },
     {"A1 A0060E", "A1 A0070E"}},
    {"right knob beside CENTER sends nothing",
     [] { return BuildOutputLevel(OutLevelKnob::MicR, OutCenter, u"7FF000"); },
     {}},

    // Per-channel output registers: pairs get both, RECORD has no limiter or EQ.
    {"A2 phase RECORD pair",
     [] { return BuildOutputParam(OutChannelParam::Phase, OutRecord, u"01"); },
     {"A1 A20601", "A1 A20701"}},
    {"A2 phase CENTER", [] { return BuildOutputParam(OutChannelParam::Phase, OutCenter, u"01"); }, {"A1 A20401"}},
    {"85 limiter on MAIN", [] { return BuildOutputLimiterOn(OutMain, true); }, {"A1 85007F", "A1 85017F"}},
    {"85 limiter RECORD none", [] { return BuildOutputLimiterOn(OutRecord, true); }, {}},
    {"86 threshold SURROUND",
     [] { return BuildOutputParam(OutChannelParam::LimiterThreshold, OutSurround, u"43"); },
     {"A1 860243", "A1 860343"}},
    {"86 threshold RECORD none",
     [] { return BuildOutputParam(OutChannelParam::LimiterThreshold, OutRecord, u"43"); },
     {}},
    {"90 attack CENTER",
     [] { return BuildOutputParam(OutChannelParam::LimiterAttack, OutCenter, u"47"); },
     {"A1 900447"}},
    {"91 release SUBWOOFER",
     [] { return BuildOutputParam(OutChannelParam::LimiterRelease, OutSubwoofer, u"59"); },
     {"A1 910559"}},
    {"8C EQ bypassed MAIN", [] { return BuildOutputEqBypass(OutMain, true); }, {"A1 8C0000", "A1 8C0100"}},
    {"8C EQ active SUBWOOFER", [] { return BuildOutputEqBypass(OutSubwoofer, false); }, {"A1 8C057F"}},
    {"8C RECORD none", [] { return BuildOutputEqBypass(OutRecord, true); }, {}},
    {"8D band gain SUBWOOFER band 3",
     [] { return BuildOutputBand(OutBandParam::Gain, OutSubwoofer, 2, u"40"); },
     {"A1 8D050240"}},
    {"8E band frequency MAIN band 1",
     [] { return BuildOutputBand(OutBandParam::Freq, OutMain, 0, u"04F015"); },
     {"A1 8E000004F015", "A1 8E010004F015"}},
    {"8F Q SURROUND band 2",
     [] { return BuildOutputBand(OutBandParam::Q, OutSurround, 1, u"25"); },
     {"A1 8F020125", "A1 8F030125"}},
    {"8F Q RECORD none", [] { return BuildOutputBand(OutBandParam::Q, OutRecord, 1, u"25"); }, {}},

    // Output filters: CENTER 00, SUBWOOFER 01, nothing elsewhere.
    {"92 low-pass slope CENTER -24",
     [] { return BuildOutputFilterSlope(OutFilterParam::LpfSlope, OutCenter, 2); },
     {"A1 920002"}},
    {"93 low-pass SUBWOOFER",
     [] { return BuildOutputFilter(OutFilterParam::LpfFreq, OutSubwoofer, u"08F000"); },
     {"A1 930108F000"}},
    {"93 low-pass CENTER",
     [] { return BuildOutputFilter(OutFilterParam::LpfFreq, OutCenter, u"7FF000"); },
     {"A1 93007FF000"}},
    {"94 high-pass slope SUBWOOFER -12",
     [] { return BuildOutputFilterSlope(OutFilterParam::HpfSlope, OutSubwoofer, 1); },
     {"A1 940101"}},
    {"95 high-pass CENTER",
     [] { return BuildOutputFilter(OutFilterParam::HpfFreq, OutCenter, u"00F031"); },
     {"A1 950000F031"}},
    {"95 high-pass MAIN none", [] { return BuildOutputFilter(OutFilterParam::HpfFreq, OutMain, u"00F031"); }, {}},
    {"92 slope RECORD none", [] { return BuildOutputFilterSlope(OutFilterParam::LpfSlope, OutRecord, 0); }, {}},
};

// Each row becomes a separately named instance, so one bad row does not hide the others.
INSTANTIATE_TEST_SUITE_P(RegisterMap, AddressTable, ::testing::ValuesIn(kAddressCases));

// The level routing of the output page, cell by cell.
TEST(RegisterMap, OutputLevelRoutingTable)
{
    using K = OutLevelKnob;
    // The order of this array sets the column order of expected. Each plain knob is followed by
    // its right-hand partner.
    const K knobs[] = {K::Mic, K::MicR, K::Music, K::MusicR, K::Fx, K::FxR, K::Delay, K::DelayR};
    // One row per output, in value order MAIN, CENTER, SUBWOOFER, SURROUND, RECORD. An empty cell
    // means that knob has no register on that output. For example, Music on RECORD sends both
    // A40006 and A40107 (left source to 06, right source to 07), while MusicR on CENTER sends
    // nothing.
    const QList<QStringList> expected[5] = {
        {{"A300"}, {"A301"}, {"A40000"}, {"A40101"}, {"A50000"}, {"A50101"}, {"A000"}, {"A001"}},
        {{"A304"}, {}, {"A40004", "A40104"}, {}, {"A50004", "A50104"}, {}, {"A004"}, {}},
        {{"A305"}, {}, {"A40005", "A40105"}, {}, {"A50005", "A50105"}, {}, {"A005"}, {}},
        {{"A302"}, {"A303"}, {"A40002"}, {"A40103"}, {"A50002"}, {"A50103"}, {"A002"}, {"A003"}},
        {{"A306", "A307"}, {}, {"A40006", "A40107"}, {}, {"A50006", "A50107"}, {}, {"A006", "A007"}, {}},
    };
    // Indexing with out - 1 relies on OutMain being 1 and the outputs running without gaps up to
    // OutRecord. OutputChannelBytes below shows the same thing, since 0 and 6 have no channels.
    for (int out = OutMain; out <= OutRecord; ++out) {
        for (int k = 0; k < 8; ++k) {
            // The output and knob index are streamed so a failure names the exact cell.
            EXPECT_EQ(OutputLevelPrefixes(knobs[k], out), expected[out - 1][k]) << "output " << out << " knob " << k;
        }
    }
}

// Maps each output to its channel bytes. Paired outputs get a left and a right byte, single
// outputs get one byte, and values outside 1 to 5 get none, which is why builders send nothing for
// them.
TEST(RegisterMap, OutputChannelBytes)
{
    EXPECT_EQ(OutputChannels(OutMain), QStringList({"00", "01"}));
    EXPECT_EQ(OutputChannels(OutCenter), QStringList({"04"}));
    EXPECT_EQ(OutputChannels(OutSubwoofer), QStringList({"05"}));
    EXPECT_EQ(OutputChannels(OutSurround), QStringList({"02", "03"}));
    EXPECT_EQ(OutputChannels(OutRecord), QStringList({"06", "07"}));
    // An empty list for out-of-range outputs is what makes the "output 0" and "output 6" builders
    // further down return nothing.
    EXPECT_TRUE(OutputChannels(0).isEmpty());
    EXPECT_TRUE(OutputChannels(6).isEmpty());
}

// Echo tap defaults are always twelve commands: four tap times in tap order, then for each tap its
// two pan bytes, index 00 before 01.
TEST(RegisterMap, TapDefaultsOfEveryEchoType)
{
    // Every tap time and every pan byte at 00. Echo types 1 and 2 both produce this list.
    const QStringList silent
        = {"A1 CD0000",   "A1 CD0100",   "A1 CD0200",   "A1 CD0300",   "A1 CC000000", "A1 CC000100",
           "A1 CC010000", "A1 CC010100", "A1 CC020000", "A1 CC020100", "A1 CC030000", "A1 CC030100"};
    EXPECT_EQ(Texts(EchoTapDefaults(1)), silent);
    EXPECT_EQ(Texts(EchoTapDefaults(2)), silent);
    // Type 3 sets only taps 1 and 2 and leaves taps 3 and 4 silent.
    EXPECT_EQ(Texts(EchoTapDefaults(3)),
              QStringList({"A1 CD0066", "A1 CD014C", "A1 CD0200", "A1 CD0300", "A1 CC00007F", "A1 CC000100",
                           "A1 CC010000", "A1 CC01017F", "A1 CC020000", "A1 CC020100", "A1 CC030000", "A1 CC030100"}));
    // Type 5 sets all four taps, so this is the fullest case.
    EXPECT_EQ(Texts(EchoTapDefaults(5)),
              QStringList({"A1 CD0066", "A1 CD014C", "A1 CD0240", "A1 CD037F", "A1 CC00007F", "A1 CC000100",
                           "A1 CC010000", "A1 CC01017F", "A1 CC02007F", "A1 CC020100", "A1 CC030000", "A1 CC03017F"}));
    // BuildEchoType sends the type command first and then the twelve tap defaults, so 1 + 12 = 13.
    const CommandList multi = BuildEchoType(5);
    ASSERT_EQ(multi.size(), 13);
    // The type byte is one less than the argument: 5 gives C304, just as 4 gives C303 and 2 gives
    // C301 in the table above.
    EXPECT_EQ(multi.front().sVal, QStringLiteral("C304"));
}

// Input that cannot become a valid command sends nothing at all rather
// than something half-formed.
TEST(RegisterMap, RefusesWhatItCannotEncode)
{
    // Each entry pairs a description with a builder call that must be refused. The rules shown
    // here: codes are upper-case hex. A single byte is at most 7F, and 80 is allowed only on the
    // input low-pass. 80F080 is allowed only on the echo low-pass. Microphones run 1 to 3, EQ
    // bands 0 to 14, taps 1 to 4, echo types 1 to 5, outputs 1 to 5, output bands 0 to 2 and
    // slopes 0 to 2. A switch code must be 00 or 7F.
    const std::pair<const char *, std::function<CommandList()>> refused[] = {
        {"lower-case code", [] { return BuildInputParam(InputParam::Gate, kAll, u"7f"); }},
        {"byte above 7F", [] { return BuildInputParam(InputParam::Gate, kAll, u"80"); }},
        {"80 beyond the low-pass", [] { return BuildInputParam(InputParam::Hpf, kAll, u"80"); }},
        {"81 past the low-pass OFF", [] { return BuildInputParam(InputParam::Lpf, kAll, u"81"); }},
        {"not hex", [] { return BuildInputParam(InputParam::Gate, kAll, u"1G"); }},
        {"signed text", [] { return BuildInputParam(InputParam::Gate, kAll, u"+1"); }},
        {"empty code", [] { return BuildInputParam(InputParam::Gate, kAll, u""); }},
        {"one-byte code for a two-part register", [] { return BuildInputParam(InputParam::Gain, kAll, u"40"); }},
        {"two-part without F0", [] { return BuildMasterVolume(MasterParam::MicVolume, u"16F14C"); }},
        {"two-part OFF outside echo low-pass", [] { return BuildMasterVolume(MasterParam::MicVolume, u"80F080"); }},
        {"two-part with a fine part above 7F", [] { return BuildOutputVolume(OutMain, u"16F080"); }},
        {"microphone 4", [] { return BuildInputParam(InputParam::Gate, InputTarget::Microphones(false, 4), u"00"); }},
        {"microphone 0", [] { return BuildInputEqBypass(InputTarget::Microphones(false, 0), true); }},
        {"EQ band 15", [] { return BuildInputEqBand(kAll, 15, u"40", u"04F000", u"0F"); }},
        {"EQ band -1", [] { return BuildInputEqBand(kAll, -1, u"40", u"04F000", u"0F"); }},
        {"EQ band one-byte frequency", [] { return BuildInputEqBand(kAll, 1, u"40", u"04", u"0F"); }},
        {"tap 0", [] { return BuildEchoTapTime(0, u"10"); }},
        {"tap 5", [] { return BuildEchoTapPan(5, u"10", u"10"); }},
        {"echo type 0", [] { return BuildEchoType(0); }},
        {"echo type 6", [] { return BuildEchoType(6); }},
        {"output 0", [] { return BuildOutputVolume(0, u"7FF000"); }},
        {"output 6", [] { return BuildOutputLevel(OutLevelKnob::Mic, 6, u"7FF000"); }},
        {"delay with a two-part code", [] { return BuildOutputLevel(OutLevelKnob::Delay, OutMain, u"7FF000"); }},
        {"output band 3", [] { return BuildOutputBand(OutBandParam::Gain, OutMain, 3, u"40"); }},
        {"filter slope 3", [] { return BuildOutputFilterSlope(OutFilterParam::HpfSlope, OutCenter, 3); }},
        {"slope code 03", [] { return BuildOutputFilter(OutFilterParam::LpfSlope, OutCenter, u"03"); }},
        {"slope builder on a frequency", [] { return BuildOutputFilterSlope(OutFilterParam::HpfFreq, OutCenter, 1); }},
        {"shift switch neither on nor off", [] { return BuildFrequencyShift(u"40", u"40"); }},
        {"key with a two-part code", [] { return BuildMusicKey(u"7F", u"41F000"); }},
    };
    // Every refused builder must return an empty list, so no partial command sequence ever reaches
    // the device.
    for (const auto &[name, build] : refused)
        EXPECT_TRUE(build().isEmpty()) << name;
}

// Checks IsValidCode against each ValueForm directly, without going through a builder.
TEST(RegisterMap, CodeForms)
{
    // One expected verdict for a code text checked in a given form.
    struct Row
    {
        const char16_t *code;
        ValueForm form;
        bool valid;
    };
    // Byte means exactly two upper-case hex digits from 00 to 7F. ByteOrLpfOff also accepts
    // exactly 80. TwoPart means six characters: a coarse byte, a literal F0, then a fine byte,
    // each byte at most 7F. TwoPartOrEchoLpfOff adds only the exact text 80F080, so 80F000 is
    // still refused.
    const Row rows[] = {
        {u"00", ValueForm::Byte, true},
        {u"7F", ValueForm::Byte, true},
        {u"80", ValueForm::Byte, false},
        {u"80", ValueForm::ByteOrLpfOff, true},
        {u"81", ValueForm::ByteOrLpfOff, false},
        {u"0", ValueForm::Byte, false},
        {u"000", ValueForm::Byte, false},
        {u"16F04C", ValueForm::TwoPart, true},
        {u"7FF07F", ValueForm::TwoPart, true},
        {u"16f04c", ValueForm::TwoPart, false},
        {u"16F0", ValueForm::TwoPart, false},
        {u"80F080", ValueForm::TwoPart, false},
        {u"80F080", ValueForm::TwoPartOrEchoLpfOff, true},
        {u"80F000", ValueForm::TwoPartOrEchoLpfOff, false},
    };
    // The code is streamed so a failing row shows which text it was.
    for (const Row &row : rows)
        EXPECT_EQ(IsValidCode(QStringView(row.code), row.form), row.valid)
            << QStringView(row.code).toString().toStdString();
}

} // namespace
} // namespace zel
