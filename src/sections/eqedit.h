#pragma once

// Editing the microphone and music EQ: what a ball drag, a band fader, the
// big fader, the frequency and Q knobs, the input filters, the PEQ/GEQ
// switch and FLAT do to the parameter store, the LED lines they write and
// the commands they queue. The window's handlers only move controls, push
// graph moves and draw from the store.

#include "controls/registermap.h"
#include "controls/registermap_rows.h"
#include "eq/curves.h"
#include "eq/graphmovequeue.h"
#include "state/storetypes.h"

#include <QString>

namespace zel {

struct ParameterStore;

// ---- Geometry of the band faders ---------------------------------------

// Knob travel of a band fader (B_iVal01 .. B_iVal02) and of the big fader.
inline constexpr int kBandFaderTop = 55;
inline constexpr int kBandFaderBottom = 182;
inline constexpr int kBigFaderTop = 0;
inline constexpr int kBigFaderBottom = 220;
// The last gain row a fader can reach: +12 dB.
inline constexpr int kEqGainTopRow = 48;

// Knob position of gain row g: 0 dB (24) sits at 120.
int BandKnobOfGain(int gainIdx);
// Gain row under a band fader knob; the top of travel is +12 dB.
int GainOfBandKnob(int knob);
// Offset of gain row i (0 .. 49) below the top of travel (`FaderStep`).
int FaderStep(int i);
int BigKnobOfBandKnob(int bandKnob);
int BandKnobOfBigKnob(int bigKnob);

// ---- Texts --------------------------------------------------------------

// 1000 Hz and more as kHz with one decimal and "K" (1022 -> "1.0K"),
// below as Hz with one decimal ("626.0").
QString Freq_Text(float f);
// One decimal: Q, gain ("-3.5").
QString OneDecimal(float v);

// The page words the graph-move entries carry.
QString ModeWord(MainMode mode); // "MIC", "MSC", "EFT", "OUT"
QString EqWord(EqMode mode); // "PEQ", "GEQ"

// ---- The band table and its bands ---------------------------------------

// The table of one page: the microphone `mic` or music, PEQ or GEQ.
EqBandTable &EqTableOf(ParameterStore &store, MainMode page, EqMode eq, int mic);
// The input channel of the page: 0 music, else the selected microphone.
int ShownInputChannel(const ParameterStore &store);
// Band number (0 .. 14) of a band fader name "BT_MIC_FAD_nn"; `fallback`
// when the name holds none.
int BandOfFaderName(const QString &name, int fallback = 0);
QString BandFaderName(int band); // "BT_MIC_FAD_01" for band 0
QString BallName(int band); // "BT_MIC_BAL_01" for band 0

// `Mic_Music_Fader_Move`: the knob position of gain row `pos`, stored in
// the band's FaderPos. Returns the position.
int Mic_Music_Fader_Move(TEQ_BAND &band, int pos);

// `Mic_Music_Ball_Move` on band iA of the shown table: a PEQ ball's centre
// X (window coordinates) picks the frequency, its top - 4 (iY) the gain.
// Returns whether the band changed.
bool Mic_Music_Ball_Move(ParameterStore &store, int iA, int iX, int iY, const GraphOrigins &g = {});

// `Mic_Music_Fader_Gain` on band iA of the shown table. iY is the band
// fader's knob position (bBig: the big fader's); iInc a wheel step of +1 or
// -1 (0 for a drag). The knob is where the fader shows it afterwards.
struct FaderGain
{
    bool changed = false;
    int gainIdx = 0;
    int knob = 0;
};
FaderGain Mic_Music_Fader_Gain(ParameterStore &store, int iA, int iY, bool bBig, int iInc);

// ---- LED and command of one band ----------------------------------------

struct EqLed
{
    QString line1;
    QString line2;
};

// `Mic_Music_Serial`: the LED lines of band iA of the page's table and,
// with bSend, its "A3" command queued. The commands sent are returned.
// The LED lines of band iA of a table, as the store holds it.
EqLed BandLed(const ParameterStore &store, MainMode page, EqMode eq, int mic, int iA);
struct BandSerial
{
    EqLed led;
    CommandList commands;
};
BandSerial Mic_Music_Serial(ParameterStore &store, MainMode page, EqMode eq, int mic, int iA, bool bSend);

// ---- The drain of the graph-move queue ------------------------------------

enum class GraphMoveRoute { MicMusic, Out, Drop };
// "OUT" entries go to the output page; input entries of another page or EQ
// mode than the one shown, and anything unknown, are dropped.
GraphMoveRoute RouteOf(const ParameterStore &store, const TGRAPH_MSG &msg);

// What one input entry did, for the window to draw.
struct MicMoveOutcome
{
    bool redraw = false; // the curve is redrawn
    bool changed = false; // the band changed: labels, LED and one command
    int band = 0;
    int placeBall = 0; // after a frequency knob: ball number to re-place (iButton_Move 2)
    bool knobEntry = false; // a frequency or Q knob entry
    BandSerial serial;
};
// Handles one entry routed MicMusic. A change is told to the observers
// as StoreItem::EqBands with `origin`.
MicMoveOutcome HandleMicMusicMove(ParameterStore &store, const TGRAPH_MSG &msg, const void *origin,
                                  const GraphOrigins &g = {});

// ---- Input filters --------------------------------------------------------

enum class InputFilter { Hpf, Lpf };

// Knob positions of a filter row on the small and big faders.
int FilterSmallKnob(InputFilter which, int row);
int FilterBigKnob(InputFilter which, int row);
// The small fader knob position a big filter fader hands on for its knob p.
int FilterSmallOfBig(int bigKnob);
// Fader label text of a row ("20.5", " OFF").
QString FilterText(InputFilter which, int row);
// Sets `GraphHpf`/`GraphLpf` frequency from the page's stored rows.
void LoadGraphFilters(ParameterStore &store);

struct FilterEdit
{
    bool changed = false;
    int row = 0;
    EqLed led;
    CommandList commands;
};
// `HPF_LPF_Process`: small fader knob position iP; a row other than the
// stored one is stored, drawn into the graph filter, queued as a graph
// move and sent.
FilterEdit HPF_LPF_Process(ParameterStore &store, InputFilter which, int iP, const void *origin);

// ---- PEQ/GEQ and FLAT -----------------------------------------------------

// `PEQ_GEQ_Mode_Change` with bCmd: the page's mode becomes `mode`, the LED
// lines say so and "F1" is queued. Observers hear StoreItem::EqModes.
struct ModeChange
{
    EqLed led;
    TCOMMAND_MSG command;
};
ModeChange PEQ_GEQ_Mode_Change(ParameterStore &store, EqMode mode, bool bCmd);

// FLAT on the microphone/music page: resets the shown table (every
// microphone's in ALL mode) with its input filters, places every ball,
// selects band 1 and queues the fifteen "A3" writes and the two filter
// writes. Observers hear StoreItem::EqBands. Returns the commands.
CommandList EqFlat(ParameterStore &store, const GraphOrigins &g = {});

// `MIC_MUSIC_Label_Display`: the three labels of each band fader and the
// filter labels of the page.
struct BandLabels
{
    QString freq; // _LB_01
    QString q; // _LB_02, empty on GEQ
    QString gain; // _LB_03
};
struct EqLabels
{
    std::array<BandLabels, kEqBandCount> bands;
    QString hpf;
    QString lpf;
};
EqLabels MIC_MUSIC_Label_Display(ParameterStore &store);

} // namespace zel
