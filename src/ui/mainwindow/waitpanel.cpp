/*
 * Shows and hides the wait message in the side column and enables or disables the editing panels
 * and the ON-LINE button while the device is busy.
 */
#include "waitpanel.h"

#include "frontstrip.h"
#include "pages.h"
#include "sidecolumn.h"

#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

#include <QCoreApplication>
#include <QLabel>

namespace zel {

WaitPanel::WaitPanel(QWidget &window, FrontStrip &front, Pages &pages, SideColumn &side, const TFimage_form &pictures)
    : m_window(window)
    , m_front(front)
    , m_pages(pages)
    , m_side(side)
    , m_pictures(pictures)
{ }

void WaitPanel::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_side.ShowWaitPanel(sMsg, bView, bView ? m_pictures.SmallMessage() : QPixmap());
    // When hiding, the window is repainted so the area under the panel is drawn again.
    if (!bView)
        m_window.update();
    // Pumps pending events, so the change paints even if the caller then blocks.
    QCoreApplication::processEvents();
}

void WaitPanel::Delay_Message_Text(const QString &sMsg)
{
    m_side.delayText->setText(sMsg);
}

bool WaitPanel::Delay_Message_Visible() const
{
    // Visibility is relative to the window, so it does not depend on whether the window itself is
    // shown.
    return m_side.delayPanel->isVisibleTo(&m_window);
}

void WaitPanel::Form_Enabled_Process(bool bEnabled)
{
    for (QWidget *panel : EditingPanels())
        panel->setEnabled(bEnabled);
    m_front.power->setEnabled(bEnabled);
}

QList<QWidget *> WaitPanel::EditingPanels() const
{
    // The front strip, the three pages and the side column, then each side panel.
    QList<QWidget *> panels {m_front.panel, m_pages.out, m_pages.mic, m_pages.effect, m_side.column};
    for (QWidget *panel : m_side.panels)
        panels.append(panel);
    return panels;
}

} // namespace zel
