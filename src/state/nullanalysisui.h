#pragma once

// The analysis' view of a window that shows nothing and never waits: for
// benchmarks, fuzz targets and tests that only look at the store. Where one
// needs a call of its own (the page switch of a real window, a file
// dialog's answer), it derives from this and overrides just that.

#include "state/analysis.h"

namespace zel {

// A template over the interface so that the preset files' wider interface
// can start from it too. `logDetail` is what the log window's "LOG" box
// would say: the analysis writes its detail lines (to nowhere) while it is
// on, which costs what a ticked box costs.
template<class Ui = AnalysisUi>
class NullAnalysisUiOf : public Ui
{
public:
    explicit NullAnalysisUiOf(bool logDetail = false)
        : m_logDetail(logDetail)
    { }

    void Memo_Add(const QString &) override { }
    bool Log_Detail_On() const override { return m_logDetail; }
    void Delay_Message_Display(const QString &, bool) override { }
    void Form_Enabled_Process(bool) override { }
    void X_Sleep(quint32) override { }
    void Process_Messages() override { }
    void Mode_Change(MainMode) override { }

private:
    bool m_logDetail;
};

using NullAnalysisUi = NullAnalysisUiOf<AnalysisUi>;

} // namespace zel
