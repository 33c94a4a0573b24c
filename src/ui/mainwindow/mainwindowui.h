#pragma once

// The window side of the device link: what the connection and (through a
// QueuedLinkUi) the port thread do to the window, on the window thread.

#include "core/link/connection.h"

namespace zel {

class PresetPanel;
class SettingPanel;
class TFmain;

class MainWindowUi : public ConnectionUi
{
public:
    explicit MainWindowUi(TFmain &window)
        : m_w(window)
    { }

    void Memo_Add(const QString &sT) override;
    void Queue_Counter_Text(const QString &text) override;
    void LED_Preset_Line(const QString &text, int tag) override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Delay_Message_Text(const QString &sMsg) override;
    void Form_Enabled_Process(bool bEnabled) override;
    // The MEMORY panel and the remote setup window (through the SETTING
    // panel) take these; before the panels exist they change nothing.
    void SetPanels(PresetPanel *presets, SettingPanel *settings);
    void System_Preset_Button_Image_Change(bool bPC_Mode) override;
    void Sts_Value_Process(const QString &statusText) override;
    void State_Image_Ready() override;
    void Port_Stopped(const QString &reason) override;

    void LED_Display(const QString &line1, const QString &line2) override;
    void Version_SW_Plate(const QString &text) override;
    void Version_HW_Plate(const QString &text) override;
    void Power_Button_Show(bool on) override;
    bool Delay_Message_Visible() const override;
    void Process_Messages() override;
    void Error_Message(const QString &sMsg, const QString &sTit) override;

private:
    TFmain &m_w;
    PresetPanel *m_presets = nullptr;
    SettingPanel *m_settings = nullptr;
};

} // namespace zel
