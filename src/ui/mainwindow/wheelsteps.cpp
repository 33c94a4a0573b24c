#include "wheelsteps.h"

#include "eqpage.h"
#include "knobdesk.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace zel {

WheelSteps::WheelSteps(QWidget *window, EqPage &eq, KnobDesk &knobs)
    : QObject(window)
    , m_window(window)
    , m_eq(eq)
    , m_knobs(knobs)
{
    qApp->installEventFilter(this);
}

WheelSteps::~WheelSteps()
{
    qApp->removeEventFilter(this);
}

bool WheelSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_window)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    const bool up = wheel->angleDelta().y() > 0;
    if (wheel->angleDelta().y() != 0) {
        // A knob under the pointer takes the notch; elsewhere it goes to
        // the EQ ball or fader, or the knob, last pressed.
        if (KnobControl *under = m_knobs.KnobOf(w))
            m_knobs.WheelOn(under, up);
        else if (!m_eq.Wheel(up))
            m_knobs.Display_Button_Knob(up);
    }
    // Accepted, or the application hands it on to every parent.
    wheel->accept();
    return true;
}

} // namespace zel
