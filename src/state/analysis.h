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

#include <QString>

namespace zel {

struct ParameterStore;

// Names of the controls the analysis switches, as the window names them.
namespace ctl {
inline constexpr char16_t kNbUntFbc[] = u"NB_UNT_FBC";
inline constexpr char16_t kNbUntMic[] = u"NB_UNT_MIC";
inline constexpr char16_t kNbUntMsc[] = u"NB_UNT_MSC";
inline constexpr char16_t kNbUntEft[] = u"NB_UNT_EFT";
inline constexpr char16_t kCbEftRev[] = u"CB_EFT_REV";
inline constexpr char16_t kCbEftEch[] = u"CB_EFT_ECH";
inline constexpr char16_t kBtEtcBgm[] = u"BT_ETC_BGM";
inline constexpr char16_t kBtEtcAux[] = u"BT_ETC_AUX";
inline constexpr char16_t kBtUntEftLgh[] = u"BT_UNT_EFT_LGH";
inline constexpr char16_t kBtUntMicLgh[] = u"BT_UNT_MIC_LGH";
inline constexpr char16_t kBtUntMscLgh[] = u"BT_UNT_MSC_LGH";
inline constexpr char16_t kBtMicAll[] = u"BT_MIC_ALL";
inline constexpr char16_t kBtMicEch[] = u"BT_MIC_ECH";
inline constexpr char16_t kBtMic01[] = u"BT_MIC_01";
inline constexpr char16_t kBtMic02[] = u"BT_MIC_02";
inline constexpr char16_t kBtMic03[] = u"BT_MIC_03";
inline constexpr char16_t kLbSetLck[] = u"LB_SET_LCK";
inline constexpr char16_t kLbSetPwr[] = u"LB_SET_PWR";
} // namespace ctl

// Items of the effect type lists.
inline constexpr int kReverbTypeCount = 16; // CB_EFT_REV
inline constexpr int kEchoTypeCount = 5; // CB_EFT_ECH
// The reverb preset code of the last list entry ("spring reverb").
inline constexpr quint8 kReverbSpringCode = 27;

// Wait before the panels come back after an analysis.
inline constexpr quint32 kAnalysisSettleMs = 277;

// What the analysis asks of the window. Memo_Add (from TraceSink) is the
// log window's line writer.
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

    // A knob shows iValue (B_iVal01) with the pointer and ring pictures of
    // iPictureValue (Knob_Top_Angle_Get_Image).
    virtual void Knob_Show(const QString &sKnob, int iValue, int iPictureValue) = 0;
    // Moves band iA's fader of the named table to row iPos and stores its
    // position in the band's FaderPos.
    virtual void Mic_Music_Fader_Move(int iA, int iPos, const QString &sMode, const QString &sSub, int iMic, bool bMove)
        = 0;
    // Selects item iItem of a type list (CB_EFT_REV, CB_EFT_ECH).
    virtual void Effect_Type_List_Select(const QString &sList, int iItem) = 0;
    virtual void Effect_Type_Select(bool bCmd) = 0;
    virtual void Button_Switch(const QString &sButton, bool bOn) = 0;
    virtual void Label_Text(const QString &sLabel, const QString &sText) = 0;
    virtual void Volume_Limit_Display() = 0;
    virtual void Graph_Draw_OUT_Process(int iMode, int iA, const QString &sFlag) = 0;
    virtual void Mode_Change(const QString &sMode) = 0;
    // Tag of the LED preset line LB_LED_03: the current preset number.
    virtual int LED_Preset_Tag() const = 0;
    virtual void System_Preset_Button_Image_Change(bool bPcView) = 0;
};

// The dump files, under the program folder.
QString DumpFileName(const QString &sPath, bool bF3_Dispay_Yn);

// The analysis of one image: fills the store from it, redraws through the
// window and queues "F1" "ALL" or "EACH" to confirm the microphone mode.
// bF3_Dispay_Yn: the image came from the device (true) or from a PC file;
// it only selects the dump file. Whatever fails inside, the wait panel is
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
