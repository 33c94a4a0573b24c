/*
 * Decodes hexadecimal register writes, "A1" for one register and "A3" for one EQ band, and applies
 * them to a stDSP3716 image. Two tables map an address byte to a field accessor. Input registers
 * take a channel byte, where 0–2 select mic channels and 3–4 music channels. Global registers take
 * up to two selector bytes, each checked against selMax before the accessor indexes arrays with
 * it. Value bytes are checked by ValueBytesOk and copied by Store. The RegisterWrite result
 * carries the register name, an error, and how many fields were written.
 */
#include "sim/registers.h"

#include "core/frame.h"

#include <QList>

#include <cstring>

namespace zel::sim {

namespace {

// Byte is one byte on the wire and in the field; Value is three bytes on the wire (middle byte
// 0xF0) and two in the field.
enum class Form { Byte, Value };

// Fields of one input channel.
using InputField = quint8 *(*)(stSubDSP &);
// Fields addressed by up to two selector bytes; nullptr when the device has
// no field for that (valid) selector, as for the RECORD outputs' delay.
using GlobalField = quint8 *(*)(stDSP3716 &, const quint8 *sel);

struct InputRegister
{
    quint8 address;
    Form form;
    const char *name;
    InputField field;
};

// selectors is the number of selector bytes after the address. selMax holds the inclusive maximum
// for each of them; only the first `selectors` entries are read.
struct GlobalRegister
{
    quint8 address;
    int selectors;
    quint8 selMax[2];
    Form form;
    const char *name;
    GlobalField field;
};

// Views a field such as an stValue as raw bytes so Store can write field[0] and field[1]; a Value
// field must span at least two bytes.
template<typename T>
quint8 *Bytes(T &field)
{
    return reinterpret_cast<quint8 *>(&field);
}

const InputRegister kInputRegisters[] = {
    {0x80, Form::Value, "input gain", [](stSubDSP &c) { return Bytes(c.InputGain); }},
    {0x81, Form::Byte, "noise gate", [](stSubDSP &c) { return &c.NoiseGate; }},
    {0x82, Form::Byte, "input high-pass", [](stSubDSP &c) { return &c.HPFFreq; }},
    {0x83, Form::Byte, "input low-pass", [](stSubDSP &c) { return &c.LPFFreq; }},
    {0xAC, Form::Byte, "EQ bypass", [](stSubDSP &c) { return &c.PEQOnOff; }},
    {0xE6, Form::Byte, "compressor on/off", [](stSubDSP &c) { return &c.CompressorOnOff; }},
    {0xE7, Form::Byte, "compressor attack", [](stSubDSP &c) { return &c.CompressorAttack; }},
    {0xE8, Form::Byte, "compressor release", [](stSubDSP &c) { return &c.CompressorRelease; }},
    {0xE9, Form::Byte, "compressor threshold", [](stSubDSP &c) { return &c.CompressorThreshold; }},
    {0xEA, Form::Byte, "compressor ratio", [](stSubDSP &c) { return &c.CompressorRatio; }},
    {0xEB, Form::Byte, "compressor gain", [](stSubDSP &c) { return &c.CompressorGain; }},
};

// Fills both selectors (0) and selMax ({0, 0}) for registers that take no selector.
#define NOSEL                                                                                                          \
    0,                                                                                                                 \
    {                                                                                                                  \
        0, 0                                                                                                           \
    }
// Per-output arrays hold six outputs; the RECORD pair (06, 07) has no field.
#define OUT6(expr) [](stDSP3716 &d, const quint8 *s) -> quint8 * { return s[0] < 6 ? (expr) : nullptr; }

// Searched linearly by address. Example: A4 01 05 40 F0 10 has selectors {1, 5} within {1, 7} and
// writes FromMusic[8*1+5] = [13]. For 0xCC, s[0] (0–3) and s[1] (0–1) index TapLevel[s[1]][s[0]].
// For 0xCF, 0–1 select the echo phase and 2–3 select reverb Phase[0–1]. For OUT6 entries, outputs
// 6 and 7 yield nullptr, so the write is accepted with no field changed.
const GlobalRegister kGlobalRegisters[] = {
    {0xA9, NOSEL, Form::Value, "microphone master",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.MicVolume); }},
    {0xA8, NOSEL, Form::Value, "music master",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.MusicVolume); }},
    {0xD9, NOSEL, Form::Value, "effect master", [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.FxVolume); }},
    {0xC0, NOSEL, Form::Byte, "frequency shift switch",
     [](stDSP3716 &d, const quint8 *) { return &d.Mic.MicFreqSftOnOff; }},
    {0xC1, NOSEL, Form::Byte, "frequency shift amount",
     [](stDSP3716 &d, const quint8 *) { return &d.Mic.MicFreqSftAmount; }},
    {0xB0, NOSEL, Form::Byte, "music key switch",
     [](stDSP3716 &d, const quint8 *) { return &d.Music.MusicHQPitchSftOnOff; }},
    {0xB1, NOSEL, Form::Byte, "music key", [](stDSP3716 &d, const quint8 *) { return &d.Music.MusicHQPitchSftCoarse; }},
    // Echo.
    {0xC3, NOSEL, Form::Byte, "echo type", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.Preset; }},
    {0xC4, NOSEL, Form::Byte, "echo pre-high-pass", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.PreHP; }},
    {0xC5, NOSEL, Form::Byte, "echo tone gain", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.ToneGain; }},
    {0xC6, NOSEL, Form::Byte, "echo tone frequency", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.ToneFreq; }},
    {0xC8, NOSEL, Form::Byte, "echo level", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.Level; }},
    {0xC9, NOSEL, Form::Byte, "echo delay", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.DelayTime; }},
    {0xCA, NOSEL, Form::Byte, "echo feedback", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.Feedback; }},
    {0xCB, NOSEL, Form::Byte, "echo low damping", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.LDamp; }},
    {0xCC,
     2,
     {3, 1},
     Form::Byte,
     "echo tap pan",
     [](stDSP3716 &d, const quint8 *s) { return &d.Mic.Echo.TapLevel[s[1]][s[0]]; }},
    {0xCD,
     1,
     {3, 0},
     Form::Byte,
     "echo tap time",
     [](stDSP3716 &d, const quint8 *s) { return &d.Mic.Echo.TapTime[s[0]]; }},
    {0xCE, NOSEL, Form::Byte, "echo send to reverb", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.RevSend; }},
    {0xCF,
     1,
     {3, 0},
     Form::Byte,
     "effect phase",
     [](stDSP3716 &d, const quint8 *s) { return s[0] < 2 ? &d.Mic.Echo.Phase[s[0]] : &d.Mic.Reverb.Phase[s[0] - 2]; }},
    {0xD0, NOSEL, Form::Value, "echo low-pass",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Mic.Echo.PreLowPass); }},
    {0xD1, NOSEL, Form::Byte, "echo high damping", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Echo.HDamp; }},
    // Reverb.
    {0xB3, NOSEL, Form::Byte, "reverb type", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.Preset; }},
    {0xB4, NOSEL, Form::Byte, "reverb tone frequency",
     [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.ToneFreq; }},
    {0xB5, NOSEL, Form::Byte, "reverb tone gain", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.ToneGain; }},
    {0xB6, NOSEL, Form::Byte, "reverb pre-high-pass", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.PreHP; }},
    {0xB7, NOSEL, Form::Byte, "reverb level", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.Level; }},
    {0xBA, NOSEL, Form::Byte, "reverb time", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.Time; }},
    {0xBB, NOSEL, Form::Byte, "reverb high damping", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.HDamp; }},
    {0xBE, NOSEL, Form::Byte, "reverb pre-delay",
     [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.PreDelayTime; }},
    {0xBF, NOSEL, Form::Byte, "effect balance", [](stDSP3716 &d, const quint8 *) { return &d.Mic.Reverb.FxBalance; }},
    // Outputs.
    {0x88, NOSEL, Form::Value, "MAIN volume", [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.MainVolume); }},
    {0x8A, NOSEL, Form::Value, "CENTER volume",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.CenterVolume); }},
    {0x8B, NOSEL, Form::Value, "SUBWOOFER volume",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.SubwooferVolume); }},
    {0x89, NOSEL, Form::Value, "SURROUND volume",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.SurrVolume); }},
    {0x84, NOSEL, Form::Value, "RECORD volume",
     [](stDSP3716 &d, const quint8 *) { return Bytes(d.Speaker.RecVolume); }},
    {0xA3,
     1,
     {7, 0},
     Form::Value,
     "microphone to output",
     [](stDSP3716 &d, const quint8 *s) { return Bytes(d.Speaker.FromMic[s[0]]); }},
    {0xA4,
     2,
     {1, 7},
     Form::Value,
     "music to output",
     [](stDSP3716 &d, const quint8 *s) { return Bytes(d.Speaker.FromMusic[8 * s[0] + s[1]]); }},
    {0xA5,
     2,
     {1, 7},
     Form::Value,
     "effect to output",
     [](stDSP3716 &d, const quint8 *s) { return Bytes(d.Speaker.FromFx[8 * s[0] + s[1]]); }},
    {0xA0, 1, {7, 0}, Form::Byte, "output delay", OUT6(&d.Speaker.Time[s[0]])},
    {0xA2, 1, {7, 0}, Form::Byte, "output phase", OUT6(&d.Speaker.Phase[s[0]])},
    {0x85, 1, {7, 0}, Form::Byte, "limiter on/off", OUT6(&d.Speaker.LimiterOnOff[s[0]])},
    {0x86, 1, {7, 0}, Form::Byte, "limiter threshold", OUT6(&d.Speaker.LimiterThreshold[s[0]])},
    {0x90, 1, {7, 0}, Form::Byte, "limiter attack", OUT6(&d.Speaker.LimiterAttack[s[0]])},
    {0x91, 1, {7, 0}, Form::Byte, "limiter release", OUT6(&d.Speaker.LimiterRelease[s[0]])},
    {0x8C, 1, {7, 0}, Form::Byte, "output EQ bypass", OUT6(&d.Speaker.Band3EQOnOff[s[0]])},
    {0x8D, 2, {7, 2}, Form::Byte, "output EQ gain", OUT6(&d.Speaker.Band3EQGain[s[1]][s[0]])},
    {0x8E, 2, {7, 2}, Form::Value, "output EQ frequency", OUT6(Bytes(d.Speaker.Band3EQFreq[s[1]][s[0]]))},
    {0x8F, 2, {7, 2}, Form::Byte, "output EQ Q", OUT6(&d.Speaker.Band3EQQ[s[1]][s[0]])},
    {0x92,
     1,
     {1, 0},
     Form::Byte,
     "output low-pass slope",
     [](stDSP3716 &d, const quint8 *s) { return &d.Speaker.LPFType[s[0]]; }},
    {0x93,
     1,
     {1, 0},
     Form::Value,
     "output low-pass",
     [](stDSP3716 &d, const quint8 *s) { return Bytes(d.Speaker.LPFFreq[s[0]]); }},
    {0x94,
     1,
     {1, 0},
     Form::Byte,
     "output high-pass slope",
     [](stDSP3716 &d, const quint8 *s) { return &d.Speaker.HPFType[s[0]]; }},
    {0x95,
     1,
     {1, 0},
     Form::Value,
     "output high-pass",
     [](stDSP3716 &d, const quint8 *s) { return Bytes(d.Speaker.HPFFreq[s[0]]); }},
};

#undef NOSEL
#undef OUT6

// Every value byte except the 0xF0 marker must be at most this.
constexpr quint8 kTopCode = 0x80; // the OFF rows of Lpf and EchoLpf use 80

// Builds a failed result that still names the register, so the refusal can say which register it
// concerns.
RegisterWrite Refuse(QString why, const char *name = "")
{
    RegisterWrite w;
    w.error = std::move(why);
    w.name = QString::fromLatin1(name);
    return w;
}

// Reports the offset of the first bad character from HexToBytes.
bool DecodeHex(QByteArrayView text, QByteArray *bytes, QString *error)
{
    const HexDecodeResult r = HexToBytes(text);
    if (!r.ok()) {
        *error = QStringLiteral("not hexadecimal at %1").arg(r.badPosition);
        return false;
    }
    *bytes = r.bytes;
    return true;
}

// Checks the value bytes and writes them into a field of its form.
bool ValueBytesOk(Form form, const quint8 *v, int size, QString *error)
{
    // The remaining byte count must match exactly; a Value with a trailing extra byte is refused.
    const int expected = form == Form::Byte ? 1 : 3;
    if (size != expected) {
        *error = QStringLiteral("value of %1 bytes, expected %2").arg(size).arg(expected);
        return false;
    }
    // Example: Value bytes 40 F0 10 pass, 40 00 10 fail on the marker, and 81 F0 10 fails on the
    // first byte.
    if (v[0] > kTopCode || (form == Form::Value && (v[1] != 0xF0 || v[2] > kTopCode))) {
        *error = QStringLiteral("value out of range");
        return false;
    }
    return true;
}

// Drops the 0xF0 marker: 40 F0 10 is stored as 40, 10. It is called only after ValueBytesOk has
// passed, so v holds enough bytes.
void Store(Form form, quint8 *field, const quint8 *v)
{
    field[0] = v[0];
    if (form == Form::Value)
        field[1] = v[2];
}

// The input channels a write to `channel` reaches.
QList<stSubDSP *> InputTargets(stDSP3716 &d, int channel, bool musicBoth)
{
    // With the mics linked (MicEachOrAll == 1), a write to channel 0 reaches all three mic
    // channels. Callers have already limited channel to 0–4.
    if (channel == 0 && d.System.MicEachOrAll == 1)
        return {&d.Mic.SubDSP[0], &d.Mic.SubDSP[1], &d.Mic.SubDSP[2]};
    if (channel < 3)
        return {&d.Mic.SubDSP[channel]};
    // A3 passes musicBoth true, so channel 3 fans out to both music channels; A1 passes false, so
    // channel 3 maps to Music.SubDSP[0] and channel 4 to [1].
    if (channel == 3 && musicBoth)
        return {&d.Music.SubDSP[0], &d.Music.SubDSP[1]};
    return {&d.Music.SubDSP[channel - 3]};
}

} // namespace

// Command layout: address, then a channel or selector bytes, then the value. Input registers are
// tried first. An address in neither table is refused and shown in hex.
RegisterWrite ApplyA1(stDSP3716 &image, QByteArrayView value)
{
    QByteArray bytes;
    QString error;
    if (!DecodeHex(value, &bytes, &error))
        return Refuse(error);
    if (bytes.isEmpty())
        return Refuse(QStringLiteral("empty register command"));
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData());
    const int size = int(bytes.size());

    for (const InputRegister &r : kInputRegisters) {
        if (r.address != b[0])
            continue;
        if (size < 2 || b[1] > 4)
            return Refuse(QStringLiteral("input channel missing or out of range"), r.name);
        if (!ValueBytesOk(r.form, b + 2, size - 2, &error))
            return Refuse(error, r.name);
        RegisterWrite w;
        w.ok = true;
        w.name = QString::fromLatin1(r.name);
        // fields counts the reached channels, for example 3 for a linked mic write on channel 0.
        for (stSubDSP *ch : InputTargets(image, b[1], false)) {
            Store(r.form, r.field(*ch), b + 2);
            ++w.fields;
        }
        return w;
    }
    for (const GlobalRegister &r : kGlobalRegisters) {
        if (r.address != b[0])
            continue;
        if (size < 1 + r.selectors)
            return Refuse(QStringLiteral("selector missing"), r.name);
        for (int s = 0; s < r.selectors; ++s) {
            if (b[1 + s] > r.selMax[s])
                return Refuse(QStringLiteral("selector %1 out of range").arg(s + 1), r.name);
        }
        // The value begins right after the selectors, and whatever remains must be exactly 1 or 3
        // bytes.
        if (!ValueBytesOk(r.form, b + 1 + r.selectors, size - 1 - r.selectors, &error))
            return Refuse(error, r.name);
        RegisterWrite w;
        w.ok = true;
        w.name = QString::fromLatin1(r.name);
        // The accessor gets the selectors at b + 1. A nullptr result still returns ok, with fields
        // left at 0.
        if (quint8 *field = r.field(image, b + 1)) {
            Store(r.form, field, b + 1 + r.selectors);
            w.fields = 1;
        }
        return w;
    }
    return Refuse(QStringLiteral("unknown address %1").arg(ByteToHex(b[0])));
}

// The seven bytes are channel, band, gain, first frequency byte, 0xF0, second frequency byte and
// Q. For example, 03 02 40 10 F0 20 30 sets band 2 on both music channels.
RegisterWrite ApplyA3(stDSP3716 &image, QByteArrayView value)
{
    QByteArray bytes;
    QString error;
    if (!DecodeHex(value, &bytes, &error))
        return Refuse(error, "EQ band");
    if (bytes.size() != 7)
        return Refuse(QStringLiteral("band write of %1 bytes, expected 7").arg(bytes.size()), "EQ band");
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData());
    const int channel = b[0], band = b[1];
    if (channel > 4 || band > 14)
        return Refuse(QStringLiteral("channel or band out of range"), "EQ band");
    if (b[2] > kTopCode || b[3] > kTopCode || b[4] != 0xF0 || b[5] > kTopCode || b[6] > kTopCode)
        return Refuse(QStringLiteral("value out of range"), "EQ band");

    // Mic channels each have their own EQ mode; both music channels share MusicEQMode. In GEQ mode
    // only the gain is stored, although the frequency and Q bytes were still range-checked.
    const bool graphic = channel < 3 ? image.System.MicEQMode[channel] == 1 : image.System.MusicEQMode == 1;
    RegisterWrite w;
    w.ok = true;
    w.name = graphic ? QStringLiteral("GEQ band") : QStringLiteral("PEQ band");
    for (stSubDSP *ch : InputTargets(image, channel, true)) {
        if (graphic) {
            ch->GEQGain[band] = b[2];
        } else {
            ch->PEQGain[band] = b[2];
            ch->PEQFreq[band] = stValue {b[3], b[5]};
            ch->PEQQ[band] = b[6];
        }
        ++w.fields;
    }
    return w;
}

// Lists input addresses first and then global ones, each in table order.
QList<quint8> KnownA1Addresses()
{
    QList<quint8> out;
    for (const InputRegister &r : kInputRegisters)
        out.append(r.address);
    for (const GlobalRegister &r : kGlobalRegisters)
        out.append(r.address);
    return out;
}

} // namespace zel::sim
