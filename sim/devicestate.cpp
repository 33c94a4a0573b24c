/*
 * Builds the simulated device's factory state and saves or loads a whole state as JSON. Factory
 * parameters are picked as rows of the editor's scales: Code and Code2 turn a row's code text into
 * a one-byte or two-byte register value. FactoryState copies the factory image into every system
 * preset, varying echo and reverb levels, and fills password, limits, remote table and versions
 * from defaults and options. StateToJson and StateFromJson form a pair: the loader checks format
 * and version, validates each field into a copy, and writes to the caller only when every field
 * passes.
 */
#include "sim/devicestate.h"

#include "controls/scales.h"
#include "core/frame.h"
#include "sim/systemcommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zel::sim {

namespace {

// The register byte is the first two characters of the row's code text, read as hex.
quint8 Code(const Scale &scale, int row)
{
    int value = 0;
    ParseHexField(scale.Val(row).toLatin1().left(2), &value);
    return quint8(value);
}

// The high byte comes from characters 0 and 1 and the low byte from characters 4 and 5, while 2
// and 3 are skipped. Code text "1F002C" would give {0x1F, 0x2C}.
stValue Code2(const Scale &scale, int row)
{
    const QByteArray code = scale.Val(row).toLatin1();
    int msb = 0, lsb = 0;
    ParseHexField(code.left(2), &msb);
    ParseHexField(code.mid(4, 2), &lsb);
    return stValue {quint8(msb), quint8(lsb)};
}

// The editor's reset frequencies of the 15 input EQ bands (rows of PeqFreq).
constexpr int kInputEqFreqRow[15] = {21, 34, 47, 60, 73, 87, 99, 113, 126, 139, 152, 165, 179, 192, 199};

// The same settings go into every input channel, music and microphone alike, with all 15 EQ bands
// at 0 dB gain and Q row 10.
void FactoryInput(stSubDSP &ch)
{
    ch.InputGain = Code2(Scales::InGain(), 60); // 0 dB
    ch.NoiseGate = Code(Scales::Gate(), 0); // OFF
    ch.HPFFreq = Code(Scales::Hpf(), 0); // OFF
    ch.LPFFreq = Code(Scales::Lpf(), Scales::Lpf().Last()); // OFF
    ch.CompressorOnOff = 0x00;
    ch.CompressorAttack = Code(Scales::Attack(), 25);
    ch.CompressorRelease = Code(Scales::Release(), 33);
    ch.CompressorThreshold = Code(Scales::Thr(), 22);
    ch.CompressorRatio = Code(Scales::Ratio(), 0);
    ch.CompressorGain = Code(Scales::CompGain(), 18);
    ch.PEQOnOff = 0x7F;
    for (int b = 0; b < 15; ++b) {
        ch.GEQGain[b] = Code(Scales::EqGain(), 24); // 0 dB
        ch.PEQGain[b] = Code(Scales::EqGain(), 24);
        ch.PEQFreq[b] = Code2(Scales::PeqFreq(), kInputEqFreqRow[b]);
        ch.PEQQ[b] = Code(Scales::PeqQ(), 10);
    }
}

// Reverb and echo share the percentage scale for their levels, balance and damping; the four echo
// taps alternate between rows 0 and 100 of their level scales.
void FactoryEffects(stMic &mic)
{
    const Scale &pct = Scales::Pct();
    stReverb &r = mic.Reverb;
    r.Preset = Code(Scales::RevType(), 0);
    r.ToneFreq = Code(Scales::RevTone(), 127);
    r.ToneGain = Code(Scales::EqGain(), 24);
    r.PreHP = Code(Scales::FxHpf(), 0);
    r.Level = Code(pct, 50);
    r.Time = Code(Scales::RevTime(), 31);
    r.HDamp = Code(pct, 100);
    r.PreDelayTime = Code(Scales::RevDelay(), 9);
    r.FxBalance = Code(pct, 50);

    stEcho &e = mic.Echo;
    e.Preset = 0x00;
    e.PreHP = Code(Scales::FxHpf(), 0);
    e.ToneGain = Code(Scales::EqGain(), 24);
    e.ToneFreq = Code(Scales::EchoTone(), 111);
    e.InputLevel = 0x7F;
    e.Level = Code(pct, 50);
    e.DelayTime = Code(Scales::EchoDelay(), 26);
    e.Feedback = Code(pct, 85);
    e.LDamp = Code(pct, 33);
    e.HDamp = Code(pct, 100);
    e.RevSend = Code(pct, 0);
    e.PreLowPass = Code2(Scales::EchoLpf(), 67);
    constexpr int tapTime[4] = {102, 76, 64, 127};
    constexpr int tapPan[4] = {0, 100, 0, 100};
    for (int t = 0; t < 4; ++t) {
        e.TapTime[t] = Code(Scales::TapTime(), tapTime[t]);
        e.TapLevel[0][t] = Code(Scales::PctRev(), tapPan[t]);
        e.TapLevel[1][t] = Code(pct, tapPan[t]);
    }
    mic.MicFreqSftOnOff = 0x00; // frequency shift off
    mic.MicFreqSftAmount = Code(Scales::Fbc(), 10);
}

void FactoryOutputs(stSpeaker &s)
{
    // Row 35 of the volume scale is used both as full send level and as the default volume, and
    // row 0 silences a send.
    const stValue full = Code2(Scales::Vol(), 35); // 0 dB
    const stValue silent = Code2(Scales::Vol(), 0); // -Inf
    s.MainVolume = s.SurrVolume = s.CenterVolume = s.SubwooferVolume = full;
    s.MusicVolume = s.MicVolume = s.FxVolume = s.RecVolume = full;
    // Filters: CENTER low-pass open, SUBWOOFER low-pass at 412 Hz, -12.
    s.LPFType[0] = 0;
    s.LPFFreq[0] = Code2(Scales::CenterLpf(), 127);
    s.LPFType[1] = 1;
    s.LPFFreq[1] = Code2(Scales::OutFilter(), 44);
    s.HPFType[0] = s.HPFType[1] = 0;
    s.HPFFreq[0] = s.HPFFreq[1] = stValue {0, 0};
    // Microphones into every output; each music and effect side into the
    // outputs of its side and into the mono CENTER and SUBWOOFER.
    constexpr bool leftSide[8] = {true, false, true, false, true, true, true, false};
    // FromMusic and FromFx hold the left sources at indices 0 to 7 and the right sources at 8 to
    // 15. Outputs 4 and 5 are true in both tables, so they get both sides, while outputs 0, 2 and
    // 6 get only the left side and 1, 3 and 7 only the right.
    constexpr bool rightSide[8] = {false, true, false, true, true, true, false, true};
    for (int o = 0; o < 8; ++o) {
        s.FromMic[o] = full;
        s.FromMusic[o] = s.FromFx[o] = leftSide[o] ? full : silent;
        s.FromMusic[8 + o] = s.FromFx[8 + o] = rightSide[o] ? full : silent;
    }
    // Limiters, delay, phase and three-band EQ cover only the first six outputs, while routing
    // covers eight.
    for (int o = 0; o < 6; ++o) {
        s.LimiterOnOff[o] = 0;
        s.LimiterThreshold[o] = Code(Scales::Thr(), 42);
        s.LimiterAttack[o] = Code(Scales::Attack(), 25);
        s.LimiterRelease[o] = Code(Scales::Release(), 33);
        s.Time[o] = Code(Scales::OutDelay(), 0);
        s.Phase[o] = 0;
        s.Band3EQOnOff[o] = 0x7F;
        // Output 5 is the SUBWOOFER, with its own three band centres.
        const int rows[3] = {o == 5 ? 17 : 53, o == 5 ? 41 : 113, o == 5 ? 57 : 184};
        for (int b = 0; b < 3; ++b) {
            s.Band3EQGain[b][o] = Code(Scales::EqGain(), 24);
            s.Band3EQFreq[b][o] = Code2(Scales::PeqFreq(), rows[b]);
            s.Band3EQQ[b][o] = Code(Scales::PeqQ(), 10);
        }
    }
}

// Names for presets 1 to kFirstUserPreset - 1, in that order; the array size ties the list to the
// first user preset.
const char *const kSystemPresetNames[kFirstUserPreset - 1] = {
    "STANDARD",  "POP",      "ROCK",       "BALLAD",  "JAZZ",      "CLASSIC",   "TROT",      "DANCE",
    "LIVE HALL", "CHURCH",   "CONFERENCE", "LECTURE", "KARAOKE 1", "KARAOKE 2", "KARAOKE 3", "ECHO 1",
    "ECHO 2",    "REVERB 1", "REVERB 2",   "STUDIO",  "STAGE",     "OUTDOOR",   "CLUB",      "SPEECH",
};

// Each limit is stored as a two-element array [start, max] of the scale's text values.
QJsonArray LimitsToJson(const std::array<VolumeLimit, kLimitCount> &limits)
{
    QJsonArray out;
    for (const VolumeLimit &l : limits)
        out.append(QJsonArray {l.start, l.max});
    return out;
}

} // namespace

stDSP3716 FactoryImage()
{
    // Value-initialisation leaves every field not set below at zero.
    stDSP3716 d {};
    for (stSubDSP &ch : d.Music.SubDSP)
        FactoryInput(ch);
    for (stSubDSP &ch : d.Mic.SubDSP)
        FactoryInput(ch);
    d.Music.MusicHQPitchSftOnOff = 0x00;
    d.Music.MusicHQPitchSftCoarse = Code(Scales::Key(), 7); // natural key
    d.Music.MusicHQPitchSftFineTune = 0x40;
    FactoryEffects(d.Mic);
    FactoryOutputs(d.Speaker);
    d.System.MicEachOrAll = 1;
    for (quint8 &mode : d.System.MicEQMode)
        mode = 1; // GEQ
    d.System.MusicEQMode = 1;
    return d;
}

std::array<quint8, kRemoteKeyCount> FactoryRemoteTable()
{
    // Distinct non-zero codes (0 would mean "no key assigned").
    std::array<quint8, kRemoteKeyCount> table {};
    // Codes run from 0x40 upward, so they stay distinct and non-zero only while kRemoteKeyCount is
    // at most 192.
    for (int k = 0; k < kRemoteKeyCount; ++k)
        table[size_t(k)] = quint8(0x40 + k);
    return table;
}

DeviceState FactoryState(const FactoryOptions &options)
{
    DeviceState s;
    s.image = FactoryImage();
    // System preset n goes to index n - 1. Preset 1 gets echo row 23 and reverb row 78, and preset
    // 24 gets echo row 92 and reverb row 32, so neighbours always differ.
    for (int n = 1; n < kFirstUserPreset; ++n) {
        Preset &p = s.presets[size_t(n - 1)];
        p.name = QString::fromLatin1(kSystemPresetNames[n - 1]);
        p.image = s.image;
        // Each system preset differs in its effect levels, so loading one
        // visibly changes the state.
        p.image.Mic.Echo.Level = Code(Scales::Pct(), 20 + 3 * n);
        p.image.Mic.Reverb.Level = Code(Scales::Pct(), 80 - 2 * n);
    }
    s.currentPreset = 1;
    s.password = options.password;
    // Every limit starts at row 0 and tops out at row 35, the 0 dB row used for output volumes.
    for (VolumeLimit &l : s.limits)
        l = VolumeLimit {Scales::Vol().Val(0), Scales::Vol().Val(35)};
    s.remote = FactoryRemoteTable();
    s.binVersion = options.binVersion;
    s.frmVersion = options.frmVersion;
    return s;
}

// Presets with an empty name are written as null, which the loader reads back as an unused preset.
// Images are written as their hex text, and the remote table as uppercase hex, two digits per key.
QByteArray StateToJson(const DeviceState &state)
{
    QJsonObject root;
    root["format"] = QStringLiteral("zel100-devsim-state");
    root["version"] = 1;
    root["image"] = QString::fromLatin1(ImageToHex(state.image));
    QJsonArray presets;
    for (const Preset &p : state.presets)
        presets.append(p.name.isEmpty() ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(QJsonObject {
                                            {"name", p.name}, {"image", QString::fromLatin1(ImageToHex(p.image))}}));
    root["presets"] = presets;
    root["currentPreset"] = state.currentPreset;
    root["password"] = state.password;
    root["lock"] = state.lock;
    root["power"] = state.power;
    root["input"] = state.musicBgm ? QStringLiteral("BGM") : QStringLiteral("AUX");
    root["mutes"] = QJsonArray {state.muteEffect, state.muteMic, state.muteMusic};
    root["limits"] = LimitsToJson(state.limits);
    root["remote"] = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(state.remote.data()), kRemoteKeyCount).toHex().toUpper());
    root["binVersion"] = state.binVersion;
    root["frmVersion"] = state.frmVersion;
    return QJsonDocument(root).toJson();
}

namespace {

bool ImageField(const QJsonValue &v, stDSP3716 *image)
{
    const ImageDecodeResult r = ImageFromHex(v.toString().toLatin1());
    // The length is checked as well as the decode, so a text of any other length is refused.
    if (!r.ok() || v.toString().size() != kImageHexSize)
        return false;
    *image = r.image;
    return true;
}

} // namespace

// Work happens on a copy of *state, so a failure leaves the caller's state untouched and sets only
// *error. A document that is not an object gives an empty object and fails the format check.
bool StateFromJson(const QByteArray &json, DeviceState *state, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        *error = QStringLiteral("not JSON: ") + parseError.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    if (root["format"].toString() != QStringLiteral("zel100-devsim-state") || root["version"].toInt() != 1) {
        *error = QStringLiteral("not a zel100-devsim state file (format/version)");
        return false;
    }
    DeviceState s = *state;
    auto fail = [error](const QString &what) {
        *error = QStringLiteral("bad field: ") + what;
        return false;
    };
    if (!ImageField(root["image"], &s.image))
        return fail(QStringLiteral("image"));
    const QJsonArray presets = root["presets"].toArray();
    if (presets.size() != kPresetCount)
        return fail(QStringLiteral("presets"));
    for (int i = 0; i < kPresetCount; ++i) {
        Preset p;
        if (!presets[i].isNull()) {
            const QJsonObject o = presets[i].toObject();
            p.name = o["name"].toString();
            // A name must encode the same in Latin-1 and UTF-8, which only ASCII text does, so any
            // accented character is refused.
            if (!ValidPresetName(p.name.toLatin1()) || p.name.toLatin1() != p.name.toUtf8()
                || !ImageField(o["image"], &p.image))
                return fail(QStringLiteral("preset %1").arg(i + 1));
        }
        s.presets[size_t(i)] = p;
    }
    s.currentPreset = root["currentPreset"].toInt();
    if (s.currentPreset < 1 || s.currentPreset > kPresetCount)
        return fail(QStringLiteral("currentPreset"));
    s.password = root["password"].toString();
    s.lock = root["lock"].toString();
    s.power = root["power"].toString();
    if (s.password.size() != 4 || (s.lock != "LOCK" && s.lock != "UNLOCK") || (s.power != "LAST" && s.power != "INIT"))
        return fail(QStringLiteral("system words"));
    // Any input other than "AUX", including a missing field, selects BGM.
    s.musicBgm = root["input"].toString() != QStringLiteral("AUX");
    const QJsonArray mutes = root["mutes"].toArray();
    if (mutes.size() != 3)
        return fail(QStringLiteral("mutes"));
    s.muteEffect = mutes[0].toBool();
    s.muteMic = mutes[1].toBool();
    s.muteMusic = mutes[2].toBool();
    const QJsonArray limits = root["limits"].toArray();
    if (limits.size() != kLimitCount)
        return fail(QStringLiteral("limits"));
    for (int c = 0; c < kLimitCount; ++c) {
        const QJsonArray pair = limits[c].toArray();
        // A missing pair or element reads as an empty string and then fails the six-character
        // check.
        s.limits[size_t(c)] = VolumeLimit {pair[0].toString(), pair[1].toString()};
        if (s.limits[size_t(c)].start.size() != 6 || s.limits[size_t(c)].max.size() != 6)
            return fail(QStringLiteral("limits"));
    }
    // The remote text must be valid hex holding exactly one byte per key.
    const HexDecodeResult remote = HexToBytes(root["remote"].toString().toLatin1());
    if (!remote.ok() || remote.bytes.size() != kRemoteKeyCount)
        return fail(QStringLiteral("remote"));
    std::copy(remote.bytes.begin(), remote.bytes.end(), reinterpret_cast<char *>(s.remote.data()));
    // Versions are cut to five characters, the width the version replies report.
    s.binVersion = root["binVersion"].toString().left(5);
    s.frmVersion = root["frmVersion"].toString().left(5);
    *state = s;
    return true;
}

} // namespace zel::sim
