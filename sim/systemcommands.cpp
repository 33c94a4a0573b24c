/*
 * Applies the text commands the editor sends to the simulated device to a DeviceState. The command
 * kinds handled are exact-match toggles, PRESET load, save, rename and delete, SYSTEM settings,
 * VOL limits and EQ modes. ApplySystemCommand tries the toggle table first, then dispatches by
 * prefix, handing each helper the text after its keyword. Each path returns a SystemCommandResult
 * built by Done or Refused, with a note for the trace. A refused command leaves the state
 * unchanged, and only SYSTEM DEFAULT sets the factory-reset flag.
 */
#include "sim/systemcommands.h"

#include "controls/scales.h"
#include "sim/statustext.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace zel::sim {

namespace {

using Result = SystemCommandResult;

Result Done(QString note)
{
    // Success with the factory-reset flag false; SystemWordCommand sets that flag itself for
    // DEFAULT.
    return Result {true, false, std::move(note)};
}

Result Refused(QString note)
{
    return Result {false, false, QStringLiteral("refused: ") + note};
}

// "nn" (two decimal digits) in 1..60, else 0.
int PresetNumber(QByteArrayView digits)
{
    if (digits.size() != 2 || !std::isdigit(uchar(digits[0])) || !std::isdigit(uchar(digits[1])))
        return 0;
    // Example: "07" gives 7; "7", "0A" and any value above kPresetCount give 0.
    const int n = (digits[0] - '0') * 10 + (digits[1] - '0');
    return n >= 1 && n <= kPresetCount ? n : 0;
}

Preset &Slot(DeviceState &s, int n)
{
    // n must already be checked to lie in 1..kPresetCount; the slot index is n - 1.
    return s.presets[size_t(n - 1)];
}

Result PresetCommand(DeviceState &s, QByteArrayView rest)
{
    // Only text of exactly two digits loads; the loaded preset's image replaces the working image.
    if (const int n = PresetNumber(rest)) { // "PRESET nn": load
        if (Slot(s, n).name.isEmpty())
            return Refused(QStringLiteral("preset %1 is empty").arg(n));
        s.image = Slot(s, n).image;
        s.currentPreset = n;
        return Done(QStringLiteral("preset %1 loaded").arg(n));
    }
    // The op is the first four characters, trailing space included. Example: "SAV 12 Live" gives
    // op "SAV ", args "12 Live", n = 12 and name "Live".
    const QByteArrayView op = rest.first(std::min<qsizetype>(4, rest.size()));
    const QByteArrayView args = rest.sliced(op.size());
    const int n = PresetNumber(args.first(std::min<qsizetype>(2, args.size())));
    if (n == 0)
        return Refused(QStringLiteral("bad preset number"));
    // Presets below kFirstUserPreset can be loaded but never saved, renamed or deleted.
    if (n < kFirstUserPreset)
        return Refused(QStringLiteral("preset %1 is a system preset").arg(n));
    Preset &p = Slot(s, n);
    // DEL takes no text after the number.
    if (op == "DEL " && args.size() == 2) {
        if (p.name.isEmpty())
            return Refused(QStringLiteral("preset %1 is empty").arg(n));
        if (n == s.currentPreset)
            return Refused(QStringLiteral("preset %1 is the current preset").arg(n));
        p = Preset {};
        return Done(QStringLiteral("preset %1 deleted").arg(n));
    }
    // The name starts after the number and one space, and must be non-empty.
    if ((op == "SAV " || op == "REN ") && args.size() > 3 && args[2] == ' ') {
        const QByteArrayView name = args.sliced(3);
        if (!ValidPresetName(name))
            return Refused(QStringLiteral("bad preset name"));
        if (op == "REN ") {
            if (p.name.isEmpty())
                return Refused(QStringLiteral("preset %1 is empty").arg(n));
            p.name = QString::fromLatin1(name);
            return Done(QStringLiteral("preset %1 renamed").arg(n));
        }
        // Saving stores the current working image under the name and makes this slot the current
        // preset.
        p.name = QString::fromLatin1(name);
        p.image = s.image;
        s.currentPreset = n;
        return Done(QStringLiteral("preset %1 saved").arg(n));
    }
    return Refused(QStringLiteral("unknown preset command"));
}

Result SystemWordCommand(DeviceState &s, QByteArrayView rest, const FactoryOptions &factory)
{
    if (rest == "DEFAULT") {
        // Firmware versions are kept aside because FactoryState replaces every field.
        const QString bin = s.binVersion, frm = s.frmVersion;
        s = FactoryState(factory);
        s.binVersion = bin; // firmware stays what it is
        s.frmVersion = frm;
        Result r = Done(QStringLiteral("factory settings restored"));
        r.factoryReset = true;
        return r;
    }
    if (rest.startsWith("PASSWD ")) {
        const QByteArrayView pw = rest.sliced(7);
        const bool digits
            = pw.size() == 4 && std::all_of(pw.begin(), pw.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            return Refused(QStringLiteral("password must be four digits"));
        s.password = QString::fromLatin1(pw);
        return Done(QStringLiteral("password changed"));
    }
    if (rest == "LOCK LOCK" || rest == "LOCK UNLOCK") {
        // Stores the word after "LOCK ", either "LOCK" or "UNLOCK".
        s.lock = QString::fromLatin1(rest.sliced(5));
        return Done(QStringLiteral("lock ") + s.lock);
    }
    if (rest == "SETUP LAST" || rest == "SETUP INIT") {
        s.power = QString::fromLatin1(rest.sliced(6));
        return Done(QStringLiteral("power-on mode ") + s.power);
    }
    // Tested before the general "REMOCON " prefix so that "RESET" is not parsed as a table.
    if (rest == "REMOCON RESET") {
        s.remote = FactoryRemoteTable();
        return Done(QStringLiteral("remote table reset"));
    }
    if (rest.startsWith("REMOCON ")) {
        // On a malformed table, ParseRemoteWireForm leaves s.remote as it was.
        if (!ParseRemoteWireForm(rest.sliced(8), &s.remote))
            return Refused(QStringLiteral("malformed remote table"));
        return Done(QStringLiteral("remote table stored"));
    }
    return Refused(QStringLiteral("unknown SYSTEM command"));
}

Result VolumeLimitCommand(DeviceState &s, QByteArrayView rest)
{
    struct Channel
    {
        const char *word;
        LimitChannel c;
    };
    // Each word ends with a space, so "MICX ..." matches no channel.
    static constexpr Channel kChannels[]
        = {{"MIC ", kLimitMic},       {"MUSIC ", kLimitMusic},         {"EFFECT ", kLimitEffect},
           {"CENTER ", kLimitCenter}, {"SUBWOOFER ", kLimitSubwoofer}, {"SURROUND ", kLimitSurround}};
    for (const Channel &ch : kChannels) {
        if (!rest.startsWith(ch.word))
            continue;
        const QByteArrayView tail = rest.sliced(qstrlen(ch.word));
        const bool start = tail.startsWith("START ");
        // A known channel followed by neither START nor MAX leaves the loop and is refused as
        // unknown.
        if (!start && !tail.startsWith("MAX "))
            break;
        const QString code = QString::fromLatin1(tail.sliced(start ? 6 : 4));
        // The code must be a row of the volume scale and written in upper case.
        if (Scales::Vol().Row_Of_Val(code, -1) < 0 || code != code.toUpper())
            return Refused(QStringLiteral("not a volume code"));
        VolumeLimit &l = s.limits[size_t(ch.c)];
        (start ? l.start : l.max) = code;
        return Done(QStringLiteral("volume limit set"));
    }
    return Refused(QStringLiteral("unknown VOL command"));
}

Result EqModeCommand(DeviceState &s, QByteArrayView text)
{
    const bool graphic = text.endsWith("GEQ");
    if (!graphic && !text.endsWith("PEQ"))
        return Refused(QStringLiteral("unknown EQ mode"));
    // The three-letter mode is cut off; what remains must be exactly "MUSIC" or "MIC1" to "MIC3".
    // Mode 1 means graphic and 0 parametric.
    const QByteArrayView who = text.first(text.size() - 3);
    const quint8 mode = graphic ? 1 : 0;
    if (who == "MUSIC") {
        s.image.System.MusicEQMode = mode;
        return Done(QStringLiteral("music EQ mode"));
    }
    if (who.size() == 4 && who.startsWith("MIC") && who[3] >= '1' && who[3] <= '3') {
        const int m = who[3] - '1';
        // In "ALL" mode microphone 1 stands for all three.
        if (m == 0 && s.image.System.MicEachOrAll == 1)
            std::fill(std::begin(s.image.System.MicEQMode), std::end(s.image.System.MicEQMode), mode);
        else
            s.image.System.MicEQMode[m] = mode;
        return Done(QStringLiteral("microphone EQ mode"));
    }
    return Refused(QStringLiteral("unknown EQ mode target"));
}

} // namespace

bool ValidPresetName(QByteArrayView name)
{
    // A name is 1 to kPresetNameMax characters, not all spaces, using only ASCII letters, digits,
    // '-' and ' '.
    if (name.isEmpty() || name.size() > kPresetNameMax || name.trimmed().isEmpty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ' ';
    });
}

SystemCommandResult ApplySystemCommand(DeviceState &s, QByteArrayView text, const FactoryOptions &factory)
{
    struct Toggle
    {
        const char *text;
        std::function<void(DeviceState &)> apply;
    };
    // Static, so the table of std::function objects is built once. "USB CON" is accepted without
    // changing anything.
    static const Toggle kToggles[] = {
        {"USB CON", [](DeviceState &) {}},
        {"ALL", [](DeviceState &d) { d.image.System.MicEachOrAll = 1; }},
        {"EACH", [](DeviceState &d) { d.image.System.MicEachOrAll = 0; }},
        {"BGM", [](DeviceState &d) { d.musicBgm = true; }},
        {"AUX", [](DeviceState &d) { d.musicBgm = false; }},
        {"MUTE EFFECT ON", [](DeviceState &d) { d.muteEffect = true; }},
        {"MUTE EFFECT OFF", [](DeviceState &d) { d.muteEffect = false; }},
        {"MUTE MIC ON", [](DeviceState &d) { d.muteMic = true; }},
        {"MUTE MIC OFF", [](DeviceState &d) { d.muteMic = false; }},
        {"MUTE MUSIC ON", [](DeviceState &d) { d.muteMusic = true; }},
        {"MUTE MUSIC OFF", [](DeviceState &d) { d.muteMusic = false; }},
    };
    // Toggles need an exact match and are tried first, so "MUTE MIC ON" never reaches the "MIC"
    // prefix below.
    for (const Toggle &t : kToggles) {
        if (text == t.text) {
            t.apply(s);
            return Done(QString::fromLatin1(t.text));
        }
    }
    if (text.startsWith("PRESET "))
        return PresetCommand(s, text.sliced(7));
    if (text.startsWith("SYSTEM "))
        return SystemWordCommand(s, text.sliced(7), factory);
    if (text.startsWith("VOL "))
        return VolumeLimitCommand(s, text.sliced(4));
    // Anything else starting with "MUSIC" or "MIC" is treated as an EQ mode command.
    if (text.startsWith("MUSIC") || text.startsWith("MIC"))
        return EqModeCommand(s, text);
    return Refused(QStringLiteral("unknown command"));
}

} // namespace zel::sim
