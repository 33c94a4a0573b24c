/*
 * Shows one knob's value through a multi-image button: the value lives in B_iVal01, the position
 * count in B_iVal05, and ShowValue picks the pointer and ring pictures for the value from the
 * frame math. Mouse signals are forwarded with the knob attached.
 */
#include "ui/controls/knobcontrol.h"

#include "ui/imagestore.h"
#include "ui/multiimagebutton.h"

namespace zel {

KnobControl::KnobControl(TMultiImageButton *button, const TFimage_button &pictures, Setup setup)
    : QObject(button)
    , m_button(button)
    , m_pictures(pictures)
    , m_setup(setup)
{
    m_button->setB_iVal05(m_setup.positions);
    connect(m_button, &TMultiImageButton::OnMouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                m_modifiers = m;
                emit Pressed(this, b, QPoint(x, y));
            });
    connect(m_button, &TMultiImageButton::OnMouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers m, int x, int y) {
                m_modifiers = m;
                emit Moved(this, QPoint(x, y));
            });
    connect(m_button, &TMultiImageButton::OnMouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { emit Released(this); });
    connect(m_button, &TMultiImageButton::OnDblClick, this, [this] { emit DoubleClicked(this); });
}

void KnobControl::SetPositions(int n)
{
    m_setup.positions = n;
    m_button->setB_iVal05(n);
}

int KnobControl::Value() const
{
    return m_button->B_iVal01();
}

void KnobControl::ShowValue(int v)
{
    m_button->setB_iVal01(v);
    const KnobFrame frame = Knob_Top_Angle_Frame(m_setup.look, m_setup.positions, v);
    m_button->setA_Picture02(m_pictures.KnobPointer(frame.pointer));
    // The ring also depends on the button's B_sVal01, so one value can show different rings on
    // different buttons.
    m_button->setA_Picture03(m_pictures.KnobRing(m_button->B_sVal01(), frame.ring));
}

} // namespace zel
