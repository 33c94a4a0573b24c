#pragma once

// The one road of an edit, whoever makes it: a knob, a fader, a key on the
// keyboard, a screen reader or a remote client sets a field's row here, and
// gets the same rules (the row range, the volume limits, the mute lock, the
// filters that may not pass each other), the same store change and
// observers, the same LED lines and the same commands on the queue.
//
// The send spacing and the undo steps belong to whoever holds the gesture
// (the window's knob and fader desks, a remote client's own clock): this
// call stores and queues at once.

#include "controls/registermap.h"
#include "state/fields.h"

#include <QString>

namespace zel {

struct ParameterStore;

enum class FieldSend {
    WhenChanged, // an unchanged row does nothing
    Always, // an unchanged row is written and sent again (a notch that must reach every microphone)
};

struct FieldEdit
{
    bool changed = false; // stored (or, with FieldSend::Always, sent again)
    // Why the row was refused, in words a client can be told; empty when
    // it was taken (or was already there).
    QString refusal;
    QString ledLine1;
    QString ledLine2;
    CommandList commands; // as queued
};

FieldEdit SetField(ParameterStore &store, const FieldRef &field, int row, const void *origin,
                   FieldSend send = FieldSend::WhenChanged);

// The highest row the rules let the field take now: below a volume limit,
// or the last row.
int FieldTopRow(const ParameterStore &store, const FieldRef &field);

// What the LED shows for the field: its title, and a row's value. A band
// of an EQ shows the band as the store holds it, whatever the row; a field
// whose control writes no LED line (a switch) has an empty title.
QString FieldLedTitle(const ParameterStore &store, const FieldRef &field);
QString FieldLedValue(const ParameterStore &store, const FieldRef &field, int row);

} // namespace zel
