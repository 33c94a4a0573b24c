#pragma once

// The register map by rows: what a control holds is the row of its value
// scale, so these builders look up the row's code in the scale the address
// uses and hand it to the code builders of registermap.h. A row outside its
// scale sends nothing (and is warned about), like any other refused input.

#include "controls/registermap.h"
#include "controls/scales.h"

namespace zel {

// The scale of each parameter is the parameter table's (state/paramtable.h);
// these builders take it from the caller so that it is written down once.

// Every input register with a scale (not the EQ bypass and compressor
// switches, which take a bool).
CommandList BuildInputRow(InputParam param, const InputTarget &target, ScaleId scale, int row);

enum class EqMode { Parametric, Graphic };

// An "A3" band from the band's rows: gain in `EqGain_Val`; frequency in
// `PeqFreq_Val` (parametric) or `GeqFreq_Val` (graphic); Q in `PeqQ_Val`,
// or the fixed graphic Q code (qRow is then not used).
CommandList BuildInputEqBandRows(const InputTarget &target, EqMode mode, int band, int gainRow, int freqRow, int qRow);

CommandList BuildMasterVolumeRow(MasterParam param, int row); // `Vol_Val`
CommandList BuildFrequencyShiftRow(int fbcRow); // `Fbc_OnOff`, `Fbc_Amount`
CommandList BuildMusicKeyRow(int keyRow); // `Key_OnOff`, `Key_Coarse`

// The tone gains take the gain row (48 - the fader row).
CommandList BuildEffectRow(EffectParam param, ScaleId scale, int row);
CommandList BuildEchoTapTimeRow(int tap, int row); // `TapTime_Val`
// Pan row 0..100: left level `PctRev_Val`, right level `Pct_Val`.
CommandList BuildEchoTapPanRow(int tap, int panRow);

CommandList BuildOutputVolumeRow(int outSel, int row); // `Vol_Val`
// `Vol_Val` for the send knobs, `OutDelay_Val` for the delay knobs.
CommandList BuildOutputLevelRow(OutLevelKnob knob, int outSel, int row);
// Phase `Phase_Val`, limiter threshold `Thr_Val`, attack `Attack_Val`,
// release `Release_Val` (the switches take a bool in registermap.h).
CommandList BuildOutputRow(OutChannelParam param, int outSel, ScaleId scale, int row);
// Gain `EqGain_Val`, frequency `PeqFreq_Val`, Q `PeqQ_Val`.
CommandList BuildOutputBandRow(OutBandParam param, int outSel, int band, int row);
// Slopes by `FilterType_Txt` row; the CENTER low-pass frequency by
// `CenterLpf_Val` (128 rows), every other filter frequency by
// `OutFilter_Val` (45 rows).
CommandList BuildOutputFilterRow(OutFilterParam param, int outSel, int row);

} // namespace zel
