#pragma once

// What the OUT page decides without a window: how a channel shows, the
// texts of a selected element, where a dragged ball may go and when it is
// refused, what a ball move or an edit-panel control stores, and the
// commands each change sends to the device. The page's controller forwards
// the mouse to these and draws from the store.

#include "controls/commandsender.h"
#include "state/store.h"

#include <QPoint>
#include <QString>
#include <QStringView>

namespace zel {

// Elements of an output graph: bands 0..2, then the two filters.
inline constexpr int kOutBallHpf = 3;
inline constexpr int kOutBallLpf = 4;
// Output balls move at most once per 47 ms (their redraw is the costliest).
inline constexpr qint64 kOutBallGapMs = 47;

// "MAIN", "CENTER", "SUBWOOFER", "SURROUND", "RECORD"; empty outside 1..5.
QString OutChannelName(int iMode);

// A frequency as the panels show it: ",0.0", from 1000 Hz up in kHz with
// "K" ("1.0K", "626.0").
QString OutFreqText(float f);

// What selecting a channel shows and hides.
struct OutChannelView
{
    bool delayShown = true;
    bool phaseShown = false; // SUBWOOFER
    bool filterBallsShown = false; // CENTER and SUBWOOFER
    bool rightSendsShown = false; // MAIN and SURROUND: the "_R" knobs and the L/R labels
    int sendLabelTop = 162;
    QString micSendLabel;
    QString musicSendLabel;
    QString effectSendLabel;
    bool hasLimiter = true; // RECORD has none: the cover comes over the limiter panel
    // Titles; RECORD keeps the last limiter title (its panel is covered).
    QString limiterTitle; // LB_ETC_OUT
    QString peqEditTitle; // LB_OUT_PQS and LB_OUT_HPF
    QString modeTitle; // LB_OUT_MODE
    QString led1;
    QString led2;
};
// iMode 1..5 and the caption of its key.
OutChannelView OutChannelViewOf(int iMode, const QString &caption);

// The texts of one element of a channel (Out_PEQ_Display).
struct OutElementTexts
{
    QString led1;
    QString led2;
    QString freq; // NB_OUT_PQS_FRQ_LB_01 or NB_OUT_HPF_FRQ_LB_01
    QString gain; // BT_ETC_OUT_FAD_LB_01 (bands)
    QString q; // NB_OUT_PQS_QQQ_LB_01 (bands)
    QString type; // NB_OUT_HPF_TYP_LB_01 (filters)
};
OutElementTexts Out_PEQ_Display(const ParameterStore &store, int iMode, int iBall);

// The frequency of a filter, from the table its row belongs to.
float OutFilterFreq(int iMode, bool lowPass, int row);
// How many rows the filter's frequency knob has: 128 for the CENTER
// low-pass, 45 for the others.
int OutFilterRows(int iMode, bool lowPass);

// A graph move of the OUT page (a TGRAPH_MSG with sMod "OUT"): iX and iY
// -1 when the move comes from a knob or fader rather than a ball.
struct OutGraphMove
{
    int iMode = 0; // sSub
    int iAry = 0;
    int iX = -1;
    int iY = -1;
    QString sFlg;
};

// The ball drag (BT_OUT_BAL_01MouseMove). `pointer` is in the window's
// client coordinates, `panelTop` the output page's top there. Uses and
// updates P_bGrf_Move, P_tGrp_Last_Time, P_tGrp_Mouse_Position (the last
// accepted ball spot) and, for a filter ball, its BallLeft.
struct OutBallDrag
{
    enum Outcome {
        Ignored, // no drag, or within 47 ms of the last accepted move
        Refused, // a filter ball would reach the other filter or 412 Hz
        Moved,
    };
    Outcome outcome = Ignored;
    QPoint ball; // the ball's new top-left in the page (Moved)
    OutGraphMove move; // what goes to the graph-move drain (Moved)
};
OutBallDrag Out_Ball_Drag(ParameterStore &store, QPoint pointer, int panelTop, qint64 nowMs);

// Out_Cmd_Send: the "A1" commands for sFlag "QQQ", "FRQ", "GAN" (band
// iBall), "HPF" or "LPF" of channel iMode, queued with the 1 ms gap.
// Returns them; RECORD and channels without the register send nothing.
CommandList Out_Cmd_Send(ParameterStore &store, int iMode, int iBall, QStringView sFlag);

// Out_Ball_Move: snaps a ball spot (iX, iY as queued) onto the value tables
// and stores and sends what changed. Returns whether anything changed. A
// filter never reaches or passes the other filter of its channel.
bool Out_Ball_Move(ParameterStore &store, int iMode, int iBall, int iX, int iY, QStringView sFlag);

// FLAT on the OUT page: the selected output's EQ bands and filters back to
// their reset values, its balls to their start spots, and the commands
// that set the device the same: every band's gain, then frequency, then Q
// (each for every channel byte of the output, bands 0..2), then on CENTER
// and SUBWOOFER the filter frequencies and slopes. RECORD sends nothing.
CommandList Out_Flat(ParameterStore &store);

// The edit panels' controls on the selected channel and element. Each
// returns whether it stored a new value; `move` is then the graph move to
// drain, and the commands are queued.
enum class OutEditKnob {
    Freq, // NB_OUT_PQS_FRQ: row of PeqFreq_Hz
    Q, // NB_OUT_PQS_QQQ: row of PeqQ
    FilterFreq, // NB_OUT_HPF_LPF: row of the filter's table
    FilterType, // NB_OUT_HPF_TYP: row of FilterType_Txt
};
struct OutEdit
{
    bool changed = false;
    bool refused = false; // the control goes back to the stored row
    int storedRow = 0; // the row the control shows afterwards
    OutGraphMove move;
};
OutEdit Out_Knob_Edit(ParameterStore &store, OutEditKnob knob, int row);

// BT_ETC_OUT_FAD at handle position p (0..220): the gain of the selected
// band. `storedRow` is the pixel-table row the handle snaps to.
OutEdit Out_Big_Fader_Edit(ParameterStore &store, int p);
// The big fader's handle position for a gain row.
int OutBigFaderPos(int gainIdx);

} // namespace zel
