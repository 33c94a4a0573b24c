/*
 * Implements the two window sides of the link. QueuedLinkUi wraps each call in a lambda holding
 * copies of the arguments and a pointer to the target, then queues it on the context object's
 * thread. ConsoleLinkUi turns each call into one stderr line, except the trace, which goes to its
 * ConsoleTrace member.
 */
#include "linkui.h"

#include <QMetaObject>
#include <QObject>

#include <cstdio>

namespace zel {

QueuedLinkUi::QueuedLinkUi(LinkUi &target, QObject *context)
    : m_target(target)
    , m_context(context)
{ }

template<typename F>
void QueuedLinkUi::Post(F &&call)
{
    // QPointer reads null once the context object is destroyed, which is how a late call is
    // dropped instead of being posted to a dead object.
    QObject *context = m_context.data();
    if (!context)
        return;
    QMetaObject::invokeMethod(context, std::forward<F>(call), Qt::QueuedConnection);
}

void QueuedLinkUi::Memo_Add(const QString &sT)
{
    // The lambda holds a raw pointer to the target, not a copy, so the target must outlive every
    // call still waiting in the queue.
    Post([t = &m_target, sT] { t->Memo_Add(sT); });
}

void QueuedLinkUi::Queue_Counter_Text(const QString &text)
{
    Post([t = &m_target, text] { t->Queue_Counter_Text(text); });
}

void QueuedLinkUi::LED_Preset_Line(const QString &text, int tag)
{
    Post([t = &m_target, text, tag] { t->LED_Preset_Line(text, tag); });
}

void QueuedLinkUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    Post([t = &m_target, sMsg, bView] { t->Delay_Message_Display(sMsg, bView); });
}

void QueuedLinkUi::Delay_Message_Text(const QString &sMsg)
{
    Post([t = &m_target, sMsg] { t->Delay_Message_Text(sMsg); });
}

void QueuedLinkUi::Form_Enabled_Process(bool bEnabled)
{
    Post([t = &m_target, bEnabled] { t->Form_Enabled_Process(bEnabled); });
}

void QueuedLinkUi::System_Preset_Button_Image_Change(bool bPcView)
{
    Post([t = &m_target, bPcView] { t->System_Preset_Button_Image_Change(bPcView); });
}

void QueuedLinkUi::Sts_Value_Process(const QString &statusText)
{
    Post([t = &m_target, statusText] { t->Sts_Value_Process(statusText); });
}

void ConsoleLinkUi::Note(const QString &what)
{
    // Converted before the lock is taken, so the mutex covers only the write and keeps lines from
    // different threads whole.
    const QByteArray line = what.toLocal8Bit();
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "          [ui] %s\n", line.constData());
}

void ConsoleLinkUi::Memo_Add(const QString &sT)
{
    m_trace.Memo_Add(sT);
}

void ConsoleLinkUi::Queue_Counter_Text(const QString &text)
{
    Note(text);
}

void ConsoleLinkUi::LED_Preset_Line(const QString &text, int tag)
{
    Note(QStringLiteral("LED %1 (tag %2)").arg(text).arg(tag));
}

void ConsoleLinkUi::Delay_Message_Display(const QString &sMsg, bool bView)
{
    // A copy of the wait text has its CRLF pairs replaced so it stays on one console line: the
    // loading message prints as "System State is loading. /  / Could take a few minutes...".
    Note(bView ? QStringLiteral("wait panel shown: %1")
                     .arg(QString(sMsg).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")))
               : QStringLiteral("wait panel hidden"));
}

void ConsoleLinkUi::Delay_Message_Text(const QString &sMsg)
{
    Note(QStringLiteral("wait panel text: %1").arg(sMsg));
}

void ConsoleLinkUi::Form_Enabled_Process(bool bEnabled)
{
    Note(bEnabled ? QStringLiteral("panels enabled") : QStringLiteral("panels disabled"));
}

void ConsoleLinkUi::System_Preset_Button_Image_Change(bool bPcView)
{
    Note(bPcView ? QStringLiteral("preset buttons: PC view") : QStringLiteral("preset buttons: device view"));
}

void QueuedLinkUi::State_Image_Ready()
{
    Post([t = &m_target] { t->State_Image_Ready(); });
}

void ConsoleLinkUi::State_Image_Ready()
{
    Note(QStringLiteral("state image ready"));
}

void QueuedLinkUi::Port_Stopped(const QString &reason)
{
    Post([t = &m_target, reason] { t->Port_Stopped(reason); });
}

void ConsoleLinkUi::Port_Stopped(const QString &reason)
{
    Note(QStringLiteral("port thread stopped: %1").arg(reason));
}

void ConsoleLinkUi::Sts_Value_Process(const QString &statusText)
{
    // Only the length is printed, so the unmasked status text, whose SYSTEM( field holds the
    // password, never reaches standard error.
    Note(QStringLiteral("remote status: %1 characters").arg(statusText.size()));
}

} // namespace zel
