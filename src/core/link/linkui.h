#pragma once

// Everything the device link does to the user interface. The window
// implements it on its own thread; QueuedLinkUi makes any implementation
// safe to call from the port thread, keeping the order of the calls.
// Implementations must never block the caller on the window thread: the
// port thread calls them while it holds the device lock.

#include "core/tracelog.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>

class QObject;

namespace zel {

class LinkUi : public TraceSink
{
public:
    // Memo_Add (from TraceSink): one line of the protocol trace.

    // The queue counter label of the log window.
    virtual void Queue_Counter_Text(const QString &text) = 0;
    // The LED preset line and its Tag (the current preset number).
    virtual void LED_Preset_Line(const QString &text, int tag) = 0;
    // Shows (bView) or hides the wait panel.
    virtual void Delay_Message_Display(const QString &sMsg, bool bView) = 0;
    // Changes only the text of the wait panel (progress of a long operation).
    virtual void Delay_Message_Text(const QString &sMsg) = 0;
    // Enables or disables every editing panel.
    virtual void Form_Enabled_Process(bool bEnabled) = 0;
    // Switches the preset buttons between the PC and the device view.
    virtual void System_Preset_Button_Image_Change(bool bPcView) = 0;
    // Hands a status text to the remote setup window.
    virtual void Sts_Value_Process(const QString &statusText) = 0;
    // A state image was received (or cut short) and waits in the link state
    // with the hand-over tag raised: the analysis takes it now.
    virtual void State_Image_Ready() = 0;
    // The port thread ended on an error (its "USB ERR : " line is already
    // logged) and has closed the device: the link is down until the next
    // ON-LINE, which starts a new thread.
    virtual void Port_Stopped(const QString &reason) = 0;
};

// Forwards every call to a target that lives on the thread of `context`,
// as queued events, so calls arrive in the order they were made. Calls made
// after `context` is gone are dropped.
class QueuedLinkUi : public LinkUi
{
public:
    QueuedLinkUi(LinkUi &target, QObject *context);

    void Memo_Add(const QString &sT) override;
    void Queue_Counter_Text(const QString &text) override;
    void LED_Preset_Line(const QString &text, int tag) override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Delay_Message_Text(const QString &sMsg) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void System_Preset_Button_Image_Change(bool bPcView) override;
    void Sts_Value_Process(const QString &statusText) override;
    void State_Image_Ready() override;
    void Port_Stopped(const QString &reason) override;

private:
    template<typename F>
    void Post(F &&call);

    LinkUi &m_target;
    QPointer<QObject> m_context;
};

// Prints the trace and the interface changes to standard error; used until
// a window takes them, and by command-line tools.
class ConsoleLinkUi : public LinkUi
{
public:
    void Memo_Add(const QString &sT) override;
    void Queue_Counter_Text(const QString &text) override;
    void LED_Preset_Line(const QString &text, int tag) override;
    void Delay_Message_Display(const QString &sMsg, bool bView) override;
    void Delay_Message_Text(const QString &sMsg) override;
    void Form_Enabled_Process(bool bEnabled) override;
    void System_Preset_Button_Image_Change(bool bPcView) override;
    void Sts_Value_Process(const QString &statusText) override;
    void State_Image_Ready() override;
    void Port_Stopped(const QString &reason) override;

private:
    void Note(const QString &what);

    ConsoleTrace m_trace;
    std::mutex m_mutex;
};

} // namespace zel
