/*
 * Turns raw window input into edit-history gestures. A press begins a history entry, and its
 * release starts a single-shot timer. Settle ends the entry when the timer fires, or earlier when
 * the next press, wheel notch, step key or undo comes. Wheel notches and step keys reach the
 * history with a target from the hooks and a time from nowMs, or 0 without it. Only events on
 * widgets whose top-level window is the given window count.
 */
#include "gesturefilter.h"

#include "state/edithistory.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace zel {

GestureFilter::GestureFilter(QWidget *window, EditHistory &history, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_history(history)
    , m_hooks(std::move(hooks))
{
    m_end.setSingleShot(true);
    m_end.setInterval(kEndDelayMs);
    connect(&m_end, &QTimer::timeout, this, &GestureFilter::Settle);
}

void GestureFilter::Settle()
{
    // Any pending end is stopped; m_ending is cleared before End, so a released gesture ends once.
    m_end.stop();
    if (!m_ending)
        return;
    m_ending = false;
    m_history.End();
}

void GestureFilter::UndoKey(bool redo)
{
    Settle();
    // The open gesture is settled first either way; undo is then refused while a button is down or
    // when the allowed hook refuses.
    if (m_pressed || (m_hooks.allowed && !m_hooks.allowed()))
        return;
    const EditRestore r = redo ? m_history.Redo() : m_history.Undo();
    // The LED is written only when something was undone or redone.
    if (r.done && m_hooks.led)
        m_hooks.led(r.ledLine1, r.ledLine2);
}

bool GestureFilter::OnWindow(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    return w && w->window() == m_window;
}

bool GestureFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // An event no control takes travels up to the parents, past this
        // filter again: one press is one gesture.
        if (!m_pressed && OnWindow(watched)) {
            // Ending a released gesture here keeps its End ahead of this Begin.
            Settle();
            m_pressed = true;
            m_history.Begin();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed && OnWindow(watched)) {
            m_pressed = false;
            // End waits kEndDelayMs; a new press or wheel notch in that time settles it first.
            m_ending = true;
            m_end.start();
        }
        break;
    case QEvent::KeyPress:
        if (OnWindow(watched) && m_hooks.keyTarget) {
            if (const void *target = m_hooks.keyTarget(watched, static_cast<const QKeyEvent &>(*event))) {
                Settle();
                m_history.WheelNotch(target, m_hooks.nowMs ? m_hooks.nowMs() : 0);
            }
        }
        break;
    case QEvent::Wheel:
        // Only vertical wheel movement counts; a horizontal-only scroll leaves the history alone.
        if (OnWindow(watched) && static_cast<QWheelEvent *>(event)->angleDelta().y() != 0) {
            Settle();
            m_history.WheelNotch(m_hooks.wheelTarget ? m_hooks.wheelTarget(watched) : nullptr,
                                 m_hooks.nowMs ? m_hooks.nowMs() : 0);
        }
        break;
    default:
        break;
    }
    // No event is consumed here; each one goes on to its target.
    return QObject::eventFilter(watched, event);
}

} // namespace zel
