#pragma once

// Knob_Job for every knob of the window, without a widget: which stored row
// a knob stands for under the store's selections (page, microphone, output,
// echo tap, echo or reverb), how many positions it has, how far a volume
// limit lets it go, and what a new row stores, writes on the LED and sends.
//
// A KnobJob is a small set of functions, so a page whose knob is not a plain
// row of the parameter table (an EQ band's frequency, an output filter)
// builds its own and hands it to the knob desk the same way.

#include "state/fields.h"
#include "state/paramedit.h"

#include <QString>

#include <functional>
#include <optional>

namespace zel {

struct ParameterStore;

struct KnobJob
{
    // The row the knob shows now; none: the knob keeps its picture (it
    // edits nothing under the current selections).
    std::function<std::optional<int>(const ParameterStore &)> row;
    // Stores a new row, composes the LED lines and queues the commands. An
    // unchanged row gives an empty result, unless the knob always sends.
    std::function<ParamEditResult(ParameterStore &, int row, const void *origin)> apply;
    // N under the current selections; unset or none: the knob keeps its own.
    std::function<std::optional<int>(const ParameterStore &)> positions;
    // The highest value (row + 1) a drag or a wheel notch may reach.
    std::function<std::optional<int>(const ParameterStore &)> limit;
    // The row a double-click returns to.
    std::function<int(const ParameterStore &)> startRow;
    // The parameter's name and a row's value text, as the LED writes them
    // (the hover tip uses them too).
    std::function<QString(const ParameterStore &)> title;
    std::function<QString(const ParameterStore &, int row)> valueText;
};

// The job of a knob that shows one field at a time, chosen by the store's
// selections: what it shows, writes and sends is that field's, through
// SetField. `alwaysSends`: an unchanged row is sent again; `inactive`: the
// knob edits nothing.
using FieldOf = std::function<FieldRef(const ParameterStore &)>;
KnobJob FieldJob(FieldOf field, std::function<bool(const ParameterStore &)> alwaysSends = {},
                 std::function<bool(const ParameterStore &)> inactive = {});

// The knobs whose job is written here.
enum class KnobId {
    Fbc, // NB_UNT_FBC
    EffectVolume, // NB_UNT_EFT
    MicVolume, // NB_UNT_MIC
    MusicVolume, // NB_UNT_MSC
    Input, // NB_MIC_INP: music on the MUSIC page, else the selected microphone
    MicGate, // NB_MIC_GAT
    MusicGate, // NB_MSC_GAT
    EffectLevel, // NB_EFT_LVL, echo or reverb as the effect mode says
    EffectDelay, // NB_EFT_DLY
    EffectFeedback, // NB_EFT_FDB: echo feedback or reverb time
    EffectHighDamp, // NB_EFT_HDP
    EffectLowDamp, // NB_EFT_LDP, echo only
    EffectPhase, // NB_EFT_PHS
    TapTime, // NB_EFT_TIM of the selected tap
    TapPan, // NB_EFT_PAN of the selected tap
    OutVolume, // NB_OUT_VOL of the selected output
    OutMic, // NB_OUT_MIC
    OutMicR, // NB_OUT_MIC_R
    OutMusic, // NB_OUT_MSC
    OutMusicR, // NB_OUT_MSC_R
    OutEffect, // NB_OUT_EFT
    OutEffectR, // NB_OUT_EFT_R
    OutDelay, // NB_OUT_DLY
    OutDelayR, // NB_OUT_DLY_R
    OutPhase, // NB_OUT_PHA
    Count
};

KnobJob JobOf(KnobId id);
// The control's name (for tests and the screenshots).
QString KnobName(KnobId id);

// The output names of the LED, 1..5.
QString OutputName(int outSel);
// Whether an output has the right-hand knobs (MAIN and SURROUND).
bool HasRightKnobs(int outSel);

} // namespace zel
