/*
 * Lets the user drag the window by a strip: a left press stores the point inside the strip, each
 * move with the left button held shifts the owning window by the distance from that point, and the
 * left release ends the drag.
 */
#include "tepmoveform.h"

#include <QMouseEvent>

namespace zel {

TepMoveForm::TepMoveForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MV_FORM"));
    resize(100, 100);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TepMoveForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_press = event->position().toPoint();
}

void TepMoveForm::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    QWidget *form = window();
    // The strip moves with the window, so the press point stays fixed in strip coordinates; a
    // press at (10,5) followed by a move to (14,8) shifts the window by (4,3).
    form->move(form->pos() + event->position().toPoint() - m_press);
}

void TepMoveForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace zel
