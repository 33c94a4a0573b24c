// Input channel, EQ band and front-panel registers.

#include "controls/registermap_p.h"

#include <array>

namespace zel {

using namespace regmap;

namespace {

// One row per input parameter: its register address, the code form a value must have, and whether
// ALL mode writes it to channel "00" alone. Only Hpf and Lpf set that flag, so in ALL mode every
// other register is sent to all three microphone channels.
struct InputRegister
{
    InputParam param;
    const char16_t *address;
    // Checked by IsValidCode before anything is built. For example, Lpf accepts ByteOrLpfOff while
    // Gain needs a two-part code.
    ValueForm form;
    // In ALL mode the device takes the filters from microphone 1 for all
    // three, so they are written once; every other register per channel.
    bool firstChannelInAllMode;
};

// Lookups match on param and take the first hit, so row order does not matter but each parameter
// should appear only once.
constexpr std::array kInputRegisters {
    InputRegister {InputParam::Gain, u"80", ValueForm::TwoPart, false},
    InputRegister {InputParam::Gate, u"81", ValueForm::Byte, false},
    InputRegister {InputParam::Hpf, u"82", ValueForm::Byte, true},
    InputRegister {InputParam::Lpf, u"83", ValueForm::ByteOrLpfOff, true},
    InputRegister {InputParam::EqBypass, u"AC", ValueForm::Byte, false},
    InputRegister {InputParam::CompOn, u"E6", ValueForm::Byte, false},
    InputRegister {InputParam::CompAttack, u"E7", ValueForm::Byte, false},
    InputRegister {InputParam::CompRelease, u"E8", ValueForm::Byte, false},
    InputRegister {InputParam::CompThreshold, u"E9", ValueForm::Byte, false},
    InputRegister {InputParam::CompRatio, u"EA", ValueForm::Byte, false},
    InputRegister {InputParam::CompGain, u"EB", ValueForm::Byte, false},
};

// Linear scan over the constexpr table, so the returned pointer stays valid for the whole run. It
// returns nullptr for a parameter with no row; InputChannels then gives an empty list and
// BuildInputParam refuses.
const InputRegister *FindInput(InputParam param)
{
    for (const InputRegister &reg : kInputRegisters) {
        if (reg.param == param)
            return &reg;
    }
    return nullptr;
}

// The music target has two channel bytes, left then right. Plain registers go to both, while EQ
// bands go to the left one only.
constexpr const char16_t *kMusicLeft = u"03";
constexpr const char16_t *kMusicRight = u"04";

// Music or ALL mode is accepted whatever micNo holds; otherwise micNo must be 1..3, so micNo 0
// with neither flag set is refused.
bool ValidTarget(const InputTarget &target)
{
    return target.music || target.allMode || (target.micNo >= 1 && target.micNo <= 3);
}

// Called only after ValidTarget has failed, which means neither music nor ALL mode was set, so the
// microphone number is the part worth reporting.
QString TargetText(const InputTarget &target)
{
    return QStringLiteral("microphone %1").arg(target.micNo);
}

// A master volume has a single address and no channel byte, so its command text is just the
// address followed by the code.
struct MasterRegister
{
    MasterParam param;
    const char16_t *address;
};

constexpr std::array kMasterRegisters {
    MasterRegister {MasterParam::MicVolume, u"A9"},
    MasterRegister {MasterParam::MusicVolume, u"A8"},
    MasterRegister {MasterParam::EffectVolume, u"D9"},
};

// A switch-plus-value pair whose order depends on the switch: turning off
// sends the value first, turning on sends the switch first.
CommandList SwitchPair(const char *builder, QStringView switchAddress, QStringView valueAddress, QStringView onOffCode,
                       QStringView valueCode)
{
    // Only the exact on and off codes pass, and the check runs before any command is built, so a
    // bad switch code sends neither half of the pair.
    if (onOffCode != kCodeOn && onOffCode != kCodeOff)
        return Refuse(builder, QStringLiteral("switch code \"%1\" is neither 7F nor 00").arg(onOffCode));
    if (!IsValidCode(valueCode, ValueForm::Byte))
        return Refuse(builder, QStringLiteral("\"%1\" is not a one-byte code").arg(valueCode));
    const TCOMMAND_MSG sw = ParamCommand(Cat({switchAddress, onOffCode}));
    const TCOMMAND_MSG value = ParamCommand(Cat({valueAddress, valueCode}));
    if (onOffCode == kCodeOff)
        return {value, sw};
    return {sw, value};
}

} // namespace

// Microphone n maps to channel TwoDigits(n - 1), so microphone 3 gives "02". Music is tested
// before ALL mode and wins if both are set. An unknown parameter or invalid target gives an empty
// list.
QList<QString> InputChannels(InputParam param, const InputTarget &target)
{
    const InputRegister *reg = FindInput(param);
    if (!reg || !ValidTarget(target))
        return {};
    if (target.music)
        return {QStringView(kMusicLeft).toString(), QStringView(kMusicRight).toString()};
    if (!target.allMode)
        return {TwoDigits(target.micNo - 1)};
    if (reg->firstChannelInAllMode)
        return {QStringLiteral("00")};
    return {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")};
}

// Checks parameter, then target, then code form, and refuses (warning plus empty list) at the
// first failure. Each prefix is address plus channel. For example, Gain on microphone 2 gives
// prefix "8001", and Gate in ALL mode gives "8100", "8101" and "8102", each followed by the same
// code.
CommandList BuildInputParam(InputParam param, const InputTarget &target, QStringView code)
{
    const InputRegister *reg = FindInput(param);
    if (!reg)
        return Refuse("BuildInputParam", QStringLiteral("unknown input parameter"));
    if (!ValidTarget(target))
        return Refuse("BuildInputParam", TargetText(target) + QStringLiteral(" does not exist"));
    if (!IsValidCode(code, reg->form))
        return Refuse("BuildInputParam",
                      QStringLiteral("\"%1\" is not a valid code for address %2").arg(code, QStringView(reg->address)));
    // Cannot come back empty here, because the same parameter and target checks have already
    // passed.
    QList<QString> prefixes;
    for (const QString &channel : InputChannels(param, target))
        prefixes.append(Cat({reg->address, channel}));
    return ParamCommands(prefixes, code);
}

// The register holds on while EQ is active, so the flag is inverted: bypassed sends kCodeOff.
CommandList BuildInputEqBypass(const InputTarget &target, bool bypassed)
{
    return BuildInputParam(InputParam::EqBypass, target, bypassed ? kCodeOff : kCodeOn);
}

CommandList BuildInputCompressorOn(const InputTarget &target, bool on)
{
    return BuildInputParam(InputParam::CompOn, target, on ? kCodeOn : kCodeOff);
}

CommandList BuildInputEqBand(const InputTarget &target, int band, QStringView gainCode, QStringView freqCode,
                             QStringView qCode)
{
    const char *builder = "BuildInputEqBand";
    if (!ValidTarget(target))
        return Refuse(builder, TargetText(target) + QStringLiteral(" does not exist"));
    // There are fifteen bands. The band byte is formatted as upper-case hex, so band 10 becomes
    // "0A"; TwoDigits would give "10", which only matches hex below 10.
    if (band < 0 || band > 14)
        return Refuse(builder, QStringLiteral("band %1 is outside 0..14").arg(band));
    if (!IsValidCode(gainCode, ValueForm::Byte) || !IsValidCode(freqCode, ValueForm::TwoPart)
        || !IsValidCode(qCode, ValueForm::Byte))
        return Refuse(builder,
                      QStringLiteral("codes \"%1\" \"%2\" \"%3\" are not gain, frequency and Q codes")
                          .arg(gainCode, freqCode, qCode));
    // One channel only: in ALL mode the device copies microphone 1's EQ to
    // the other two; music is written on its left channel.
    QString channel;
    // Music is checked first, as in InputChannels, so a target with both flags set writes the
    // music left channel.
    if (target.music)
        channel = QStringView(kMusicLeft).toString();
    else
        channel = target.allMode ? QStringLiteral("00") : TwoDigits(target.micNo - 1);
    const QString band16 = QString::asprintf("%02X", band);
    // A single command of the EQ band class. Its text is channel, band, gain, frequency and Q
    // joined, e.g. microphone 2, band 10 gives "01" "0A" followed by the three codes.
    return {TCOMMAND_MSG {QString(kClassEqBand), Cat({channel, band16, gainCode, freqCode, qCode}), 0}};
}

// The code form is checked only once the parameter is found. An unknown parameter falls out of the
// loop and is refused. For example, MusicVolume sends one command with text "A8" plus the code.
CommandList BuildMasterVolume(MasterParam param, QStringView code)
{
    for (const MasterRegister &reg : kMasterRegisters) {
        if (reg.param != param)
            continue;
        if (!IsValidCode(code, ValueForm::TwoPart))
            return Refuse("BuildMasterVolume", QStringLiteral("\"%1\" is not a two-part code").arg(code));
        return ParamCommands({QStringView(reg.address).toString()}, code);
    }
    return Refuse("BuildMasterVolume", QStringLiteral("unknown master volume"));
}

// Fixed switch and amount addresses; SwitchPair validates both codes and picks the sending order.
CommandList BuildFrequencyShift(QStringView onOffCode, QStringView amountCode)
{
    return SwitchPair("BuildFrequencyShift", u"C0", u"C1", onOffCode, amountCode);
}

CommandList BuildMusicKey(QStringView onOffCode, QStringView coarseCode)
{
    return SwitchPair("BuildMusicKey", u"B0", u"B1", onOffCode, coarseCode);
}

} // namespace zel
