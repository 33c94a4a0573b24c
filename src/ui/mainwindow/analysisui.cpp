#include "analysisui.h"

#include "tfmain.h"

#include "core/link/xsleep.h"
#include "ui/imagestore.h"
#include "ui/logwindow/tflog.h"
#include "ui/multiimagebutton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace zel {

void WindowAnalysisUi::Memo_Add(const QString &sT)
{
    m_w.Log().Memo_Add(sT);
}

bool WindowAnalysisUi::Log_Detail_On() const
{
    return m_w.Log().LogDetailOn();
}

void WindowAnalysisUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_w.Delay_Message_Display(sMsg, bView);
}

void WindowAnalysisUi::Form_Enabled_Process(bool bEnabled)
{
    m_w.Form_Enabled_Process(bEnabled);
}

void WindowAnalysisUi::X_Sleep(quint32 iMs)
{
    zel::X_Sleep(iMs);
}

void WindowAnalysisUi::Process_Messages()
{
    QCoreApplication::processEvents();
}

void WindowAnalysisUi::Knob_Show(const QString &sKnob, int iValue, int iPictureValue)
{
    auto *knob = m_w.Ctl<TMultiImageButton>(sKnob);
    if (!knob)
        return;
    knob->setB_iVal01(iValue);
    knob->setA_Picture02(m_w.KnobPictures().KnobPointer(qBound(1, iPictureValue, 128)));
}

void WindowAnalysisUi::Effect_Type_List_Select(const QString &sList, int iItem)
{
    if (auto *list = m_w.Ctl<QComboBox>(sList); list && iItem < list->count())
        list->setCurrentIndex(iItem);
}

void WindowAnalysisUi::Button_Switch(const QString &sButton, bool bOn)
{
    if (auto *b = m_w.Ctl<TMultiImageButton>(sButton))
        b->setA_Button_Flip_Yn(bOn);
}

void WindowAnalysisUi::Label_Text(const QString &sLabel, const QString &sText)
{
    if (auto *l = m_w.Ctl<QLabel>(sLabel))
        l->setText(sText);
}

void WindowAnalysisUi::Mode_Change(const QString &sMode)
{
    m_w.Mode_Change(sMode);
}

int WindowAnalysisUi::LED_Preset_Tag() const
{
    return m_w.LED_Preset_Tag();
}

} // namespace zel
