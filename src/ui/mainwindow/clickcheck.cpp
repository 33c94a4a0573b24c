/*
 * Helps buttons that react only inside part of their area. Mouse_Position_Check tests a global
 * point against a TMultiImageButton's click rectangle. PressTracker records where the last press,
 * double-click or release on a watched control happened, so that point can be checked later.
 */
#include "clickcheck.h"

#include "ui/multiimagebutton.h"

#include <QMouseEvent>

namespace zel {

bool Mouse_Position_Check(const QObject *sender, const QPointF &globalPos)
{
    const auto *b = qobject_cast<const TMultiImageButton *>(sender);
    if (!b)
        return false;
    const QPointF origin = b->mapToGlobal(QPointF(0, 0));
    const qreal x = globalPos.x() - origin.x();
    const qreal y = globalPos.y() - origin.y();
    // The bounds are inclusive and in button coordinates; W and H are used as the right and bottom
    // edges.
    return x >= b->C_Click_Rect_X() && x <= b->C_Click_Rect_W() && y >= b->C_Click_Rect_Y() && y <= b->C_Click_Rect_H();
}

void PressTracker::Watch(QWidget *control)
{
    control->installEventFilter(this);
}

bool PressTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        m_last = static_cast<QMouseEvent *>(event)->globalPosition();
        break;
    default:
        break;
    }
    // The event is never consumed; the control still gets it.
    return QObject::eventFilter(watched, event);
}

} // namespace zel
