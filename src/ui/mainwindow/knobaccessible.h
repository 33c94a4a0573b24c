#pragma once

// What a screen reader (AT-SPI on Linux) is told of a knob: a dial named
// in words after its field ("Microphone master volume"), its value as the
// LED writes it, its row among the rows it may take, and the actions to turn
// it a row up or down. Setting its value turns the knob through its job, as
// a key does: the same limits, mute lock, spacing, LED lines and commands.

namespace zel {

// Installs the factory once; the knobs of every knob desk then answer.
void InstallKnobAccessibility();

} // namespace zel
