#pragma once

// The window side of the state analysis: the LED, panels, keys and labels
// it switches. Drawing routines of pages that do not exist yet (faders,
// output graph, volume limits, preset keys) change nothing here.

#include "state/analysis.h"

namespace zel {

class TFmain;

class WindowAnalysisUi : public AnalysisUi
{
public:
    explicit WindowAnalysisUi(TFmain &window)
        : m_w(window)
    { }

    void Memo_Add(const QString &sT) override;
    bool Log_Detail_On() const override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void X_Sleep(quint32 iMs) override;
    void Process_Messages() override;
    void Knob_Show(const QString &sKnob, int iValue, int iPictureValue) override;
    void Mic_Music_Fader_Move(int, int, const QString &, const QString &, int, bool) override { }
    void Effect_Type_List_Select(const QString &sList, int iItem) override;
    void Effect_Type_Select(bool) override { }
    void Button_Switch(const QString &sButton, bool bOn) override;
    void Label_Text(const QString &sLabel, const QString &sText) override;
    void Volume_Limit_Display() override { }
    void Graph_Draw_OUT_Process(int, int, const QString &) override { }
    void Mode_Change(const QString &sMode) override;
    int LED_Preset_Tag() const override;
    void System_Preset_Button_Image_Change(bool) override { }

private:
    TFmain &m_w;
};

} // namespace zel
