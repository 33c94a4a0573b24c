#pragma once

// The parameter store: the editor's one copy of every device parameter it
// can show or change, the selections that say what is being edited, and
// the main window's state fields (`P_…`). Rows are zero-based indexes into
// the value scales; on/off items are bytes holding 0 or 1. Controls write
// a new row here before they send it, the state analysis overwrites the
// items from the device's image, and every page reads from here. Nothing
// of it is saved.
//
// There is exactly one store in the program, ParamStore(). Tests build
// their own ParameterStore objects.
//
// Threads. Everything here belongs to the window thread, except what lives
// in `Link` (core/linkstate.h, which says how each item is handed over):
//   - the status items the status reader fills: `Status_Text`,
//     `Preset_Names`[1..60], `System_Password`, `System_Lock`,
//     `System_Power_Mode` (LinkState::Status / SetStatus, replaced whole
//     under a lock and read as a snapshot);
//   - `Recv_Buffer` and `Upload_Frame` (RecvBuffer / UploadFrame: the image
//     is published complete before `CmdTimerTag` is raised, the upload is
//     prepared before "A5" is queued);
//   - the flags and numbers both threads use, all atomics:
//     `System_Default_Running`, `Remocon_Status_Requested`,
//     `P_bUSB_OpenYn`, `P_bLast_Status_Get`, `P_iPreset_Sel_No`, the `Tag`
//     of the power button (`PowerButtonTag`) and of `TM_CMD`
//     (`CmdTimerTag`); `P_sPreset_PC_FileName` is PresetPcFileName.
//   - the command queue `P_tCmd_Queue`, whose own lock guards it.
// The port thread touches nothing else in the store.

#include "controls/registermap_rows.h"
#include "core/commandqueue.h"
#include "core/linkstate.h"
#include "eq/filtercoef.h"
#include "eq/graphmovequeue.h"
#include "state/storeobservers.h"
#include "state/storetypes.h"

#include <QPoint>
#include <QString>

#include <limits>

namespace zel {

struct ParameterStore
{
    ParameterStore() = default;
    ParameterStore(const ParameterStore &) = delete;
    ParameterStore &operator=(const ParameterStore &) = delete;

    // Told of every change of a parameter item (state/paramedit.h).
    StoreObservers Observers;
    // Counts the state loads begun (B5_Analyze), and marks one running: the
    // edit history neither keeps edits across a load nor records a load.
    std::uint32_t StateLoads = 0;
    bool StateLoading = false;
    // A state read asked for to check what was sent (state/readback.h): the
    // image it brings is compared, not analysed.
    struct ReadbackRequest
    {
        bool pending = false;
        bool againstStore = false; // compare with the store (a preset save), else with `sent`
        QByteArray sent; // the 713 bytes an upload sent
        QString what; // names the operation in the log
        quint64 command = 0; // the queue number of the check's own "B5"
    };
    ReadbackRequest Readback;

    // ---- Input channels: music 0, microphones 1..3 ---------------------
    InputChannelTable InChannel {};

    // ---- EQ band tables -------------------------------------------------
    MicArray<EqBandTable> MicPeqBand {}; // [1..3][0..14]
    MicArray<EqBandTable> MicGeqBand {};
    EqBandTable MusicPeqBand {}; // [0..14]
    EqBandTable MusicGeqBand {};

    // ---- Outputs: MAIN, CENTER, SUBWOOFER, SURROUND, RECORD ------------------
    IndexedArray<TOUT_CHANNEL, 1, kOutputCount> OutChannel {};

    // ---- Front panel and volume limits ----------------------------------
    std::int32_t MicVolume = 0; // `Vol_Txt` row (36), 35 = 0 dB
    std::int32_t MusicVolume = 0;
    std::int32_t EffectVolume = 0;
    std::int32_t FbcRow = 0; // `Fbc_Txt` row (21), 10 = OFF
    std::int32_t MusicKey = 0; // `Key_Txt` row (15), 7 = natural
    // From the status text: the music source, and the mute keys, which
    // light while their channel is muted.
    bool MusicSourceBgm = true;
    bool MuteEffect = false;
    bool MuteMic = false;
    bool MuteMusic = false;
    // 35 - row of the volume scale, in the order microphone, effect, music,
    // CENTER, SUBWOOFER, SURROUND; `VolLimitMax` 0 = no limit.
    IndexedArray<std::int32_t, 0, 5> VolLimitStart {};
    IndexedArray<std::int32_t, 0, 5> VolLimitMax {};

    // ---- Effects (rows of their scales) ---------------------------------
    TEFFECT_CHANNEL Echo {};
    TEFFECT_CHANNEL Reverb {};
    std::int32_t EchoLDamp = 0;
    std::int32_t EchoPreLowPass = 0;
    IndexedArray<std::int32_t, 1, 4> EchoTapTime {};
    IndexedArray<std::int32_t, 1, 4> EchoTapPan {}; // pan row 0..100: left 100 - row %, right row %
    std::int32_t EchoRevSend = 0;
    std::int32_t FxBalance = 0;

    // ---- Graph filter records of the microphone/music EQ graph -------------
    TFILTER_PARAM GraphHpf {};
    TFILTER_PARAM GraphLpf {};

    // ---- Shared with the port thread (see the top of this file) ------------
    LinkState Link;
    CommandQueue P_tCmd_Queue;
    // Graph moves of the EQ and output pages, drained by the window's 7 ms
    // timer (window thread only).
    GraphMoveQueue P_tGrp_Queue;

    // ---- Main window state ---------------------------------------------
    QString P_sPath; // program folder with trailing separator
    bool P_bMsg_Show = false;
    bool P_bMsg_Edit_Show = false;
    // Drag thinning compares times a few tens of milliseconds apart, so the
    // link's monotonic clock (milliseconds) stands in for the wall clock: a
    // clock change must not freeze or release a drag. kNeverMs: nothing
    // accepted yet.
    static constexpr qint64 kNeverMs = std::numeric_limits<qint64>::min() / 2;
    qint64 P_tNob_Last_Time = kNeverMs; // last accepted knob drag step
    qint64 P_tGrp_Last_Time = kNeverMs; // last parameter send of a knob, fader or graph
    QPoint P_tGrp_Mouse_Position;
    bool P_bMIC_ALL_Mode_Yn = false;
    std::int32_t P_iMIC_Sel_No = 0; // 1..3
    double P_dStartAngle = 0.0;
    QString P_Select_Component_Name;
    std::int32_t P_iKnob_First_Value = 0;
    bool P_bSel_Yn = false;
    MainMode P_eMain_Mode = MainMode::Mic; // the page in front
    EqMode P_ePEQ_GEQ = EqMode::Graphic; // the EQ table the graph shows
    MicArray<EqMode> P_aMIC_PEQ_GEQ_SEL {}; // per microphone
    EqMode P_eMSC_PEQ_GEQ = EqMode::Graphic;
    EffectMode P_eECH_REV = EffectMode::Echo;
    std::int32_t P_iOUT_SEL = 0; // 1..5
    std::int32_t P_iECH_TAB = 0; // 1..4
    std::int32_t P_iOUT_SEL_BALL = 0; // 0..4
    bool P_bSel_Fader = false;
    bool P_bSel_Limiter = false;
    bool P_bSel_Fader_Width = false;
    QString P_sSel_Big_Fader;
    QString P_sSel_Fader;
    bool P_bSetting_Mode = false;
    std::int32_t P_iSetting_Mode_Select = 0;
    std::int32_t P_iForm_Caption_Height = 0;
    std::int32_t P_iForm_Border_Width = 0;
    bool P_bGrf_Move = false;
    std::int32_t P_iEffect_Type_Echo_Sel = 0; // 1..5
    std::int32_t P_iEffect_Type_Revb_Sel = 0; // 1..16
    std::int32_t P_iPreset_Sel_Page = 0;
    QString P_sPreset_Sel_Name;
    QString P_sName;
    // The preset number the LED preset line shows (its tag), 0 for none.
    std::int32_t LedPresetTag = 0;
    QString P_sLED_Line1;
    QString P_sLED_Line2;
    QString P_sVersion_HW_Bin;
    QString P_sVersion_HW_Frm;
    QString P_sVersion_SW_Bin;
    QString P_sVersion_SW_Frm;
    bool P_bForm_Resize = false;
};

// The program's one store.
ParameterStore &ParamStore();

// The values the store holds once the window has been set up: every
// parameter of the parameter table at its start row, the selections and
// modes, the graph filter records and every output channel at its reset
// values. The EQ band tables are left to the EQ reset, which also places
// the balls. Observers are not told: the window draws everything after.
void SetStartValues(ParameterStore &store);

// The EQ part of one output channel (1..5) at its reset values: the three
// bands, and with `withFilters` the high-pass and low-pass records and
// their types. Ball positions are left for the ball placement.
void ResetOutChannelEq(TOUT_CHANNEL &channel, int outSel, bool withFilters);

// One output channel (1..5) at its reset values: the EQ part with filters,
// the sends, delays, bypass and limiter. The phase is kept.
void ResetOutChannel(TOUT_CHANNEL &channel, int outSel);

} // namespace zel
