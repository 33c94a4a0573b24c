/*
 * Forwards each AnalysisUi call to a part of TFmain: log lines and the detail tick to the log
 * window, wait messages and enabling to the wait panel, and mode changes to the mode switcher.
 */
#include "analysisui.h"

#include "tfmain.h"
#include "waitpanel.h"

#include "core/link/xsleep.h"
#include "ui/logwindow/tflog.h"

#include <QCoreApplication>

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
    m_w.Waiting().Delay_Message_Display(sMsg, bView);
}

void WindowAnalysisUi::Form_Enabled_Process(bool bEnabled)
{
    m_w.Waiting().Form_Enabled_Process(bEnabled);
}

void WindowAnalysisUi::X_Sleep(quint32 iMs)
{
    zel::X_Sleep(iMs);
}

void WindowAnalysisUi::Process_Messages()
{
    // Runs pending events, including lines queued to the log from other threads.
    QCoreApplication::processEvents();
}

void WindowAnalysisUi::Mode_Change(MainMode mode)
{
    m_w.Modes().Mode_Change(mode);
}

} // namespace zel
