#pragma once

// The store side of an edit: a parameter's copy is stored and its
// observers are told who made the change. The whole edit (rules, LED lines,
// commands) is the section logic's SetField (sections/fieldedit.h), which
// stores through here.

#include "controls/registermap.h"
#include "state/paramtable.h"

#include <QString>

namespace zel {

struct ParameterStore;

// Stores one copy of a parameter and tells the observers when the value
// changed. Returns whether it changed.
bool SetParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin);
int GetParam(const ParameterStore &store, ParamId id, int channel);

// What an edit did, as the knob and fader jobs report it.
struct ParamEditResult
{
    bool changed = false; // the stored value was another
    QString ledLine1;
    QString ledLine2;
    CommandList commands; // as queued
};

// The input target of an input channel: music for 0, otherwise the
// microphones as the ALL/EACH mode and the selected microphone say.
InputTarget InputTargetOf(const ParameterStore &store, int channel);

} // namespace zel
