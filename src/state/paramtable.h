#pragma once

// What the editor knows of each scalar DSP parameter, written once: where it
// sits in the device's state image and how its code is read, the value scale
// of its rows, the register that sends it, the store item that holds it, its
// start row, and the control and LED title that show it. The state analysis,
// the register builders by row, the start values and the tests all read this
// table; nothing else in src/ repeats it.
//
// A parameter may exist once (a master volume), per input channel (music 0,
// microphones 1..3), per echo tap (1..4) or per output (1..5). The EQ band
// tables, the output routing and the tap pans have their own records and
// tables beside their code.

#include "controls/registermap.h"
#include "controls/scales.h"
#include "state/dsp3716.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <span>

namespace zel {

struct ParameterStore;

enum class ParamId : int {
    // Front panel
    MicVolume,
    MusicVolume,
    EffectVolume,
    Fbc,
    MusicKey,
    // Input channels
    InputGain,
    InputGate,
    InputHpf,
    InputLpf,
    InputEqBypass,
    InputCompOn,
    InputCompAttack,
    InputCompRelease,
    InputCompThreshold,
    InputCompRatio,
    InputCompGain,
    // Effects
    ReverbToneFreq,
    ReverbToneGain,
    ReverbPreHp,
    ReverbLevel,
    ReverbPreDelay,
    ReverbTime,
    ReverbHighDamp,
    ReverbPhase,
    EchoToneFreq,
    EchoToneGain,
    EchoLowPass,
    EchoPreHp,
    EchoLevel,
    EchoDelay,
    EchoFeedback,
    EchoHighDamp,
    EchoLowDamp,
    EchoPhase,
    EchoTapTime,
    EchoRevSend,
    FxBalance,
    // Outputs
    OutLimiterOn,
    OutLimiterThreshold,
    OutLimiterAttack,
    OutLimiterRelease,
    OutEqBypass,
    Count
};

inline constexpr int kParamCount = int(ParamId::Count);

// Which copies of a parameter exist, and what a channel number means.
enum class ParamScope {
    Single, // channel 0 only
    Input, // 0 music, 1..3 microphones
    Tap, // echo taps 1..4
    Output, // outputs 1..4 (RECORD has no limiter or EQ)
};

// How the image's code becomes the stored value.
enum class ImageCode {
    Byte, // the row of the byte's code
    Value, // the row of a two-byte code
    InvertedGain, // 48 - the row (the tone gain faders run upside down)
    Raw, // the byte itself
    BypassWhenZero, // 1 when the byte is 0
    OnWhen7F, // 1 when the byte is 7F
    OnWhenNonZero, // 1 unless the byte is 0
};

// Which builder of the register map sends the parameter; `param` is that
// builder's enumerator.
enum class RegisterKind {
    Master, // MasterParam
    FrequencyShift, // C0 + C1 from the row's two codes
    MusicKey, // B0 + B1 from the row's two codes
    Input, // InputParam
    InputEqBypass, // AC, from the flag
    InputCompOn, // E6, from the flag
    Effect, // EffectParam
    TapTime, // CD + tap
    Output, // OutChannelParam
    OutLimiterOn, // 85, from the flag
    OutEqBypass, // 8C, from the flag
};

struct ParamDef
{
    ParamId id;
    const char16_t *name; // what the parameter is called outside the code
    ParamScope scope;
    ScaleId scale; // ScaleId::Count for the on/off flags
    // Image: the code's offset (in stSubDSP for inputs, in stSpeaker's
    // per-output arrays for outputs, in the image otherwise), its form,
    // and the row taken when the code is in no row.
    std::size_t offset;
    ImageCode code;
    int missingRow;
    RegisterKind reg;
    int regParam;
    int startRow;
    const char16_t *control; // the control that shows it, or null
    const char16_t *ledTitle; // LED line 1, or null where the page composes it
    // Store accessors: a row, or 0/1 for the flags.
    int (*get)(const ParameterStore &, int channel);
    void (*set)(ParameterStore &, int channel, int value);
};

std::span<const ParamDef> ParamTable();
const ParamDef &Param(ParamId id);

// The channel numbers a parameter has, first and last.
int FirstChannel(ParamScope scope);
int LastChannel(ParamScope scope);

// Whether the stored value is a row of the parameter's scale (not a flag or
// a raw byte).
bool HasRows(const ParamDef &def);

// The row of a device code in a scale's code column, or `missingRow` when
// no row has it: the one lookup from a received code to a row.
int RowOfByte(const Scale &scale, quint8 byte, int missingRow);
int RowOfValue(const Scale &scale, stValue value, int missingRow);

// The row a copy starts at (the echo taps each have their own).
int StartRow(const ParamDef &def, int channel);

// The stored value the image holds for one copy of a parameter.
int ValueFromImage(const ParamDef &def, const stDSP3716 &image, int channel);

// The image bytes of one copy, the first and, for two-byte codes, the
// second; for tests and tools that write an image.
std::size_t ImageOffset(const ParamDef &def, int channel);

// The commands that set one copy of a parameter to `value` (a row, or 0/1
// for the flags). Inputs are sent as `input` says (the ALL/EACH mode and the
// selected microphone, or music); the other scopes take the channel.
CommandList BuildParamCommands(const ParamDef &def, const InputTarget &input, int channel, int value);

// The slot of a master volume in the volume limits (`VolLimitMax`), or -1
// for a parameter without a limit.
int VolumeLimitSlot(ParamId id);

// The LED's value line for a row: the scale's text, trimmed.
QString ParamValueText(const ParamDef &def, int row);

} // namespace zel
