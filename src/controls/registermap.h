#pragma once

// The device's register vocabulary: every parameter change the editor makes
// becomes an ordered list of "A1"/"A3" commands built here. Controls hand in
// the value code of the row they selected (from the value scales) and send
// the list with SendCommands; they never assemble hex text themselves.
//
// A builder refuses input it cannot turn into a valid command (a code of the
// wrong form for the address, a channel, band or tap out of range) by
// returning an empty list and logging a warning: nothing half-formed ever
// reaches the device. Outputs that lack a register (RECORD has no limiter or
// EQ, only CENTER and SUBWOOFER have filters) also give an empty list, which
// is the normal "nothing to send" and is not warned about.

#include "core/commandqueue.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace zel {

using CommandList = QList<TCOMMAND_MSG>;

inline constexpr QLatin1StringView kClassParam {"A1"};
inline constexpr QLatin1StringView kClassEqBand {"A3"};
inline constexpr QStringView kCodeOn {u"7F"};
inline constexpr QStringView kCodeOff {u"00"};
// A graphic EQ band always carries this Q code.
inline constexpr QStringView kGraphicEqQ {u"25"};

// ---- Value codes ------------------------------------------------------

enum class ValueForm {
    Byte, // "00" .. "7F"
    ByteOrLpfOff, // "00" .. "80" (the input low-pass OFF row is "80")
    TwoPart, // "MMF0LL", MM and LL "00" .. "7F"
    TwoPartOrEchoLpfOff, // as TwoPart, or "80F080" (echo low-pass OFF)
};

bool IsValidCode(QStringView code, ValueForm form);

// ---- Input channels (microphones 1..3, music) --------------------------

// Which input a change is for: the microphones, as the ALL/EACH mode and
// the selected microphone say, or the music channel.
struct InputTarget
{
    bool music = false;
    bool allMode = true; // P_bMIC_ALL_Mode_Yn
    int micNo = 1; // P_iMIC_Sel_No, 1..3

    static InputTarget Microphones(bool allMode, int selectedMic) { return {false, allMode, selectedMic}; }
    static InputTarget Music() { return {true, false, 1}; }
};

enum class InputParam {
    Gain, // 80
    Gate, // 81
    Hpf, // 82
    Lpf, // 83
    EqBypass, // AC
    CompOn, // E6
    CompAttack, // E7
    CompRelease, // E8
    CompThreshold, // E9
    CompRatio, // EA
    CompGain, // EB
};

CommandList BuildInputParam(InputParam param, const InputTarget &target, QStringView code);
// "00" when bypassed, "7F" when the EQ is active.
CommandList BuildInputEqBypass(const InputTarget &target, bool bypassed);
CommandList BuildInputCompressorOn(const InputTarget &target, bool on);

// One "A3" band write: channel 00 for the microphones in ALL mode, the
// selected microphone's channel in EACH mode, 03 for music. band 0..14;
// gain and Q one-byte codes, frequency a two-part code (use kGraphicEqQ
// for a graphic band).
CommandList BuildInputEqBand(const InputTarget &target, int band, QStringView gainCode, QStringView freqCode,
                             QStringView qCode);

// The input channel bytes a parameter goes to, in sending order.
QList<QString> InputChannels(InputParam param, const InputTarget &target);

// ---- Front panel -------------------------------------------------------

enum class MasterParam {
    MicVolume, // A9
    MusicVolume, // A8
    EffectVolume, // D9
};

CommandList BuildMasterVolume(MasterParam param, QStringView code);

// The frequency shift knob: switch C0 with the row's `Fbc_OnOff` code and
// amount C1 with its `Fbc_Amount` code. Going OFF ("00") sends the amount
// first, so the switch never turns on at a stale amount.
CommandList BuildFrequencyShift(QStringView onOffCode, QStringView amountCode);
// The music key: B0 with the row's `Key_OnOff`, B1 with its `Key_Coarse`;
// the natural key ("00") sends B1 first.
CommandList BuildMusicKey(QStringView onOffCode, QStringView coarseCode);

// ---- Effects -----------------------------------------------------------

enum class EffectParam {
    EchoPreHp, // C4
    EchoToneGain, // C5
    EchoToneFreq, // C6
    EchoLevel, // C8
    EchoDelay, // C9
    EchoFeedback, // CA
    EchoLowDamp, // CB
    EchoRevSend, // CE
    EchoPhase, // CF 00, CF 01
    EchoLowPass, // D0
    EchoHighDamp, // D1
    ReverbType, // B3
    ReverbToneFreq, // B4
    ReverbToneGain, // B5
    ReverbPreHp, // B6
    ReverbLevel, // B7
    ReverbTime, // BA
    ReverbHighDamp, // BB
    ReverbPreDelay, // BE
    FxBalance, // BF
    ReverbPhase, // CF 02, CF 03
};

CommandList BuildEffectParam(EffectParam param, QStringView code);

inline constexpr int kEchoTypeCount = 5; // "off" .. "Multi Tap"
inline constexpr int kEchoTapCount = 4;

// The echo type (1..5, P_iEffect_Type_Echo_Sel) as C3 type-1, followed by
// the tap defaults of that type.
CommandList BuildEchoType(int echoType);
// Just the twelve tap defaults: four tap times, then left and right level
// of each tap; taps the type does not use get time 0 and both levels 0.
CommandList EchoTapDefaults(int echoType);
// Tap 1..4.
CommandList BuildEchoTapTime(int tap, QStringView code);
// Left level (`PctRev_Val` of the pan row) first, then right (`Pct_Val`).
CommandList BuildEchoTapPan(int tap, QStringView leftCode, QStringView rightCode);

// ---- Outputs (P_iOUT_SEL 1..5) ------------------------------------------

enum OutputSel : int { OutMain = 1, OutCenter = 2, OutSubwoofer = 3, OutSurround = 4, OutRecord = 5 };

// The output channel bytes of a selected output, in sending order.
QList<QString> OutputChannels(int outSel);

CommandList BuildOutputVolume(int outSel, QStringView code);

// The level knobs of the output page and their right-hand variants.
enum class OutLevelKnob { Mic, MicR, Music, MusicR, Fx, FxR, Delay, DelayR };

// Routes a level knob by the selected output; a knob the output does not
// have (the right-hand knobs beside MAIN and SURROUND) sends nothing.
CommandList BuildOutputLevel(OutLevelKnob knob, int outSel, QStringView code);
// The address-and-selector prefixes of the routing, in sending order.
QList<QString> OutputLevelPrefixes(OutLevelKnob knob, int outSel);

enum class OutChannelParam {
    Phase, // A2 (RECORD too)
    LimiterOn, // 85
    LimiterThreshold, // 86
    LimiterAttack, // 90
    LimiterRelease, // 91
    EqBypass, // 8C
};

CommandList BuildOutputParam(OutChannelParam param, int outSel, QStringView code);
CommandList BuildOutputLimiterOn(int outSel, bool on);
CommandList BuildOutputEqBypass(int outSel, bool bypassed);

enum class OutBandParam {
    Gain, // 8D
    Freq, // 8E
    Q, // 8F
};

// band 0..2 of the output's parametric EQ.
CommandList BuildOutputBand(OutBandParam param, int outSel, int band, QStringView code);

enum class OutFilterParam {
    LpfSlope, // 92
    LpfFreq, // 93
    HpfSlope, // 94
    HpfFreq, // 95
};

// Only CENTER and SUBWOOFER have filters; the CENTER low-pass takes a
// `CenterLpf_Val` code, the others `OutFilter_Val` codes.
CommandList BuildOutputFilter(OutFilterParam param, int outSel, QStringView code);
// Slope as the `FilterType_Txt` row: 0 off, 1 "-12", 2 "-24".
CommandList BuildOutputFilterSlope(OutFilterParam param, int outSel, int typeRow);

} // namespace zel
