#pragma once

// What the microphone/music and output EQ graphs draw for the current state
// of the parameter store, and where their balls go. The window copies the
// background, draws one line per column down to rows[column] and moves the
// ball controls to the positions stored in the band records.

#include "eq/curves.h"
#include "state/store.h"

#include <QStringView>

#include <span>

namespace zel {

// The band table the microphone/music graph shows: by `P_eMain_Mode`
// (the selected microphone, or music) and `P_ePEQ_GEQ`; null on
// any other page.
EqBandTable *ShownEqTable(ParameterStore &store);

// Curve rows of the shown table plus `GraphLpf` and `GraphHpf`, whose Q is
// set to 0.707 first; rows[i] belongs to axis position firstP + i. Returns
// false (rows untouched) when no table is shown.
bool MicMusicCurveRows(ParameterStore &store, int firstP, std::span<int> rows);
// The same rows, keeping what the next redraw can reuse in `columns`.
bool MicMusicCurveRows(ParameterStore &store, int firstP, std::span<int> rows, EqCurveColumns &columns);

// After a redraw: iButton_Move 2 places ball iAry (1 to 15) - a GEQ ball
// gets a new top, a PEQ ball a new left -, 3 places all fifteen; 0 and 1
// place none. Positions are stored in the band records.
void PlaceMicBalls(ParameterStore &store, int iButton_Move, int iAry, const GraphOrigins &g = {});

// Curve rows of output channel iMode (1 to 5): its three bands, plus on
// CENTER and SUBWOOFER the filters that are switched on. Returns false for
// a channel number out of range.
bool OutCurveRows(const ParameterStore &store, int iMode, int firstP, std::span<int> rows);

// Stores the ball position of element iA (0 to 2 the bands, 3 the HPF, 4
// the LPF) of channel iMode for the flag, and says how the control moves.
// A band number out of range stores nothing.
OutBallFlag PlaceOutBall(ParameterStore &store, int iMode, int iA, QStringView sFlag, const GraphOrigins &g = {});

} // namespace zel
