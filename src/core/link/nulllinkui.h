#pragma once

// Window sides of the link that show nothing: for benchmarks, fuzz targets
// and tools that drive the link without a window. Where one of them needs
// a call or two of its own (printing the trace, checking a line), it
// derives from these and overrides just those.

#include "core/link/connection.h"
#include "core/link/linkui.h"

namespace zel {

// Every call of the link's interface does nothing. A template over the
// interface so that the wider connection interface can start from it too.
template<class Ui = LinkUi>
class NullLinkUiOf : public Ui
{
public:
    void Memo_Add(const QString &) override { }
    void Queue_Counter_Text(const QString &) override { }
    void LED_Preset_Line(const QString &, int) override { }
    void Delay_Message_Display(const QString &, bool) override { }
    void Delay_Message_Text(const QString &) override { }
    void Form_Enabled_Process(bool) override { }
    void System_Preset_Button_Image_Change(bool) override { }
    void Sts_Value_Process(const QString &) override { }
    void State_Image_Ready() override { }
    void Port_Stopped(const QString &) override { }
};

using NullLinkUi = NullLinkUiOf<LinkUi>;

// The connection's window side, showing nothing: the wait panel is never
// up, so nothing waits for it to go.
class NullConnectionUi : public NullLinkUiOf<ConnectionUi>
{
public:
    void LED_Display(const QString &, const QString &) override { }
    void Version_SW_Plate(const QString &) override { }
    void Version_HW_Plate(const QString &) override { }
    void Power_Button_Show(bool) override { }
    bool Delay_Message_Visible() const override { return false; }
    void Process_Messages() override { }
};

} // namespace zel
