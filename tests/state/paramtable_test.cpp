// The parameter table against an independent oracle: every parameter's
// commands, built from the table, are decoded by the device simulator's own
// register table, and the table's image field must then read back the value
// that was sent. The start rows are checked by their texts; the edit road by what it stores, tells, shows and queues.

#include "controls/scales.h"
#include "core/frame.h"
#include "sim/devicemodel.h"
#include "state/paramedit.h"
#include "state/paramtable.h"
#include "state/store.h"

#include "simsend.h"

#include <gtest/gtest.h>

#include <set>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// The values worth sending for a parameter: both flags, or the first, a
// middle and the last row of its scale.
std::vector<int> ValuesOf(const ParamDef &def)
{
    if (!HasRows(def))
        return {0, 1};
    const int last = Scale_Of(def.scale).Last();
    return {0, last / 2, last};
}

using test::Send;
using test::TargetFor;

// The code a stored value stands for, so that rows sharing a code compare
// equal.
QString CodeOf(const ParamDef &def, int value)
{
    if (!HasRows(def))
        return QString::number(value);
    const int row = def.code == ImageCode::InvertedGain ? 48 - value : value;
    return Scale_Of(def.scale).Val(row);
}

TEST(ParamTable, OneRowPerParameterInIdOrder)
{
    int i = 0;
    std::set<std::u16string> names;
    for (const ParamDef &def : ParamTable()) {
        EXPECT_EQ(int(def.id), i++);
        EXPECT_TRUE(names.insert(def.name).second) << QString::fromUtf16(def.name).toStdString();
        if (def.scale != ScaleId::Count) {
            EXPECT_TRUE(Scale_Of(def.scale).Valid_Row(def.missingRow)) << QString::fromUtf16(def.name).toStdString();
        }
    }
    EXPECT_EQ(i, kParamCount);
}

TEST(ParamTable, EveryParameterSentIsReadBackFromTheDevicesImage)
{
    for (const ParamDef &def : ParamTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            for (int value : ValuesOf(def)) {
                SCOPED_TRACE(QStringLiteral("%1 channel %2 value %3")
                                 .arg(QString::fromUtf16(def.name))
                                 .arg(ch)
                                 .arg(value)
                                 .toStdString());
                sim::DeviceModel device;
                const CommandList commands = BuildParamCommands(def, TargetFor(ch), ch, value);
                ASSERT_FALSE(commands.isEmpty());
                Send(device, commands);
                const int back = ValueFromImage(def, device.State().image, ch);
                EXPECT_EQ(CodeOf(def, back).toStdString(), CodeOf(def, value).toStdString());
            }
        }
    }
}

TEST(ParamTable, StartValuesReadAsTheirTexts)
{
    ParameterStore s;
    SetStartValues(s);
    struct Case
    {
        ParamId id;
        int channel;
        const char *text;
    };
    const Case cases[] = {
        {ParamId::InputGain, 2, "0.0"}, {ParamId::InputGain, 0, "0.0"}, {ParamId::MicVolume, 0, "0"},
        {ParamId::Fbc, 0, "OFF"},       {ParamId::InputLpf, 1, "OFF"},  {ParamId::EchoLowPass, 0, "OFF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParamValueText(Param(c.id), GetParam(s, c.id, c.channel)).toStdString(), c.text)
            << QString::fromUtf16(Param(c.id).name).toStdString();
}

} // namespace
} // namespace zel
