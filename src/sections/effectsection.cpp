/*
 * The effect section's logic in store terms. Choosing an echo or reverb type stores the choice
 * and, when asked, queues its commands. kFaderRules maps each fader and processor to a parameter,
 * a pixel table, a reversal flag and an LED title. Reading goes from the stored value to a fader
 * row and then to a handle pixel (Effect_Fader_Row, Effect_Fader_Pixel). A move goes from a pixel
 * to the nearest row and then to a stored row written through SetField. StoredRow converts both
 * ways, since last - (last - r) = r.
 */
#include "sections/effectsection.h"

#include "controls/commandsender.h"
#include "controls/nearfind.h"
#include "controls/scales.h"
#include "sections/fieldedit.h"
#include "state/paramedit.h"
#include "state/store.h"

namespace zel {

namespace {

// Indexed by tap - 1 in Reset_Tap_Store.
constexpr int kTapResetTime[] = {102, 76, 64, 127};
constexpr int kTapResetPan[] = {0, 100, 0, 100};

struct FaderRuleRow
{
    EffectFader fader;
    EffectMode mode;
    EffectFaderRule rule;
};

// The low-pass has an echo row only, so looking it up for the reverb finds nothing. The tone gain
// rows are not reversed.
const FaderRuleRow kFaderRules[] = {
    {EffectFader::LowPass, EffectMode::Echo, {ParamId::EchoLowPass, PixelTableId::EchoLpf, true, "ECHO FILTER LPF"}},
    {EffectFader::HighPass, EffectMode::Echo, {ParamId::EchoPreHp, PixelTableId::FxPreHpf, true, "ECHO FILTER HPF"}},
    {EffectFader::HighPass,
     EffectMode::Reverb,
     {ParamId::ReverbPreHp, PixelTableId::FxPreHpf, true, "REVERB FILTER HPF"}},
    {EffectFader::ToneGain,
     EffectMode::Echo,
     {ParamId::EchoToneGain, PixelTableId::FxToneGain, false, "ECHO TONE GAIN"}},
    {EffectFader::ToneGain,
     EffectMode::Reverb,
     {ParamId::ReverbToneGain, PixelTableId::FxToneGain, false, "REVERB TONE GAIN"}},
    {EffectFader::ToneFreq,
     EffectMode::Echo,
     {ParamId::EchoToneFreq, PixelTableId::EchoToneFreq, true, "ECHO TONE FREQ"}},
    {EffectFader::ToneFreq,
     EffectMode::Reverb,
     {ParamId::ReverbToneFreq, PixelTableId::RevToneFreq, true, "REVERB TONE FREQ"}},
};

const Scale &ScaleOf(const EffectFaderRule &rule)
{
    return Scale_Of(Param(rule.param).scale);
}

// With a last row of 10, fader row 3 becomes stored row 7. Applying the function again gives 3.
int StoredRow(const EffectFaderRule &rule, int faderRow)
{
    return rule.reversed ? ScaleOf(rule).Last() - faderRow : faderRow;
}

} // namespace

QStringList Echo_Type_Items()
{
    return {QStringLiteral("off"), QStringLiteral("mono echo"), QStringLiteral("Stereo echo"),
            QStringLiteral("Triplet echo"), QStringLiteral("Multi Tap")};
}

QStringList Reverb_Type_Items()
{
    return {QStringLiteral("off"),          QStringLiteral("short room A"), QStringLiteral("short room B"),
            QStringLiteral("short room C"), QStringLiteral("room A"),       QStringLiteral("room B"),
            QStringLiteral("small hall A"), QStringLiteral("small hall B"), QStringLiteral("large hall A"),
            QStringLiteral("large hall B"), QStringLiteral("short plate"),  QStringLiteral("vocal plate"),
            QStringLiteral("church A"),     QStringLiteral("church B"),     QStringLiteral("cathedral"),
            QStringLiteral("spring reverb")};
}

int Echo_Type_Taps(int echoType)
{
    // Types 3, 4 and 5 give 2, 3 and 4 taps. Types 1 and 2, and anything outside
    // 1..kEchoTypeCount, give 0.
    return echoType > 2 && echoType <= kEchoTypeCount ? echoType - 1 : 0;
}

void Reset_Tap_Store(ParameterStore &store)
{
    for (int tap = 1; tap <= kEchoTapCount; ++tap) {
        // The tap arrays are indexed from 1. One notification goes out per tap, under the tap time
        // parameter.
        store.EchoTapPan[tap] = kTapResetPan[tap - 1];
        store.EchoTapTime[tap] = kTapResetTime[tap - 1];
        store.Observers.Notify(int(ParamId::EchoTapTime), tap, nullptr);
    }
}

CommandList Select_Echo_Type(ParameterStore &store, int item, bool bCmd)
{
    // The 0-based item becomes a 1-based type and is clamped: item -1 gives type 1, and an item
    // past the end gives kEchoTypeCount.
    const int type = qBound(1, item + 1, kEchoTypeCount);
    store.P_iEffect_Type_Echo_Sel = type;
    // The tap being edited is set to 1 only for types with taps. Otherwise it is left as it was.
    if (Echo_Type_Taps(type) > 0)
        store.P_iECH_TAB = 1;
    // Without bCmd the type is only stored, and nothing is queued.
    if (!bCmd)
        return {};
    const CommandList commands = BuildEchoType(type);
    SendCommands(store.P_tCmd_Queue, commands);
    return commands;
}

CommandList Select_Reverb_Type(ParameterStore &store, int item, bool bCmd)
{
    const Scale &types = Scales::RevType();
    // The reverb is stored 1-based, but the command carries the scale's value for the row, not the
    // row itself.
    const int row = qBound(0, item, types.Last());
    store.P_iEffect_Type_Revb_Sel = row + 1;
    if (!bCmd)
        return {};
    const CommandList commands = BuildEffectParam(EffectParam::ReverbType, types.Val(row));
    SendCommands(store.P_tCmd_Queue, commands);
    return commands;
}

std::optional<EffectFaderRule> Effect_Fader_Rule(EffectFader fader, EffectMode mode)
{
    // A linear scan that returns the first row matching both the fader and the processor.
    for (const FaderRuleRow &r : kFaderRules)
        if (r.fader == fader && r.mode == mode)
            return r.rule;
    return std::nullopt;
}

int Effect_Fader_Row(const ParameterStore &store, const EffectFaderRule &rule)
{
    // A missing value is read as 0. The converted row is clamped, so an out-of-range stored value
    // pins the handle to one end.
    const int stored = GetParam(store, rule.param, 0);
    return qBound(0, StoredRow(rule, stored), ScaleOf(rule).Last());
}

int Effect_Fader_Pixel(const ParameterStore &store, const EffectFaderRule &rule)
{
    const std::vector<int> &table = Pixel_Table(rule.table);
    // The row is clamped to the table as well, in case the table has fewer rows than the scale.
    return table[std::size_t(qBound(0, Effect_Fader_Row(store, rule), int(table.size()) - 1))];
}

QString Effect_Fader_Text(const EffectFaderRule &rule, int faderRow)
{
    const Scale &scale = ScaleOf(rule);
    const int stored = StoredRow(rule, faderRow);
    if (!scale.Has_Txt()) {
        // The tone gain: the gain row counts down from +12 dB at the top.
        const double dB = scale.Num(scale.Last() - stored);
        // A level of -0.0 is turned into 0.0, so the text reads "0.0dB" rather than "-0.0dB".
        return QString::number(dB == 0.0 ? 0.0 : dB, 'f', 1) + QStringLiteral("dB");
    }
    // The filters' OFF rows stand alone, without a unit.
    const bool off = (rule.param == ParamId::EchoLowPass && stored == scale.Last())
        || ((rule.param == ParamId::EchoPreHp || rule.param == ParamId::ReverbPreHp) && stored == 0);
    return off ? scale.Txt(stored) : scale.Txt(stored) + QStringLiteral("Hz");
}

EffectFaderEdit Effect_Fader_Move(ParameterStore &store, EffectFader fader, EffectMode mode, int p, const void *origin)
{
    EffectFaderEdit edit;
    const auto rule = Effect_Fader_Rule(fader, mode);
    if (!rule)
        return edit;
    const std::vector<int> &table = Pixel_Table(rule->table);
    const int last = int(table.size()) - 1;
    int row = 0;
    Near_Find_Value_Int(p, table, row, last);
    // Above the first entry is the top row.
    row = qBound(0, row, last);
    // The snapped pixel is returned even when the stored row does not change, so the handle still
    // snaps to a row.
    edit.pixel = table[std::size_t(row)];
    // The fader row is converted to a stored row before writing. SetField decides whether anything
    // changed and composes the LED lines and commands, which are passed on as they are.
    const FieldEdit field = SetField(store, FieldRef::Of(rule->param), StoredRow(*rule, row), origin);
    edit.changed = field.changed;
    edit.ledLine1 = field.ledLine1;
    edit.ledLine2 = field.ledLine2;
    edit.commands = field.commands;
    return edit;
}

} // namespace zel
