#pragma once

// The wait panel over the side column ("Sending the data...") and the
// editing panels it locks while the device is busy.

#include <QList>
#include <QString>

class QWidget;

namespace zel {

class FrontStrip;
class Pages;
class SideColumn;
class TFimage_form;

class WaitPanel
{
public:
    WaitPanel(QWidget &window, FrontStrip &front, Pages &pages, SideColumn &side, const TFimage_form &pictures);

    void Delay_Message_Display(const QString &sMsg, bool bView);
    void Delay_Message_Text(const QString &sMsg);
    bool Delay_Message_Visible() const;
    // The editing panels and the ON-LINE button, enabled or not.
    void Form_Enabled_Process(bool bEnabled);

private:
    QList<QWidget *> EditingPanels() const;

    QWidget &m_window;
    FrontStrip &m_front;
    Pages &m_pages;
    SideColumn &m_side;
    const TFimage_form &m_pictures;
};

} // namespace zel
