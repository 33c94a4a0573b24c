#pragma once

// Turns a device state image into the parameter store and brings every page
// up to date: the hand-over of a received "B5" image from the port thread
// (the work of the log window's TM_CMD timer) and the analysis B5_Analyze.
//
// The analysis decides everything it stores, logs and sends here; what is
// drawn goes through AnalysisUi, which the main window implements with the
// page routines of the same names.

#include "core/tracelog.h"
#include "state/dsp3716.h"
#include "state/storetypes.h"

#include <QString>

namespace zel {

struct ParameterStore;

// Items of the effect type lists.
inline constexpr int kReverbTypeCount = 16; // CB_EFT_REV
// The reverb preset code of the last list entry ("spring reverb").
inline constexpr quint8 kReverbSpringCode = 27;

// Wait before the panels come back after an analysis.
inline constexpr quint32 kAnalysisSettleMs = 277;

// What the analysis asks of the window: the log, the wait panel and the
// panels' enabling, the settle wait, and the page switch that brings the
// current page up again. Everything it learns goes into the store, whose
// observers redraw the controls. Memo_Add (from TraceSink) is the log
// window's line writer.
class AnalysisUi : public TraceSink
{
public:
    // The log window's "LOG" check box (CB_LOG): detail lines while ticked.
    virtual bool Log_Detail_On() const = 0;
    virtual void Delay_Message_Display(const QString &sMsg, bool bView) = 0;
    virtual void Form_Enabled_Process(bool bEnabled) = 0;
    // X_Sleep and the processing of pending window messages.
    virtual void X_Sleep(quint32 iMs) = 0;
    virtual void Process_Messages() = 0;
    // The page key's routine (Mode_Change) for the page in front.
    virtual void Mode_Change(MainMode mode) = 0;
};

// The dump files, under the program folder.
QString DumpFileName(const QString &sPath, bool bF3_Dispay_Yn);

// The analysis of one image: fills the store from it (observers hear of
// every parameter that changed and of every other store item as a whole),
// brings the current page up again and queues "F1" "ALL" or "EACH" to
// confirm the microphone mode.
// bF3_Dispay_Yn: the image came from the device (true) or from a PC file;
// it only selects the dump file. Without a program folder (`P_sPath`
// empty) no dump is written. Whatever fails inside, the wait panel is
// hidden and the panels are enabled again at the end.
void B5_Analyze(ParameterStore &store, AnalysisUi &ui, const stDSP3716 &tB5, bool bF3_Dispay_Yn);

// The hand-over: when the port thread has raised the timer's tag, takes the
// received image, decodes it and analyses it. A buffer with a pair that is
// not hexadecimal, or too short for the image, is logged as "B5 ERR : "
// and ends the load without analysing anything. Returns whether an image
// was analysed. The log window stops its timer around this call.
bool TM_CMDTimer(ParameterStore &store, AnalysisUi &ui);

// The "B5 ERR : " line for a bad pair at character offset `pos` of the
// image digits (its place is given as the buffer offset of the pair's
// second character).
QString B5ErrorLine(const QByteArray &digits, qsizetype pos);

} // namespace zel
