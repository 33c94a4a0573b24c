#pragma once

#include <QString>

#include <array>

namespace zel {

// The preset step keys: the next (up) or previous preset number that has a
// name, wrapping between 60 and 1. names[1..60]; [0] is unused. When no
// preset has a name the search stops after one full turn and the selection
// stays where it was.
int Preset_Step(int current, bool up, const std::array<QString, 61> &names);

// The preset page (12 presets a page) of a preset number.
int Preset_Page_Of(int presetNo);

} // namespace zel
