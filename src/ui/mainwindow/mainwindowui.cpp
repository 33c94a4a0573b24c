#include "mainwindowui.h"

#include "frontstrip.h"
#include "presetpanel.h"
#include "settingpanel.h"
#include "sidecolumn.h"
#include "tfmain.h"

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
    m_w.LED_Preset_Line(text, tag);
}

void MainWindowUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_w.Delay_Message_Display(sMsg, bView);
}

void MainWindowUi::Delay_Message_Text(const QString &sMsg)
{
    m_w.Delay_Message_Text(sMsg);
}

void MainWindowUi::Form_Enabled_Process(bool bEnabled)
{
    m_w.Form_Enabled_Process(bEnabled);
}

void MainWindowUi::State_Image_Ready()
{
    m_w.State_Image_Ready();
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
    m_w.LED_Display(line1, line2);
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
    return m_w.Delay_Message_Visible();
}

void MainWindowUi::Error_Message(const QString &sMsg, const QString &sTit)
{
    m_w.Dialogs().X_Msg(sMsg, sTit, 1, 2, 0);
}

void MainWindowUi::Process_Messages()
{
    QCoreApplication::processEvents();
}

} // namespace zel
