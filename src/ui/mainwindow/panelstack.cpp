/*
 * Keeps sibling panels stacked so only the topmost one is visible. The constructor filters each
 * panel's events and shows the front one at once; each later z-order change of a watched panel
 * reruns ShowFront. Front walks the shared parent's children from last to first, since raising or
 * lowering a widget reorders that list.
 */
#include "panelstack.h"

#include <QEvent>
#include <QWidget>

namespace zel {

PanelStack::PanelStack(const QList<QWidget *> &panels, QObject *parent)
    : QObject(parent)
    , m_panels(panels)
{
    for (QWidget *panel : m_panels)
        panel->installEventFilter(this);
    ShowFront();
}

QWidget *PanelStack::Front() const
{
    // With no panels, or a first panel without a parent, there is no front, and ShowFront then
    // hides every panel.
    if (m_panels.isEmpty() || !m_panels.front()->parentWidget())
        return nullptr;
    const QObjectList &children = m_panels.front()->parentWidget()->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *w = qobject_cast<QWidget *>(*it); w && m_panels.contains(w))
            return w;
    return nullptr;
}

void PanelStack::ShowFront()
{
    QWidget *front = Front();
    for (QWidget *panel : m_panels)
        if (panel != front)
            panel->hide();
    if (front)
        front->show();
}

bool PanelStack::eventFilter(QObject *watched, QEvent *event)
{
    // Raising or lowering a panel of the stack may change which one is in
    // front.
    if (event->type() == QEvent::ZOrderChange)
        ShowFront();
    return QObject::eventFilter(watched, event);
}

} // namespace zel
