/*
 * Holds one table row per parameter and the functions that read those rows: where a copy sits in
 * the device image and how its code there becomes a stored value, the channel ranges, the start
 * rows, the register commands that send a value, and its LED text. Each row names its store item
 * through a pair of templated accessors, so the store, the image and the commands are all reached
 * from the same row. Param() finds a row by using its ParamId as an array index, so the rows must
 * stay in enum order.
 */
#include "state/paramtable.h"

#include "controls/registermap_rows.h"
#include "state/store.h"

#include <QtGlobal>

namespace zel {

namespace {

using P = ParameterStore;

// ---- Store accessors -----------------------------------------------------------

template<std::int32_t P::*Item>
int GetItem(const P &s, int)
{
    // A store item that exists once: the channel argument is ignored, so every channel reads the
    // same member.
    return s.*Item;
}
template<std::int32_t P::*Item>
void SetItem(P &s, int, int v)
{
    s.*Item = v;
}

// The channel number is used directly as the index into InChannel, with no offset applied.
template<std::int32_t TINPUT_CHANNEL::*Field>
int GetInput(const P &s, int ch)
{
    return s.InChannel[ch].*Field;
}
template<std::int32_t TINPUT_CHANNEL::*Field>
void SetInput(P &s, int ch, int v)
{
    s.InChannel[ch].*Field = v;
}

template<std::uint8_t TINPUT_CHANNEL::*Field>
int GetInputFlag(const P &s, int ch)
{
    return s.InChannel[ch].*Field;
}
// Flags are stored as 0 or 1 whatever value comes in: setting 5 stores 1, so a later SetParam with
// 1 compares equal and notifies nothing.
template<std::uint8_t TINPUT_CHANNEL::*Field>
void SetInputFlag(P &s, int ch, int v)
{
    s.InChannel[ch].*Field = v != 0 ? 1 : 0;
}

// The Effect member picks the reverb or echo record inside the store, then Field picks the item
// within it; the channel is ignored.
template<TEFFECT_CHANNEL P::*Effect, std::int32_t TEFFECT_CHANNEL::*Field>
int GetEffect(const P &s, int)
{
    // The pointer-to-member operators group left to right, so this is (s.*Effect).*Field: the
    // effect record first, then its member.
    return s.*Effect.*Field;
}
template<TEFFECT_CHANNEL P::*Effect, std::int32_t TEFFECT_CHANNEL::*Field>
void SetEffect(P &s, int, int v)
{
    s.*Effect.*Field = v;
}

// The tap number is passed to the array's index operator unchanged; which indices it accepts is
// that array type's rule.
template<IndexedArray<std::int32_t, 1, 4> P::*Item>
int GetTap(const P &s, int tap)
{
    return (s.*Item)[tap];
}
template<IndexedArray<std::int32_t, 1, 4> P::*Item>
void SetTap(P &s, int tap, int v)
{
    (s.*Item)[tap] = v;
}

template<std::int32_t TOUT_CHANNEL::*Field>
int GetOut(const P &s, int out)
{
    return s.OutChannel[out].*Field;
}
template<std::int32_t TOUT_CHANNEL::*Field>
void SetOut(P &s, int out, int v)
{
    s.OutChannel[out].*Field = v;
}

template<std::uint8_t TOUT_CHANNEL::*Field>
int GetOutFlag(const P &s, int out)
{
    return s.OutChannel[out].*Field;
}
template<std::uint8_t TOUT_CHANNEL::*Field>
void SetOutFlag(P &s, int out, int v)
{
    s.OutChannel[out].*Field = v != 0 ? 1 : 0;
}

// Each macro expands to the getter and setter pointers of one store item, filling the last two
// fields of a ParamDef row.
#define ZEL_ITEM(item) &GetItem<&P::item>, &SetItem<&P::item>
#define ZEL_INPUT(field) &GetInput<&TINPUT_CHANNEL::field>, &SetInput<&TINPUT_CHANNEL::field>
#define ZEL_INPUT_FLAG(field) &GetInputFlag<&TINPUT_CHANNEL::field>, &SetInputFlag<&TINPUT_CHANNEL::field>
#define ZEL_EFFECT(effect, field)                                                                                      \
    &GetEffect<&P::effect, &TEFFECT_CHANNEL::field>, &SetEffect<&P::effect, &TEFFECT_CHANNEL::field>
#define ZEL_TAP(item) &GetTap<&P::item>, &SetTap<&P::item>
#define ZEL_OUT(field) &GetOut<&TOUT_CHANNEL::field>, &SetOut<&TOUT_CHANNEL::field>
#define ZEL_OUT_FLAG(field) &GetOutFlag<&TOUT_CHANNEL::field>, &SetOutFlag<&TOUT_CHANNEL::field>

// ---- Image offsets -------------------------------------------------------------

constexpr std::size_t kMicBase = offsetof(stDSP3716, Mic);
// Reverb and echo offsets sit inside the microphone block, so their rows add the field's offset
// within stReverb or stEcho to these bases.
constexpr std::size_t kRev = kMicBase + offsetof(stMic, Reverb);
constexpr std::size_t kEcho = kMicBase + offsetof(stMic, Echo);
constexpr std::size_t kSpeaker = offsetof(stDSP3716, Speaker);

// Returns its argument unchanged; it only marks an offset as relative to a stSubDSP record, and
// ImageOffset adds that record's base for the channel.
constexpr std::size_t Sub(std::size_t fieldOffset)
{
    return fieldOffset; // inside stSubDSP; the channel picks the record
}

using S = ScaleId;
using R = RegisterKind;
using C = ImageCode;
using Scope = ParamScope;

// The builder of these registers needs no enumerator.
constexpr int kNoBuilderParam = 0;

// In ParamId order. Start rows: inputs at 0 dB with filters and dynamics
// off, masters at 0 dB, the frequency shift OFF and the music key natural;
// effects and limiters at the values of a fresh device.
const ParamDef kParams[] = {
    {ParamId::MicVolume, u"MIC VOL", Scope::Single, S::Vol, kSpeaker + offsetof(stSpeaker, MicVolume), C::Value,
     kVolRowZeroDb, R::Master, int(MasterParam::MicVolume), kVolRowZeroDb, u"NB_UNT_MIC", u"MIC VOL",
     ZEL_ITEM(MicVolume)},
    {ParamId::MusicVolume, u"MUSIC VOL", Scope::Single, S::Vol, kSpeaker + offsetof(stSpeaker, MusicVolume), C::Value,
     kVolRowZeroDb, R::Master, int(MasterParam::MusicVolume), kVolRowZeroDb, u"NB_UNT_MSC", u"MUSIC VOL",
     ZEL_ITEM(MusicVolume)},
    {ParamId::EffectVolume, u"EFFECT VOL", Scope::Single, S::Vol, kSpeaker + offsetof(stSpeaker, FxVolume), C::Value,
     kVolRowZeroDb, R::Master, int(MasterParam::EffectVolume), kVolRowZeroDb, u"NB_UNT_EFT", u"EFFECT VOL",
     ZEL_ITEM(EffectVolume)},
    {ParamId::Fbc, u"FBC", Scope::Single, S::Fbc, kMicBase + offsetof(stMic, MicFreqSftAmount), C::Byte, 20,
     R::FrequencyShift, kNoBuilderParam, 10, u"NB_UNT_FBC", u"FBC", ZEL_ITEM(FbcRow)},
    {ParamId::MusicKey, u"MUSIC KEY", Scope::Single, S::Key,
     offsetof(stDSP3716, Music) + offsetof(stMusic, MusicHQPitchSftCoarse), C::Byte, 14, R::MusicKey, kNoBuilderParam,
     7, nullptr, u"MUSIC KEY", ZEL_ITEM(MusicKey)},

    {ParamId::InputGain, u"INPUT", Scope::Input, S::InGain, Sub(offsetof(stSubDSP, InputGain)), C::Value, 72, R::Input,
     int(InputParam::Gain), kInGainRowZeroDb, u"NB_MIC_INP", nullptr, ZEL_INPUT(Input)},
    {ParamId::InputGate, u"NOISE GATE", Scope::Input, S::Gate, Sub(offsetof(stSubDSP, NoiseGate)), C::Byte, 50,
     R::Input, int(InputParam::Gate), 0, nullptr, nullptr, ZEL_INPUT(Gate)},
    {ParamId::InputHpf, u"HPF", Scope::Input, S::Hpf, Sub(offsetof(stSubDSP, HPFFreq)), C::Byte, 117, R::Input,
     int(InputParam::Hpf), 0, nullptr, nullptr, ZEL_INPUT(HpfIdx)},
    {ParamId::InputLpf, u"LPF", Scope::Input, S::Lpf, Sub(offsetof(stSubDSP, LPFFreq)), C::Byte, 127, R::Input,
     int(InputParam::Lpf), 127, nullptr, nullptr, ZEL_INPUT(LpfIdx)},
    {ParamId::InputEqBypass, u"EQ BYPASS", Scope::Input, S::Count, Sub(offsetof(stSubDSP, PEQOnOff)), C::BypassWhenZero,
     0, R::InputEqBypass, kNoBuilderParam, 0, nullptr, nullptr, ZEL_INPUT_FLAG(EqBypass)},
    {ParamId::InputCompOn, u"COMPRESSOR", Scope::Input, S::Count, Sub(offsetof(stSubDSP, CompressorOnOff)), C::OnWhen7F,
     0, R::InputCompOn, kNoBuilderParam, 0, nullptr, nullptr, ZEL_INPUT_FLAG(CompOn)},
    {ParamId::InputCompAttack, u"ATTACK", Scope::Input, S::Attack, Sub(offsetof(stSubDSP, CompressorAttack)), C::Byte,
     49, R::Input, int(InputParam::CompAttack), 25, nullptr, nullptr, ZEL_INPUT(CompAttack)},
    {ParamId::InputCompRelease, u"RELEASE", Scope::Input, S::Release, Sub(offsetof(stSubDSP, CompressorRelease)),
     C::Byte, 65, R::Input, int(InputParam::CompRelease), 33, nullptr, nullptr, ZEL_INPUT(CompRelease)},
    {ParamId::InputCompThreshold, u"THRESHOLD", Scope::Input, S::Thr, Sub(offsetof(stSubDSP, CompressorThreshold)),
     C::Byte, 42, R::Input, int(InputParam::CompThreshold), 22, nullptr, nullptr, ZEL_INPUT(CompThreshold)},
    {ParamId::InputCompRatio, u"RATIO", Scope::Input, S::Ratio, Sub(offsetof(stSubDSP, CompressorRatio)), C::Byte, 7,
     R::Input, int(InputParam::CompRatio), 0, nullptr, nullptr, ZEL_INPUT(CompRatio)},
    {ParamId::InputCompGain, u"COMP GAIN", Scope::Input, S::CompGain, Sub(offsetof(stSubDSP, CompressorGain)), C::Byte,
     36, R::Input, int(InputParam::CompGain), 18, nullptr, nullptr, ZEL_INPUT(CompGain)},

    {ParamId::ReverbToneFreq, u"REVERB TONE FREQ", Scope::Single, S::RevTone, kRev + offsetof(stReverb, ToneFreq),
     C::Byte, 127, R::Effect, int(EffectParam::ReverbToneFreq), 127, nullptr, nullptr, ZEL_EFFECT(Reverb, ToneFreq)},
    {ParamId::ReverbToneGain, u"REVERB TONE GAIN", Scope::Single, S::EqGain, kRev + offsetof(stReverb, ToneGain),
     C::InvertedGain, 0, R::Effect, int(EffectParam::ReverbToneGain), kEqGainRowZeroDb, nullptr, nullptr,
     ZEL_EFFECT(Reverb, ToneGain)},
    {ParamId::ReverbPreHp, u"REVERB PRE HPF", Scope::Single, S::FxHpf, kRev + offsetof(stReverb, PreHP), C::Byte, 127,
     R::Effect, int(EffectParam::ReverbPreHp), 0, nullptr, nullptr, ZEL_EFFECT(Reverb, PreHP)},
    {ParamId::ReverbLevel, u"REVERB LEVEL", Scope::Single, S::Pct, kRev + offsetof(stReverb, Level), C::Byte, 100,
     R::Effect, int(EffectParam::ReverbLevel), 50, u"NB_EFT_LVL", u"REVERB LEVEL", ZEL_EFFECT(Reverb, Level)},
    {ParamId::ReverbPreDelay, u"REVERB DELEY", Scope::Single, S::RevDelay, kRev + offsetof(stReverb, PreDelayTime),
     C::Byte, 50, R::Effect, int(EffectParam::ReverbPreDelay), 9, u"NB_EFT_DLY", u"REVERB DELEY",
     ZEL_EFFECT(Reverb, Delay)},
    {ParamId::ReverbTime, u"REVERB TIME", Scope::Single, S::RevTime, kRev + offsetof(stReverb, Time), C::Byte, 60,
     R::Effect, int(EffectParam::ReverbTime), 31, u"NB_EFT_FDB", u"REVERB TIME", ZEL_EFFECT(Reverb, Decay)},
    {ParamId::ReverbHighDamp, u"REVERB H.DAMP", Scope::Single, S::Pct, kRev + offsetof(stReverb, HDamp), C::Byte, 100,
     R::Effect, int(EffectParam::ReverbHighDamp), 100, u"NB_EFT_HDP", u"REVERB H.DAMP", ZEL_EFFECT(Reverb, HDamp)},
    {ParamId::ReverbPhase, u"REVERB PHASE", Scope::Single, S::Phase, kRev + offsetof(stReverb, Phase) + 1, C::Raw, 0,
     R::Effect, int(EffectParam::ReverbPhase), 0, u"NB_EFT_PHS", u"REVERB PHASE", ZEL_EFFECT(Reverb, Phase)},

    {ParamId::EchoToneFreq, u"ECHO TONE FREQ", Scope::Single, S::EchoTone, kEcho + offsetof(stEcho, ToneFreq), C::Byte,
     111, R::Effect, int(EffectParam::EchoToneFreq), 111, nullptr, nullptr, ZEL_EFFECT(Echo, ToneFreq)},
    {ParamId::EchoToneGain, u"ECHO TONE GAIN", Scope::Single, S::EqGain, kEcho + offsetof(stEcho, ToneGain),
     C::InvertedGain, 48, R::Effect, int(EffectParam::EchoToneGain), kEqGainRowZeroDb, nullptr, nullptr,
     ZEL_EFFECT(Echo, ToneGain)},
    {ParamId::EchoLowPass, u"ECHO PRE LPF", Scope::Single, S::EchoLpf, kEcho + offsetof(stEcho, PreLowPass), C::Value,
     67, R::Effect, int(EffectParam::EchoLowPass), 67, nullptr, nullptr, ZEL_ITEM(EchoPreLowPass)},
    {ParamId::EchoPreHp, u"ECHO PRE HPF", Scope::Single, S::FxHpf, kEcho + offsetof(stEcho, PreHP), C::Byte, 127,
     R::Effect, int(EffectParam::EchoPreHp), 0, nullptr, nullptr, ZEL_EFFECT(Echo, PreHP)},
    {ParamId::EchoLevel, u"ECHO LEVEL", Scope::Single, S::Pct, kEcho + offsetof(stEcho, Level), C::Byte, 100, R::Effect,
     int(EffectParam::EchoLevel), 50, u"NB_EFT_LVL", u"ECHO LEVEL", ZEL_EFFECT(Echo, Level)},
    {ParamId::EchoDelay, u"ECHO DELEY", Scope::Single, S::EchoDelay, kEcho + offsetof(stEcho, DelayTime), C::Byte, 92,
     R::Effect, int(EffectParam::EchoDelay), 26, u"NB_EFT_DLY", u"ECHO DELEY", ZEL_EFFECT(Echo, Delay)},
    {ParamId::EchoFeedback, u"ECHO FEEDBACK", Scope::Single, S::Pct, kEcho + offsetof(stEcho, Feedback), C::Byte, 100,
     R::Effect, int(EffectParam::EchoFeedback), 85, u"NB_EFT_FDB", u"ECHO FEEDBACK", ZEL_EFFECT(Echo, Decay)},
    {ParamId::EchoHighDamp, u"ECHO H.DAMP", Scope::Single, S::Pct, kEcho + offsetof(stEcho, HDamp), C::Byte, 100,
     R::Effect, int(EffectParam::EchoHighDamp), 100, u"NB_EFT_HDP", u"ECHO H.DAMP", ZEL_EFFECT(Echo, HDamp)},
    {ParamId::EchoLowDamp, u"ECHO L.DAMP", Scope::Single, S::Pct, kEcho + offsetof(stEcho, LDamp), C::Byte, 100,
     R::Effect, int(EffectParam::EchoLowDamp), 33, u"NB_EFT_LDP", u"ECHO L.DAMP", ZEL_ITEM(EchoLDamp)},
    {ParamId::EchoPhase, u"ECHO PHASE", Scope::Single, S::Phase, kEcho + offsetof(stEcho, Phase) + 1, C::Raw, 0,
     R::Effect, int(EffectParam::EchoPhase), 0, u"NB_EFT_PHS", u"ECHO PHASE", ZEL_EFFECT(Echo, Phase)},
    // Each tap starts at its own row (kTapStartRows).
    {ParamId::EchoTapTime, u"ECHO TAP TIME", Scope::Tap, S::TapTime, kEcho + offsetof(stEcho, TapTime), C::Byte, 127,
     R::TapTime, kNoBuilderParam, 102, u"NB_EFT_TIM", nullptr, ZEL_TAP(EchoTapTime)},
    {ParamId::EchoRevSend, u"ECHO TO REVERB", Scope::Single, S::Pct, kEcho + offsetof(stEcho, RevSend), C::Byte, 100,
     R::Effect, int(EffectParam::EchoRevSend), 0, nullptr, nullptr, ZEL_ITEM(EchoRevSend)},
    {ParamId::FxBalance, u"EFFECT BALANCE", Scope::Single, S::Pct, kRev + offsetof(stReverb, FxBalance), C::Byte, 100,
     R::Effect, int(EffectParam::FxBalance), 50, nullptr, nullptr, ZEL_ITEM(FxBalance)},

    {ParamId::OutLimiterOn, u"LIMITER", Scope::Output, S::Count, offsetof(stSpeaker, LimiterOnOff), C::OnWhenNonZero, 0,
     R::OutLimiterOn, kNoBuilderParam, 0, nullptr, nullptr, ZEL_OUT_FLAG(LimiterOn)},
    {ParamId::OutLimiterThreshold, u"LIMITER THRESHOLD", Scope::Output, S::Thr, offsetof(stSpeaker, LimiterThreshold),
     C::Byte, 42, R::Output, int(OutChannelParam::LimiterThreshold), 22, nullptr, nullptr, ZEL_OUT(LimiterThreshold)},
    {ParamId::OutLimiterAttack, u"LIMITER ATTACK", Scope::Output, S::Attack, offsetof(stSpeaker, LimiterAttack),
     C::Byte, 49, R::Output, int(OutChannelParam::LimiterAttack), 25, nullptr, nullptr, ZEL_OUT(LimiterAttack)},
    {ParamId::OutLimiterRelease, u"LIMITER RELEASE", Scope::Output, S::Release, offsetof(stSpeaker, LimiterRelease),
     C::Byte, 65, R::Output, int(OutChannelParam::LimiterRelease), 33, nullptr, nullptr, ZEL_OUT(LimiterRelease)},
    {ParamId::OutEqBypass, u"OUT EQ BYPASS", Scope::Output, S::Count, offsetof(stSpeaker, Band3EQOnOff),
     C::BypassWhenZero, 0, R::OutEqBypass, kNoBuilderParam, 0, nullptr, nullptr, ZEL_OUT_FLAG(Bypass)},
};

#undef ZEL_ITEM
#undef ZEL_INPUT
#undef ZEL_INPUT_FLAG
#undef ZEL_TAP
#undef ZEL_EFFECT
#undef ZEL_OUT
#undef ZEL_OUT_FLAG

// Param() indexes this array by ParamId, so a missing or extra row would shift every later lookup;
// this checks the count, and Param's assertion checks each row's id.
static_assert(std::size(kParams) == std::size_t(kParamCount), "one row per parameter");

// The taps of a fresh device: a stereo echo spread over four times.
constexpr int kTapStartRows[] = {102, 76, 64, 127};

// Image outputs of outputs 1..4: MAIN L, CENTER, SUBWOOFER, SURROUND L.
constexpr int kOutputIndex[] = {0, 0, 4, 5, 2};

// InvertedGain values are this constant minus the scale row in both directions: ValueFromImage
// subtracts the looked-up row, and BuildParamCommands subtracts the stored value before sending.
constexpr std::size_t kEqGainRows = kEqGainLastRow; // the tone gain faders count from the other end

} // namespace

// The span covers the whole static array, which lives for the program's run.
std::span<const ParamDef> ParamTable()
{
    return kParams;
}

const ParamDef &Param(ParamId id)
{
    // The id is used as the row index; the assertion, active in debug builds, catches a row that
    // is out of enum order.
    const ParamDef &def = kParams[std::size_t(id)];
    Q_ASSERT(def.id == id);
    return def;
}

int FirstChannel(ParamScope scope)
{
    // Single and Input copies start at channel 0 (for Input, 0 is music); taps and outputs count
    // from 1.
    switch (scope) {
    case ParamScope::Single:
    case ParamScope::Input:
        return 0;
    case ParamScope::Tap:
    case ParamScope::Output:
        return 1;
    }
    // Reached only for a value outside the enum.
    return 0;
}

int LastChannel(ParamScope scope)
{
    switch (scope) {
    case ParamScope::Single:
        return 0;
    case ParamScope::Input:
        // Inputs run from music at 0 through the last microphone at kMicCount.
        return kMicCount;
    case ParamScope::Tap:
        // Taps and outputs both end at 4, so each has four copies.
        return 4;
    case ParamScope::Output:
        return 4;
    }
    return 0;
}

int RowOfByte(const Scale &scale, quint8 byte, int missingRow)
{
    // Code_Index_Byte searches the scale's code column up to its last row and returns a negative
    // index when the byte is in no row; that case takes the caller's fallback row.
    const int row = Code_Index_Byte(scale.Val_Column(), scale.Last(), byte);
    return row < 0 ? missingRow : row;
}

int RowOfValue(const Scale &scale, stValue value, int missingRow)
{
    // Two-byte codes are matched on both bytes, MSB and LSB, and fall back the same way.
    const int row = Code_Index_Value(scale.Val_Column(), scale.Last(), value.cValueMSB, value.cValueLSB);
    return row < 0 ? missingRow : row;
}

int StartRow(const ParamDef &def, int channel)
{
    // Each echo tap starts at its own row: tap 2, for example, takes kTapStartRows[1], which is
    // 76. Any other channel, and every other parameter, takes the row's startRow.
    if (def.id == ParamId::EchoTapTime && channel >= 1 && channel <= 4)
        return kTapStartRows[channel - 1];
    return def.startRow;
}

bool HasRows(const ParamDef &def)
{
    // False for the on/off flags (scale Count) and for the raw phase bytes, whose stored value is
    // not a scale row.
    return def.scale != ScaleId::Count && def.code != ImageCode::Raw;
}

std::size_t ImageOffset(const ParamDef &def, int channel)
{
    // Turns a row's relative offset into an absolute byte offset in stDSP3716 for one copy.
    switch (def.scope) {
    case ParamScope::Single:
        return def.offset;
    case ParamScope::Input: {
        // Channel 0 is the music record's SubDSP. Microphone c is the (c - 1)th stSubDSP after the
        // first one in the microphone block, so microphone 2 sits one sizeof(stSubDSP) past
        // microphone 1.
        const std::size_t record = channel == 0
            ? offsetof(stDSP3716, Music) + offsetof(stMusic, SubDSP)
            : offsetof(stDSP3716, Mic) + offsetof(stMic, SubDSP) + sizeof(stSubDSP) * std::size_t(channel - 1);
        return record + def.offset;
    }
    case ParamScope::Tap:
        // Taps are consecutive bytes: tap 1 is at the field's offset, tap 4 three bytes on.
        return def.offset + std::size_t(channel - 1);
    case ParamScope::Output:
        // Outputs are bytes in the speaker's per-output arrays, at the index kOutputIndex gives:
        // output 2, for example, is at offset + 4 within stSpeaker.
        return offsetof(stDSP3716, Speaker) + def.offset + std::size_t(kOutputIndex[channel]);
    }
    return def.offset;
}

int ValueFromImage(const ParamDef &def, const stDSP3716 &image, int channel)
{
    // The image is read as raw bytes at the computed offset; Value codes also read the byte after
    // it.
    const auto *bytes = reinterpret_cast<const quint8 *>(&image);
    const std::size_t at = ImageOffset(def, channel);
    const quint8 byte = bytes[at];
    switch (def.code) {
    case ImageCode::Byte:
        // A byte found in no row gives the row's missingRow.
        return RowOfByte(Scale_Of(def.scale), byte, def.missingRow);
    case ImageCode::Value:
        return RowOfValue(Scale_Of(def.scale), stValue {byte, bytes[at + 1]}, def.missingRow);
    case ImageCode::InvertedGain:
        // With a looked-up row r the stored value is kEqGainRows - r; a code in no row yields
        // kEqGainRows - missingRow.
        return int(kEqGainRows) - RowOfByte(Scale_Of(def.scale), byte, def.missingRow);
    case ImageCode::Raw:
        // Raw bytes are stored as they are, 0 to 255.
        return byte;
    case ImageCode::BypassWhenZero:
        // The three flag codes each map the byte to 0 or 1 by their own rule; only BypassWhenZero
        // turns a zero into 1.
        return byte == 0 ? 1 : 0;
    case ImageCode::OnWhen7F:
        return byte == 0x7F ? 1 : 0;
    case ImageCode::OnWhenNonZero:
        return byte != 0 ? 1 : 0;
    }
    // Reached only for a code outside the enum.
    return def.missingRow;
}

CommandList BuildParamCommands(const ParamDef &def, const InputTarget &input, int channel, int value)
{
    // The tone gain faders store 48 - the gain row; the register takes the
    // gain row.
    const int row = def.code == ImageCode::InvertedGain ? int(kEqGainRows) - value : value;
    // Row kinds go to builders that take a row, and flag kinds get value != 0. Input kinds send to
    // the given InputTarget, tap and output kinds to the channel, and single-copy kinds need
    // neither. regParam is read only for kinds whose builder takes an enumerator.
    switch (def.reg) {
    case RegisterKind::Master:
        return BuildMasterVolumeRow(MasterParam(def.regParam), row);
    case RegisterKind::FrequencyShift:
        return BuildFrequencyShiftRow(row);
    case RegisterKind::MusicKey:
        return BuildMusicKeyRow(row);
    case RegisterKind::Input:
        return BuildInputRow(InputParam(def.regParam), input, def.scale, row);
    case RegisterKind::InputEqBypass:
        return BuildInputEqBypass(input, value != 0);
    case RegisterKind::InputCompOn:
        return BuildInputCompressorOn(input, value != 0);
    case RegisterKind::Effect:
        return BuildEffectRow(EffectParam(def.regParam), def.scale, row);
    case RegisterKind::TapTime:
        return BuildEchoTapTimeRow(channel, row);
    case RegisterKind::Output:
        return BuildOutputRow(OutChannelParam(def.regParam), channel, def.scale, row);
    case RegisterKind::OutLimiterOn:
        return BuildOutputLimiterOn(channel, value != 0);
    case RegisterKind::OutEqBypass:
        return BuildOutputEqBypass(channel, value != 0);
    }
    // An unknown register kind sends nothing.
    return {};
}

int VolumeLimitSlot(ParamId id)
{
    // The limits are kept in the order microphone, effect, music.
    switch (id) {
    case ParamId::MicVolume:
        return 0;
    case ParamId::EffectVolume:
        return 1;
    case ParamId::MusicVolume:
        return 2;
    default:
        // Any other parameter has no limit slot.
        return -1;
    }
}

QString ParamValueText(const ParamDef &def, int row)
{
    // Flags print ON for any non-zero value and OFF for 0.
    if (def.scale == ScaleId::Count)
        return row != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    // Scales with text show that row's text with its padding trimmed; the others format the row's
    // number as a double in QString's default format.
    const Scale &scale = Scale_Of(def.scale);
    // A few scales carry only their numbers (the attack times).
    return scale.Has_Txt() ? scale.Txt(row).trimmed() : QString::number(double(scale.Num(row)));
}

} // namespace zel
