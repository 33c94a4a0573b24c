#pragma once

// The jobs of the edit panels' knobs, for the knob desk: the band knobs of
// the microphone/music EQ (NB_ETC_FRQ, NB_ETC_QQQ) and the output band and
// filter knobs (NB_OUT_PQS_FRQ, NB_OUT_PQS_QQQ, NB_OUT_HPF_LPF,
// NB_OUT_HPF_TYP). Each shows the selected band or filter; a new row goes
// the way of that page's own edits: a graph move for the EQ, the output
// section's knob edit for the outputs.

#include "sections/knobjobs.h"
#include "sections/outsection.h"

#include <functional>

namespace zel {

enum class EqBandKnob {
    Freq, // NB_ETC_FRQ
    Q, // NB_ETC_QQQ
};

// The row goes to the selected band as a graph move flagged with the knob's
// name; the drain stores it, writes the LED and sends, so the job itself
// reports no change. A graphic band has no frequency or Q to show: the
// knobs, covered then, keep their picture.
KnobJob EqBandKnobJob(EqBandKnob which);

// `edited` hears every edit the knob tried, refused ones too (the knob
// goes back to `storedRow`), so that the page can redraw its panel and
// graph. A knob that does not edit the selected element (a filter knob
// while a band is selected) keeps its picture.
KnobJob OutEditKnobJob(OutEditKnob which, std::function<void(const OutEdit &)> edited);

} // namespace zel
