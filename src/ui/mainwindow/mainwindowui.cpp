/*
 * Carries out what the link asks of the window by forwarding each call to the part of TFmain that
 * owns it: the log, the mode switch, the wait panel, the side column plates, the power key or the
 * dialogs. The preset and setting panels are attached later through SetPanels. Until then, the
 * calls meant for them are skipped. State_Image_Ready sends a waiting image either to the
 * read-back check or to the analysis, and reports the outcome to the link and the document.
 */
#include "mainwindowui.h"

#include "analysisui.h"
#include "documentcontroller.h"
#include "frontstrip.h"
#include "presetpanel.h"
#include "settingpanel.h"
#include "sidecolumn.h"
#include "tfmain.h"
#include "waitpanel.h"

#include "state/analysis.h"
#include "state/readback.h"
#include "state/store.h"

#include "ui/logwindow/tflog.h"
#include "ui/multiimagebutton.h"

#include <QCoreApplication>
#include <QLabel>

namespace zel {

void MainWindowUi::Memo_Add(const QString &sT)
{
    m_w.Log().Memo_Add(sT);
}

void MainWindowUi::Queue_Counter_Text(const QString &text)
{
    m_w.Log().Queue_Count_Text(text);
}

void MainWindowUi::LED_Preset_Line(const QString &text, int tag)
{
    m_w.m_modes->LED_Preset_Line(text, tag);
}

void MainWindowUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_w.Waiting().Delay_Message_Display(sMsg, bView);
}

void MainWindowUi::Delay_Message_Text(const QString &sMsg)
{
    m_w.Waiting().Delay_Message_Text(sMsg);
}

void MainWindowUi::Form_Enabled_Process(bool bEnabled)
{
    m_w.Waiting().Form_Enabled_Process(bEnabled);
}

void MainWindowUi::State_Image_Ready()
{
    // The event comes after the port thread's lines for this image, so the
    // trace keeps its order. The analysis ends every load it takes,
    // analysed or refused: wait panel hidden, panels enabled.
    ParameterStore &store = m_w.m_store;
    // Only an image still marked as waiting (tag 1) is taken; with any other tag the call does
    // nothing.
    if (store.Link.CmdTimerTag.load() != 1)
        return;
    // An image that the link reports as left from an earlier connection goes no further.
    if (m_w.Link().DropImageOfEarlierConnection())
        return;
    // A read asked for by the read-back check is compared, not analysed.
    const ReadbackReport readback = TakeReadback(store, m_w.Log());
    if (readback.taken) {
        if (!readback.message.isEmpty())
            m_w.Dialogs().X_Msg(readback.message, QStringLiteral("Message"), 1, 2, 0);
        return;
    }
    // After a successful analysis the link is told first, then the document; a refused image only
    // tells the link.
    if (TM_CMDTimer(store, *m_w.m_analysisUi)) {
        m_w.Link().LoadFinished();
        m_w.Document().DeviceLoaded();
    } else
        m_w.Link().LoadFailed();
}

void MainWindowUi::Port_Stopped(const QString &)
{
    m_w.Link().OnPortStopped();
}

void MainWindowUi::SetPanels(PresetPanel *presets, SettingPanel *settings)
{
    m_presets = presets;
    m_settings = settings;
}

void MainWindowUi::System_Preset_Button_Image_Change(bool bPC_Mode)
{
    // Null until SetPanels has run, and the call then does nothing.
    if (m_presets)
        m_presets->System_Preset_Button_Image_Change(bPC_Mode);
}

void MainWindowUi::Sts_Value_Process(const QString &statusText)
{
    if (m_settings)
        m_settings->Sts_Value_Process(statusText);
}

void MainWindowUi::LED_Display(const QString &line1, const QString &line2)
{
    m_w.m_modes->LED_Display(line1, line2);
}

void MainWindowUi::Version_SW_Plate(const QString &text)
{
    m_w.Side().versionSw->setText(text);
}

void MainWindowUi::Version_HW_Plate(const QString &text)
{
    m_w.Side().versionHw->setText(text);
}

void MainWindowUi::Power_Button_Show(bool on)
{
    m_w.Front().power->setA_Button_Flip_Yn(on);
}

bool MainWindowUi::Delay_Message_Visible() const
{
    return m_w.Waiting().Delay_Message_Visible();
}

void MainWindowUi::Error_Message(const QString &sMsg, const QString &sTit)
{
    m_w.Dialogs().X_Msg(sMsg, sTit, 1, 2, 0);
}

void MainWindowUi::Process_Messages()
{
    // Runs the window thread's pending events inside the caller, so other handlers may run before
    // this returns.
    QCoreApplication::processEvents();
}

} // namespace zel
