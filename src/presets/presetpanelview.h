#pragma once

// What the MEMORY panel shows for a page, a selection and the 60 preset
// names: the title, the twelve name plates, which keys are offered and the
// page dot. No widgets; the panel controller paints this.

#include "core/linkstate.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace zel {

inline constexpr int kPresetPlates = 12;
inline constexpr int kPresetPages = 5;
inline constexpr int kLastSystemPresetNo = 24;

// Caption colours of the plates, given as the device program's colour values
// (blue in the high byte).
inline constexpr int kPlateColourUserSelected = 0x80FFFF; // light yellow
inline constexpr int kPlateColourSystemSelected = 7470961; // light green
inline constexpr int kPlateColourIdle = 8158332; // grey
// As 0xAARRGGBB (QRgb), opaque.
quint32 RgbOfColourValue(int value);

using PresetNames = std::array<QString, kPresetCount + 1>; // [1..60]; [0] unused

// "01" .. "60".
QString PresetNumberText(int number);

struct PresetPlateView
{
    int number = 0; // tag of the plate
    QString caption; // the trimmed name
    // An empty user plate shows its number instead, so the user sees where
    // SAVE writes without counting plates; empty for a named plate.
    QString numberMark;
    bool selected = false; // second layer on
    int colourValue = kPlateColourIdle;
};

struct PresetPanelView
{
    int page = 1; // 1..5, the lit dot
    QString title;
    bool userPictures = false; // plates copy the user plate's pictures
    bool pcKeys = false; // SAVE to File, OPEN from File, CANCEL(BACK)
    bool deviceKeys = true; // SAVE, LOAD
    bool userKeys = false; // EDIT(RENAME), DELETE, STORE to PC
    int selectedPlate = 0; // 1..12, 0 when the selection is not on the page
    std::array<PresetPlateView, kPresetPlates> plates;
};

PresetPanelView Preset_Panel_View(int page, int selectedNo, const PresetNames &names, bool pcMode);

// The selection lies between the first and the last plate of the page.
bool Preset_On_Page(int selectedNo, int page);

} // namespace zel
