#pragma once

// The one road of an edit, from a control's new value to the device: the
// store takes the value, its observers are told who made the change, the
// LED lines are composed and the parameter's commands are queued. Nothing
// here touches a widget or the device lock; the port thread takes the
// commands from the queue.

#include "controls/registermap.h"
#include "state/paramtable.h"

#include <QString>

namespace zel {

struct ParameterStore;

// Stores one copy of a parameter and tells the observers when the value
// changed. Returns whether it changed.
bool SetParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin);
int GetParam(const ParameterStore &store, ParamId id, int channel);

struct ParamEditResult
{
    bool changed = false; // the stored value was another
    QString ledLine1;
    QString ledLine2;
    CommandList commands; // as queued
};

// A user's edit: stores the value (a row, or 0/1 for a switch); when it
// differs from the stored one, tells the observers, composes the LED lines
// (the parameter's LED title and its value text) and queues the commands
// for the channel, with the microphone mode and selection of the store for
// inputs. An unchanged value sends nothing.
ParamEditResult EditParam(ParameterStore &store, ParamId id, int channel, int value, const void *origin);

// The input target of an input channel: music for 0, otherwise the
// microphones as the ALL/EACH mode and the selected microphone say.
InputTarget InputTargetOf(const ParameterStore &store, int channel);

} // namespace zel
