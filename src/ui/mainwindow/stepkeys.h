#pragma once

// The keys that work a focused knob or fader: Up/Right and Down/Left one
// row, Page Up/Down ten, Home/End the lowest and highest allowed, Delete or
// Backspace back to the start row. Keys with Ctrl, Alt or Meta are the
// window's actions, never steps.

#include "controls/knobmath.h"

#include <optional>

class QKeyEvent;

namespace zel {

struct StepKey
{
    KnobKey step;
    bool toStart; // Delete, Backspace: `step` means nothing
};

std::optional<StepKey> StepKeyOf(const QKeyEvent &key);

} // namespace zel
