/*
 * Steps through the named presets with wrap-around and maps preset numbers to pages of twelve:
 * preset 13 gives (13 - 1) / 12 + 1 = 2, and numbers above 60 count as 60.
 */
#include "state/presetpage.h"

#include <algorithm>

namespace zel {

int Preset_Step(int current, bool up, const std::array<QString, kPresetCount + 1> &names)
{
    int n = current < 1 || current > kPresetCount ? 1 : current;
    for (int i = 0; i < kPresetCount; ++i) {
        n = up ? (n >= kPresetCount ? 1 : n + 1) : (n <= 1 ? kPresetCount : n - 1);
        if (!names[size_t(n)].trimmed().isEmpty())
            return n;
    }
    return current;
}

int Preset_Page_Of(int presetNo)
{
    if (presetNo < 1)
        return 1;
    return (std::min(presetNo, kPresetCount) - 1) / kPresetsPerPage + 1;
}

} // namespace zel
