// Echo and reverb registers, and the tap defaults an echo type loads.

#include "controls/registermap_p.h"

#include <array>

namespace zel {

using namespace regmap;

namespace {

// One row of the effect table: the address and code form a parameter uses.
struct EffectRegister
{
    EffectParam param;
    const char16_t *address;
    ValueForm form;
    // Selector bytes written after the address, one command each; none for
    // most registers, two for the phase pairs.
    std::array<const char16_t *, 2> selectors;
};

// No selectors: the command is the address followed directly by the code.
constexpr std::array<const char16_t *, 2> kNone {nullptr, nullptr};

// Searched linearly by param. The two phase rows share address CF and differ only in their
// selectors.
constexpr std::array kEffectRegisters {
    EffectRegister {EffectParam::EchoPreHp, u"C4", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoToneGain, u"C5", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoToneFreq, u"C6", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoLevel, u"C8", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoDelay, u"C9", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoFeedback, u"CA", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoLowDamp, u"CB", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoRevSend, u"CE", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::EchoPhase, u"CF", ValueForm::Byte, {u"00", u"01"}},
    EffectRegister {EffectParam::EchoLowPass, u"D0", ValueForm::TwoPartOrEchoLpfOff, kNone},
    EffectRegister {EffectParam::EchoHighDamp, u"D1", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbType, u"B3", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbToneFreq, u"B4", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbToneGain, u"B5", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbPreHp, u"B6", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbLevel, u"B7", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbTime, u"BA", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbHighDamp, u"BB", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbPreDelay, u"BE", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::FxBalance, u"BF", ValueForm::Byte, kNone},
    EffectRegister {EffectParam::ReverbPhase, u"CF", ValueForm::Byte, {u"02", u"03"}},
};

// What an echo type loads into the four taps: their time codes, and the
// left and right level codes of each tap.
struct TapDefaults
{
    std::array<const char16_t *, kEchoTapCount> time;
    std::array<std::array<const char16_t *, 2>, kEchoTapCount> level; // [tap][left, right]
};

// Every tap at time "00" with both levels "00"; the "off" and "mono echo" types both load this.
constexpr TapDefaults kSilentTaps {{u"00", u"00", u"00", u"00"},
                                   {{{u"00", u"00"}, {u"00", u"00"}, {u"00", u"00"}, {u"00", u"00"}}}};

// Indexed by echo type - 1: "off", "mono echo", "Stereo echo", "Triplet
// echo", "Multi Tap". Tap 1 is hard left, tap 2 hard right, tap 3 left,
// tap 4 right; unused taps are silent.
constexpr std::array<TapDefaults, kEchoTypeCount> kTapDefaults {
    kSilentTaps,
    kSilentTaps,
    TapDefaults {{u"66", u"4C", u"00", u"00"}, {{{u"7F", u"00"}, {u"00", u"7F"}, {u"00", u"00"}, {u"00", u"00"}}}},
    TapDefaults {{u"66", u"4C", u"40", u"00"}, {{{u"7F", u"00"}, {u"00", u"7F"}, {u"7F", u"00"}, {u"00", u"00"}}}},
    TapDefaults {{u"66", u"4C", u"40", u"7F"}, {{{u"7F", u"00"}, {u"00", u"7F"}, {u"7F", u"00"}, {u"00", u"7F"}}}},
};

bool ValidTap(int tap)
{
    return tap >= 1 && tap <= kEchoTapCount;
}

QString TapTimePrefix(int tap)
{
    // Tap 3 gives "CD02".
    return QStringLiteral("CD") + TwoDigits(tap - 1);
}

QString TapLevelPrefix(int tap, int side)
{
    // Tap 2 on side 1 gives "CC0101".
    return QStringLiteral("CC") + TwoDigits(tap - 1) + TwoDigits(side);
}

} // namespace

CommandList BuildEffectParam(EffectParam param, QStringView code)
{
    // The first row with this param decides; a param no row lists falls through to the refusal
    // after the loop.
    for (const EffectRegister &reg : kEffectRegisters) {
        if (reg.param != param)
            continue;
        // The code is checked before any command is built, so a bad code sends nothing for either
        // phase selector.
        if (!IsValidCode(code, reg.form))
            return Refuse(
                "BuildEffectParam",
                QStringLiteral("\"%1\" is not a valid code for address %2").arg(code, QStringView(reg.address)));
        QList<QString> prefixes;
        // Example: EchoPhase with "7F" becomes "CF007F" then "CF017F"; null selectors are skipped.
        for (const char16_t *selector : reg.selectors) {
            if (selector)
                prefixes.append(Cat({reg.address, selector}));
        }
        // Without selectors the one prefix is the bare address, so EchoPreHp with "7F" gives
        // "C47F".
        if (prefixes.isEmpty())
            prefixes.append(QStringView(reg.address).toString());
        return ParamCommands(prefixes, code);
    }
    return Refuse("BuildEffectParam", QStringLiteral("unknown effect parameter"));
}

CommandList EchoTapDefaults(int echoType)
{
    // Checking the type keeps the table index below within 0..4.
    if (echoType < 1 || echoType > kEchoTypeCount)
        return Refuse("EchoTapDefaults", QStringLiteral("echo type %1 is outside 1..5").arg(echoType));
    const TapDefaults &defaults = kTapDefaults[std::size_t(echoType - 1)];
    CommandList list;
    // The four time commands CD00..CD03 come first, then eight level commands CC0000, CC0001,
    // CC0100 and so on up to CC0301.
    for (int tap = 1; tap <= kEchoTapCount; ++tap)
        list.append(ParamCommand(Cat({TapTimePrefix(tap), defaults.time[std::size_t(tap - 1)]})));
    for (int tap = 1; tap <= kEchoTapCount; ++tap) {
        for (int side = 0; side < 2; ++side) {
            const char16_t *level = defaults.level[std::size_t(tap - 1)][std::size_t(side)];
            // For type 3 this gives CC00007F, CC000100, CC010000 and CC01017F, then zero levels
            // for taps 3 and 4.
            list.append(ParamCommand(Cat({TapLevelPrefix(tap, side), level})));
        }
    }
    return list;
}

CommandList BuildEchoType(int echoType)
{
    CommandList taps = EchoTapDefaults(echoType);
    // An invalid type has already been refused and warned about inside EchoTapDefaults, so nothing
    // more is logged here.
    if (taps.isEmpty())
        return {};
    // The type command leads, "C304" for Multi Tap (type 5), and the twelve tap commands follow
    // it.
    CommandList list {ParamCommand(QStringLiteral("C3") + TwoDigits(echoType - 1))};
    list.append(taps);
    return list;
}

CommandList BuildEchoTapTime(int tap, QStringView code)
{
    if (!ValidTap(tap))
        return Refuse("BuildEchoTapTime", QStringLiteral("tap %1 is outside 1..4").arg(tap));
    // Tap times take any plain one-byte code, "00" .. "7F".
    if (!IsValidCode(code, ValueForm::Byte))
        return Refuse("BuildEchoTapTime", QStringLiteral("\"%1\" is not a one-byte code").arg(code));
    // A single command: tap 1 with "66" gives "CD0066".
    return ParamCommands({TapTimePrefix(tap)}, code);
}

CommandList BuildEchoTapPan(int tap, QStringView leftCode, QStringView rightCode)
{
    if (!ValidTap(tap))
        return Refuse("BuildEchoTapPan", QStringLiteral("tap %1 is outside 1..4").arg(tap));
    // Both codes are checked before either is built, so a pan goes out as a pair or not at all.
    if (!IsValidCode(leftCode, ValueForm::Byte) || !IsValidCode(rightCode, ValueForm::Byte))
        return Refuse("BuildEchoTapPan",
                      QStringLiteral("\"%1\" \"%2\" are not one-byte codes").arg(leftCode, rightCode));
    // Two commands on the same tap's level prefix, side 0 then side 1.
    return {ParamCommand(Cat({TapLevelPrefix(tap, 0), leftCode})),
            ParamCommand(Cat({TapLevelPrefix(tap, 1), rightCode}))};
}

} // namespace zel
