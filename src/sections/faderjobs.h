#pragma once

// The horizontal faders of the dynamics panels, the output limiter and the
// effect mix, without a widget: the pixel table and stored row of each, the
// texts of its labels, and what a new row stores, writes on the LED and
// sends. The fader controls and the compressor balls both edit through here.

#include "controls/pixeltables.h"
#include "state/paramedit.h"

#include <QString>

#include <span>

namespace zel {

struct ParameterStore;

enum class FaderId {
    MicThreshold, // BT_MIC_FAD_THR
    MicRatio,
    MicAttack,
    MicRelease,
    MicGain, // BT_MIC_FAD_COM
    MusicThreshold, // BT_MSC_FAD_THR
    MusicRatio,
    MusicAttack,
    MusicRelease,
    MusicGain,
    OutThreshold, // BT_OUT_FAD_THR
    OutAttack,
    OutRelease,
    EchoToReverb, // BT_EFT_FAD_ETR
    EffectBalance, // BT_EFT_FAD_RAT
    Count
};

// Whose copy of the parameter a fader edits.
enum class FaderScope {
    Mic, // the selected microphone (all of them in ALL mode)
    Music,
    Out, // the selected output
    Effect,
};

enum class FaderFamily { Dynamics, EffectMix, Balance };

struct FaderEntry
{
    FaderId id;
    const char *name;
    FaderFamily family;
    FaderScope scope;
    ParamId param;
    PixelTableId table;
    const char *label; // the value label
    const char *label2; // a second value label, or null
    const char *word; // LED line 1 after the channel ("THRESHOLD"), null for the effect faders
    const char *ball; // the compressor ball a press selects, or null
};

std::span<const FaderEntry> FaderTable();
const FaderEntry &Fader(FaderId id);

int FaderChannel(const ParameterStore &store, FaderId id);
int FaderRow(const ParameterStore &store, FaderId id);
int FaderStartRow(const ParameterStore &store, FaderId id);
// The handle position of a row, and the row nearest a handle position (row
// 0 left of the table).
int FaderPixel(FaderId id, int row);
int FaderRowAt(FaderId id, int position);
int FaderLastRow(FaderId id);

// The value labels for a row.
QString FaderLabel(FaderId id, int row);
QString FaderLabel2(FaderId id, int row);
QString FaderLedLine1(const ParameterStore &store, FaderId id);
// The same for another channel than the selected one.
QString FaderLedLine1(const ParameterStore &store, FaderId id, int channel);
QString FaderLedLine2(FaderId id, int row);

// Stores the row of the fader's parameter and, when it changed (or with
// `always`), composes the LED lines and queues the commands. The output
// limiter of RECORD stores but sends nothing: RECORD has no limiter.
ParamEditResult FaderJob(ParameterStore &store, FaderId id, int row, const void *origin, bool always = false);

} // namespace zel
