#pragma once

// The window side of the state analysis: the log, the wait panel, the
// panels' enabling and the page switch. Controls follow the store through
// its observers, not through here.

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
    void Mode_Change(MainMode mode) override;

private:
    TFmain &m_w;
};

} // namespace zel
