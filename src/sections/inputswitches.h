#pragma once

// The keys that switch something rather than turn a value: the three mute
// keys, the music key, the microphone selection and the ALL/EACH mode, the
// EQ bypass, the compressor and limiter switches and the music source. Each
// function changes the store, queues the device commands and says what the
// LED shows; the window only forwards the press and draws from the store.

#include "controls/registermap.h"

#include <QString>

namespace zel {

struct ParameterStore;

// What a switch did: the LED lines it writes (when `led`) and the commands
// it queued, in order.
struct SwitchResult
{
    bool led = false;
    QString ledLine1;
    QString ledLine2;
    CommandList commands;
};

enum class MuteChannel { Effect, Mic, Music };

// Toggles the channel's mute: LED "<CHANNEL> VOL" with "MUTE", or the
// master's volume text again, and "F1" "MUTE <CHANNEL> ON"/"OFF".
SwitchResult Mute_Toggle(ParameterStore &store, MuteChannel channel);
bool Muted(const ParameterStore &store, MuteChannel channel);

// One step of the music key (up: "#"), held at its ends; both key commands
// are sent every time, also at an end, so the device always ends in step.
SwitchResult Music_Key_Step(ParameterStore &store, bool up);

// Selects a microphone (1..3). Only the microphone page in EACH mode
// selects; otherwise nothing changes (led false, no commands).
SwitchResult Mic_Select(ParameterStore &store, int mic);

// The ALL/EACH mode once decided (the ALL question is the window's):
// microphone 1 is copied onto 2 and 3 either way, microphone 1 becomes the
// selected one, and "F1" "ALL" or "EACH" is queued.
SwitchResult Mic_Mode_Change(ParameterStore &store, bool all);

// The EQ bypass key of the page in front: the selected output on the OUT
// page (8C; RECORD has none), otherwise the selected microphone (AC to the
// microphones the mode names) or music (AC to 03 and 04).
SwitchResult Eq_Bypass_Toggle(ParameterStore &store);
// Whether the bypass key of the page in front is on.
bool Eq_Bypass_On(const ParameterStore &store);

// The ON key of the dynamics: the compressor of the selected microphone or
// music (E6), or on the OUT page the selected output's limiter (85).
enum class DynamicsSwitch { Mic, Music, OutLimiter };
SwitchResult Dynamics_Toggle(ParameterStore &store, DynamicsSwitch which);
bool Dynamics_On(const ParameterStore &store, DynamicsSwitch which);

// BGM or AUX: "F1" "BGM"/"AUX". The device keeps the source; the store's
// copy of its status follows so the keys draw the same until the next read.
SwitchResult Music_Source(ParameterStore &store, bool bgm);

} // namespace zel
