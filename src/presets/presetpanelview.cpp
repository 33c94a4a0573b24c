/*
 * Works out the MEMORY panel view for a page and a selection, with the number and colour helpers
 * it uses. Each page holds twelve plates; the first two pages hold system presets and the rest
 * user presets.
 */
#include "presets/presetpanelview.h"

#include <algorithm>

namespace zel {

quint32 RgbOfColourValue(int value)
{
    const quint32 v = quint32(value);
    // Swaps the low and high bytes into red and blue and adds full alpha: 0x80FFFF gives
    // 0xFFFFFF80.
    return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

QString PresetNumberText(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

namespace {

int FirstOfPage(int page)
{
    return kPresetPlates * page - (kPresetPlates - 1);
}

int LastOfPage(int page)
{
    return std::min(kPresetPlates * page, kPresetCount);
}

} // namespace

bool Preset_On_Page(int selectedNo, int page)
{
    return selectedNo >= FirstOfPage(page) && selectedNo <= LastOfPage(page);
}

PresetPanelView Preset_Panel_View(int page, int selectedNo, const PresetNames &names, bool pcMode)
{
    PresetPanelView v;
    // A page out of range is clamped to 1..5.
    v.page = std::clamp(page, 1, kPresetPages);
    const bool userPage = v.page > 2;
    v.userPictures = userPage;
    v.pcKeys = pcMode;
    v.deviceKeys = !pcMode;
    v.userKeys = !pcMode && userPage;
    if (!userPage)
        v.title = QStringLiteral("SYSTEM PRESET");
    else
        v.title = pcMode ? QStringLiteral("STORE") : QStringLiteral("USER PRESET");

    for (int j = 1; j <= kPresetPlates; ++j) {
        PresetPlateView &p = v.plates[std::size_t(j - 1)];
        // Plate j of page p is preset 12*p + j - 12, capped at kPresetCount: page 5, plate 12
        // gives 60.
        p.number = std::min(kPresetPlates * v.page + j - kPresetPlates, kPresetCount);
        p.caption = names[std::size_t(p.number)].trimmed();
        if (userPage && p.caption.isEmpty())
            p.numberMark = PresetNumberText(p.number);
        p.selected = p.number == selectedNo;
        if (p.selected) {
            v.selectedPlate = j;
            p.colourValue = userPage ? kPlateColourUserSelected : kPlateColourSystemSelected;
        }
    }
    return v;
}

} // namespace zel
