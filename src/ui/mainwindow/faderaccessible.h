#pragma once

// What a screen reader is told of a horizontal fader of the fader table: a
// slider named in words after its field ("Microphone 1 threshold"), its
// value as the LED writes it and its row among its rows; setting its value
// moves it through the road of a drag.

namespace zel {

// Installs the factory once; the faders of every fader desk then answer.
void InstallFaderAccessibility();

} // namespace zel
