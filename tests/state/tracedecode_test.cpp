// The decoded trace: every kind of register command the editor sends,
// read back as the parameter, channel and value text it stands for.

#include "controls/registermap_rows.h"
#include "state/paramtable.h"
#include "state/recordtable.h"
#include "state/store.h"
#include "state/tracedecode.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// Decodes each command in order, one line per command. A row that writes several commands
// therefore yields several lines, compared in the same order.
QStringList Decoded(const CommandList &commands)
{
    QStringList out;
    for (const TCOMMAND_MSG &c : commands)
        out.append(DecodeRegisterCommand(c.sCmd, c.sVal));
    return out;
}

// A label for SCOPED_TRACE, the commands one builder produced, and the decoded line expected for
// each of those commands.
struct KindCase
{
    const char *kind;
    CommandList commands;
    QStringList expected;
};

TEST(TraceDecode, EachRegisterKindReadsAsNameChannelAndValue)
{
    // One case per kind of write. Rows that reach several channels produce one line per channel.
    // ALL mode on microphone 1 gives MIC1, MIC2 and MIC3 lines; music and the paired output fields
    // give two lines each. Only the first command of the echo type row is checked.
    const KindCase cases[] = {
        {"master, two-part value", BuildMasterVolumeRow(MasterParam::MicVolume, 32), {u"A1 A96CF000 = MIC VOL  -3"_s}},
        {"input, one microphone",
         BuildInputRow(InputParam::Gate, InputTarget::Microphones(false, 2), ScaleId::Gate, 0),
         {u"A1 810100 = MIC2 NOISE GATE  OFF"_s}},
        {"input, ALL mode on three channels",
         BuildInputRow(InputParam::CompRatio, InputTarget::Microphones(true, 1), ScaleId::Ratio, 1),
         {u"A1 EA0040 = MIC1 RATIO  1/2"_s, u"A1 EA0140 = MIC2 RATIO  1/2"_s, u"A1 EA0240 = MIC3 RATIO  1/2"_s}},
        {"input, music on both channels",
         BuildInputRow(InputParam::Gain, InputTarget::Music(), ScaleId::InGain, kInGainRowZeroDb),
         {u"A1 80035AF000 = MUSIC INPUT  0.0"_s, u"A1 80045AF000 = MUSIC INPUT  0.0"_s}},
        {"EQ bypass switch (00 = bypassed)",
         BuildInputEqBypass(InputTarget::Microphones(false, 3), true),
         {u"A1 AC0200 = MIC3 EQ BYPASS  ON"_s}},
        {"compressor switch",
         BuildInputCompressorOn(InputTarget::Music(), true),
         {u"A1 E6037F = MUSIC COMPRESSOR  ON"_s, u"A1 E6047F = MUSIC COMPRESSOR  ON"_s}},
        {"frequency shift: switch and amount",
         BuildFrequencyShiftRow(10),
         {u"A1 C140 = FBC  OFF"_s, u"A1 C000 = FBC  OFF"_s}},
        {"music key: switch and key",
         BuildMusicKeyRow(8),
         {u"A1 B07F = MUSIC KEY  ON"_s, u"A1 B141 = MUSIC KEY  ＃1"_s}},
        {"effect level", BuildEffectRow(EffectParam::EchoLevel, ScaleId::Pct, 100), {u"A1 C87F = ECHO LEVEL  100"_s}},
        {"effect phase pair",
         BuildEffectRow(EffectParam::ReverbPhase, ScaleId::Phase, 1),
         {u"A1 CF0201 = REVERB PHASE  180"_s, u"A1 CF0301 = REVERB PHASE  180"_s}},
        {"echo tap time", BuildEchoTapTimeRow(3, 0), {u"A1 CD0200 = ECHO TAP TIME 3  0"_s}},
        {"echo tap pan",
         BuildEchoTapPanRow(2, 100),
         {u"A1 CC010000 = ECHO TAP 2 LEFT LEVEL  0"_s, u"A1 CC01017F = ECHO TAP 2 RIGHT LEVEL  100"_s}},
        {"echo type", {BuildEchoType(3).first()}, {u"A1 C302 = ECHO TYPE  3"_s}},
        {"reverb type", BuildEffectRow(EffectParam::ReverbType, ScaleId::RevType, 4), {u"A1 B304 = REVERB TYPE  5"_s}},
        {"output volume", BuildOutputVolumeRow(OutSurround, kVolRowZeroDb), {u"A1 897FF000 = SURROUND VOLUME  0"_s}},
        {"output send routed to two channels",
         BuildOutputLevelRow(OutLevelKnob::Fx, OutCenter, 0),
         {u"A1 A5000400F000 = CENTER EFFECT SEND  -Inf"_s, u"A1 A5010400F000 = CENTER EFFECT SEND  -Inf"_s}},
        {"output limiter pair",
         BuildOutputRow(OutChannelParam::LimiterThreshold, OutMain, ScaleId::Thr, 42),
         {u"A1 86007F = MAIN LIMITER THRESHOLD  0"_s, u"A1 86017F = MAIN LIMITER THRESHOLD  0"_s}},
        {"output EQ band",
         BuildOutputBandRow(OutBandParam::Gain, OutSubwoofer, 2, kEqGainRowZeroDb),
         {u"A1 8D050240 = SUBWOOFER EQ BAND 3 GAIN  0"_s}},
        {"output filter slope",
         BuildOutputFilterSlope(OutFilterParam::HpfSlope, OutCenter, 2),
         {u"A1 940002 = CENTER HPF TYPE  -24"_s}},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        // An empty command list stops the test here, rather than showing up as a mismatch against
        // the expected lines.
        ASSERT_FALSE(c.commands.isEmpty());
        EXPECT_EQ(Decoded(c.commands), c.expected);
    }
}

// An EQ band row is a single A3 command whose text repeats the raw value and numbers the band from
// 1 with two digits: index 5 reads "BAND 06". The frequency and Q texts are computed from the same
// scales, so the test does not depend on their printed form.
TEST(TraceDecode, EqBandWritesNameTheInputBandAndTheirValues)
{
    const CommandList peq
        = BuildInputEqBandRows(InputTarget::Microphones(false, 2), EqMode::Parametric, 5, kEqGainRowZeroDb, 100, 10);
    ASSERT_EQ(peq.size(), 1);
    EXPECT_EQ(DecodeRegisterCommand(peq[0].sCmd, peq[0].sVal),
              u"A3 %1 = MIC2 PEQ BAND 06  GAIN 0  FREQ %2  Q %3"_s.arg(
                  peq[0].sVal, QString::number(double(Scales::PeqFreq().Num(100))),
                  QString::number(double(Scales::PeqQ().Num(10)))));
    // The graphic EQ text carries gain and frequency but no Q. Band 14 reads as "BAND 15", and
    // kEqGainLastRow reads as gain 12.
    const CommandList geq = BuildInputEqBandRows(InputTarget::Music(), EqMode::Graphic, 14, kEqGainLastRow, 3, 0);
    ASSERT_EQ(geq.size(), 1);
    EXPECT_EQ(DecodeRegisterCommand(geq[0].sCmd, geq[0].sVal),
              u"A3 %1 = MUSIC GEQ BAND 15  GAIN 12  FREQ %2"_s.arg(geq[0].sVal,
                                                                   QString::number(double(Scales::GeqFreq().Num(3)))));
}

// Every row of every parameter of the table, sent to each of its channels,
// decodes to that parameter and the row's text: the decoder and the
// builders agree everywhere, not just in the examples.
TEST(TraceDecode, EveryParameterRowDecodesToItsNameAndText)
{
    // Walks every parameter, every channel of its scope and every row of its scale. A switch has
    // no scale (ScaleId::Count), so it gets only rows 0 and 1.
    for (const ParamDef &def : ParamTable()) {
        const bool flag = def.scale == ScaleId::Count;
        const int last = flag ? 1 : Scale_Of(def.scale).Last();
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            // Only an input parameter on a microphone channel gets a Microphones target; channel 0
            // and every other scope use the Music target.
            const InputTarget target = ch == 0 || def.scope != ParamScope::Input ? InputTarget::Music()
                                                                                 : InputTarget::Microphones(false, ch);
            for (int value = 0; value <= last; ++value) {
                // For InvertedGain parameters the expected text is that of the mirrored row: value
                // 0 is compared with the text of kEqGainLastRow.
                const int row = def.code == ImageCode::InvertedGain ? kEqGainLastRow - value : value;
                for (const TCOMMAND_MSG &c : BuildParamCommands(def, target, ch, value)) {
                    const QString line = DecodeRegisterCommand(c.sCmd, c.sVal);
                    SCOPED_TRACE((c.sCmd + u' ' + c.sVal).toStdString());
                    // The trailing space means the name must be followed by a separator in the
                    // line, not merely start a longer word.
                    EXPECT_TRUE(line.contains(QString::fromUtf16(def.name) + u' ')) << line.toStdString();
                    if (flag || def.reg == RegisterKind::FrequencyShift || def.reg == RegisterKind::MusicKey)
                        continue; // switches read as ON/OFF, checked above
                    // The value text must end the line after two spaces, as in the hand-written
                    // examples of the first test.
                    EXPECT_TRUE(line.endsWith(u"  "_s + ParamValueText(def, row)))
                        << line.toStdString() << " row " << row;
                }
            }
        }
    }
}

// Every row of every record field the decoder names from the record table,
// sent to each copy, decodes to that copy's title and a value: no copy's
// commands are taken for another's.
TEST(TraceDecode, EveryRecordFieldRowDecodesToItsCopysTitle)
{
    // One store is reused throughout: def.set writes each row into it just before the record's
    // commands are built from it, so the commands carry that row.
    ParameterStore store;
    for (const RecordDef &def : RecordTable()) {
        // Only record fields with a trace title are named by the decoder; the others are skipped.
        if (!def.traceTitle)
            continue;
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            for (int i = 0; i < IndexCount(def.scope); ++i) {
                const QString title = RecordTraceTitle(def, ch, i);
                for (int row = 0; row < RecordRowCount(def, ch); ++row) {
                    def.set(store, ch, i, row);
                    for (const TCOMMAND_MSG &c : BuildRecordCommands(def, store, InputTarget::Music(), ch, i)) {
                        const QString line = DecodeRegisterCommand(c.sCmd, c.sVal);
                        SCOPED_TRACE((c.sCmd + u' ' + c.sVal).toStdString());
                        // The " = " before the title and two spaces after it pin the title as the
                        // whole name, so one copy's title cannot pass as part of another's.
                        EXPECT_TRUE(line.contains(u" = "_s + title + u"  "_s)) << line.toStdString();
                    }
                }
            }
        }
    }
}

// Other command classes, empty values, non-hex characters and register values the decoder does not
// accept must all decode to an empty string.
TEST(TraceDecode, AnythingElseIsNotDecoded)
{
    const struct
    {
        const char *cls;
        const char *value;
    } cases[] = {
        {"F1", "USB CON"},        {"B5", ""},       {"A1", "FF00"},         {"A1", "A9XXXXXX"},
        {"A1", "A97FF0"},         {"A1", ""},       {"A3", "0005404CF03C"}, {"A3", "0905404CF03C25"},
        {"A3", "000F404CF03C25"}, {"A1", "E90500"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(DecodeRegisterCommand(QString::fromLatin1(c.cls), QString::fromLatin1(c.value)).isEmpty())
            << c.cls << " " << c.value;
    // DecodeTraceLine takes the class and value joined by '-'. A line with anything before the
    // class, or one holding an undecodable command, gives an empty string.
    EXPECT_EQ(DecodeTraceLine(u"A1-A96CF000"_s), u"A1 A96CF000 = MIC VOL  -3"_s);
    EXPECT_TRUE(DecodeTraceLine(u"XXX:A1-A96CF000"_s).isEmpty());
    EXPECT_TRUE(DecodeTraceLine(u"F1-USB CON"_s).isEmpty());
}

} // namespace
} // namespace zel
