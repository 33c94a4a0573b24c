#pragma once

// Internal to the state analysis: one run over an image, and the mapping
// steps in the order the analysis performs them.

#include "controls/scales.h"
#include "state/analysis.h"
#include "state/paramtable.h"
#include "state/store.h"

namespace zel::analysis {

struct Run
{
    ParameterStore &s;
    AnalysisUi &ui;
    const stDSP3716 &b;
    bool detail; // CB_LOG ticked

    void Detail(const QString &line) const
    {
        if (detail)
            ui.Memo_Add(line);
    }
};

// Stores what the image holds for one copy of a table parameter; observers
// hear of it when the value changes.
void StoreFromImage(const Run &r, const ParamDef &def, int channel);
bool IsEffect(ParamId id);

// "XX" and "MMF0LL" as the detail lines print them.
QString Hex(quint8 byte);
QString Hex(stValue value);

void MapFrontControls(const Run &r);
void MapInputChannels(const Run &r);
void MapEqBands(const Run &r);
void MapEffects(const Run &r);
void MapOutputs(const Run &r);

} // namespace zel::analysis
