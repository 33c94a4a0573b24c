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
    // What a screen reader calls the knob; unset: its LED title.
    std::function<QString(const ParameterStore &)> spokenName;
};

// The job of a knob that shows one field at a time, chosen by the store's
// selections: what it shows, writes and sends is that field's, through
// SetField, and its N is the field's row count. `alwaysSends`: an
// unchanged row is sent again; `inactive`: the knob edits nothing.
using FieldOf = std::function<FieldRef(const ParameterStore &)>;
KnobJob FieldJob(FieldOf field, std::function<bool(const ParameterStore &)> alwaysSends = {},
                 std::function<bool(const ParameterStore &)> inactive = {});

// Which copy of its field a knob shows, by the store's selections.
enum class KnobChannel {
    Fixed, // the copy the field names (channel 0 for a single one)
    SelectedMic,
    PageInput, // music on the MUSIC page, else the selected microphone
    SelectedTap,
    SelectedOut,
};

enum class KnobSend {
    WhenChanged,
    Always, // a repeat costs nothing and keeps the device in step (the tap pan's two levels)
    AlwaysToMics, // on the microphones an unchanged row still reaches every one the mode names
};

// What a knob of a page's placement table shows and edits: its field, on
// the reverb another one (the effect knobs serve both; none: it edits
// nothing there), the copy the selections choose and how it sends.
struct KnobField
{
    FieldRef field;
    std::optional<FieldRef> onReverb = std::nullopt;
    KnobChannel channel = KnobChannel::Fixed;
    KnobSend send = KnobSend::WhenChanged;
    bool echoOnly = false; // edits nothing while the reverb is shown
};

// The copy a knob shows under the store's selections.
FieldRef FieldUnder(const ParameterStore &store, const KnobField &knob);
KnobJob JobOf(const KnobField &knob);

// The output names of the LED, 1..5.
QString OutputName(int outSel);
// Whether an output has the right-hand knobs (MAIN and SURROUND).
bool HasRightKnobs(int outSel);

} // namespace zel
