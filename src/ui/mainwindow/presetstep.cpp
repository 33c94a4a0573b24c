/*
 * Steps to the next or previous named preset in 1..60, wrapping, and finds a preset's page.
 */
#include "presetstep.h"

namespace zel {

namespace {
constexpr int kPresets = 60;
constexpr int kPerPage = 12;
} // namespace

int Preset_Step(int current, bool up, const std::array<QString, 61> &names)
{
    int n = current < 1 || current > kPresets ? 1 : current;
    for (int i = 0; i < kPresets; ++i) {
        n = up ? (n >= kPresets ? 1 : n + 1) : (n <= 1 ? kPresets : n - 1);
        if (!names[size_t(n)].trimmed().isEmpty())
            return n;
    }
    return current;
}

int Preset_Page_Of(int presetNo)
{
    // Example: preset 12 gives 11/12+1 = 1, preset 13 gives 2.
    return (presetNo - 1) / kPerPage + 1;
}

} // namespace zel
