#pragma once

// The effect section without a window: the two type lists' items, what
// choosing a type stores and sends, the editor's tap store reset, and the
// four effect filter faders (echo low-pass, pre-high-pass, tone gain and
// tone frequency), which run upside down: the top of a fader is the last
// row of its scale (or OFF for the low-pass), so each fader row r stands for
// the stored row last - r, except the tone gain, whose store keeps r itself.

#include "controls/pixeltables.h"
#include "controls/registermap.h"
#include "state/paramtable.h"
#include "state/storetypes.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zel {

struct ParameterStore;

// CB_EFT_ECH and CB_EFT_REV, exactly as the device's manual names them.
QStringList Echo_Type_Items();
QStringList Reverb_Type_Items();

// Taps an echo type (1..5) uses: none for "off" and "mono echo", then 2,
// 3 and 4.
int Echo_Type_Taps(int echoType);

// The editor's tap store after a type change: times 102, 76, 64, 127 and
// pans 0, 100, 0, 100 for taps 1..4, whatever the type. The observers hear
// of each tap time.
void Reset_Tap_Store(ParameterStore &store);

// Effect_Type_Select for a chosen list item (0-based). The echo type also
// starts editing tap 1 when the type has taps. With bCmd the type (C3 or
// B3) is queued, for the echo followed by the tap defaults of the type.
// Returns the commands queued.
CommandList Select_Echo_Type(ParameterStore &store, int item, bool bCmd);
CommandList Select_Reverb_Type(ParameterStore &store, int item, bool bCmd);

enum class EffectFader { LowPass, HighPass, ToneGain, ToneFreq };

struct EffectFaderRule
{
    ParamId param;
    PixelTableId table;
    bool reversed; // stored row = last row - fader row
    const char *ledTitle;
};

// The rule of a fader for the processor shown; none for the low-pass while
// the reverb is shown (the reverb has no pre low-pass).
std::optional<EffectFaderRule> Effect_Fader_Rule(EffectFader fader, EffectMode mode);

// The fader row (the pixel table's row) of the stored value, and back.
int Effect_Fader_Row(const ParameterStore &store, const EffectFaderRule &rule);
// The handle position in table pixels of the stored value.
int Effect_Fader_Pixel(const ParameterStore &store, const EffectFaderRule &rule);

struct EffectFaderEdit
{
    bool changed = false;
    int pixel = 0; // the snapped handle position, in table pixels
    QString ledLine1;
    QString ledLine2;
    CommandList commands;
};

// A fader move to table pixel p: snaps to the nearest row, stores it and,
// when the stored row changed, composes the LED lines and queues the one
// "A1" command. Nothing changes for a fader the shown processor lacks.
EffectFaderEdit Effect_Fader_Move(ParameterStore &store, EffectFader fader, EffectMode mode, int p, const void *origin);

// The LED value line of a fader row (for tests and the move above).
QString Effect_Fader_Text(const EffectFaderRule &rule, int faderRow);

} // namespace zel
