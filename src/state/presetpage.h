#pragma once

// The 60 device presets as pages of twelve, and the step keys' walk over
// the named ones. The one place that knows how presets fall into pages.

#include "core/linkstate.h"

#include <QString>

#include <array>

namespace zel {

// The preset step keys: the next (up) or previous preset number that has a
// name, wrapping between 60 and 1. names[1..60]; [0] is unused. When no
// preset has a name the search stops after one full turn and the selection
// stays where it was.
int Preset_Step(int current, bool up, const std::array<QString, kPresetCount + 1> &names);

inline constexpr int kPresetsPerPage = 12;

// The preset page (1..5) of a preset number: 1..12 on page 1, 13..24 on
// page 2, and so on; no preset (0) shows page 1.
int Preset_Page_Of(int presetNo);

} // namespace zel
