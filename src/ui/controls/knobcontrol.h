#pragma once

// A rotary knob: an image button that stands for one copy of one parameter
// and shows a value 1..N with the pointer and ring pictures of that value.
// The store keeps the row; the knob shows row + 1, so that after any
// display one wheel notch or drag step moves exactly one row.
//
// The knob reports presses and pointer moves; the knob desk decides what a
// move does (thinning, limits, the store, the LED and the commands).

#include "controls/knobmath.h"
#include "state/paramtable.h"

#include <QObject>
#include <QPoint>

namespace zel {

class TFimage_button;
class TMultiImageButton;

class KnobControl : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        ParamId param;
        int positions; // N
        KnobLook look = KnobLook::General;
        int channel = 0;
    };

    KnobControl(TMultiImageButton *button, const TFimage_button &pictures, Setup setup);

    TMultiImageButton *Button() const { return m_button; }
    ParamId Param() const { return m_setup.param; }
    int Channel() const { return m_setup.channel; }
    void SetChannel(int channel) { m_setup.channel = channel; }
    // Re-points the knob to another parameter (the effect knobs follow the
    // processor shown).
    void SetParam(ParamId param) { m_setup.param = param; }
    int Positions() const { return m_setup.positions; }
    void SetPositions(int n);
    void SetLook(KnobLook look) { m_setup.look = look; }

    // B_iVal01.
    int Value() const;
    // Sets the value and its pictures (Knob_Top_Angle_Get_Image).
    void ShowValue(int v);
    // The one way a display routine sets a knob from a stored row.
    void ShowRow(int row) { ShowValue(row + 1); }
    // The keyboard modifiers of the last press or move (Shift: fine adjust).
    Qt::KeyboardModifiers Modifiers() const { return m_modifiers; }

signals:
    void Pressed(KnobControl *knob, Qt::MouseButton button, QPoint at);
    void Moved(KnobControl *knob, QPoint at);
    void Released(KnobControl *knob);
    void DoubleClicked(KnobControl *knob);

private:
    TMultiImageButton *m_button;
    const TFimage_button &m_pictures;
    Setup m_setup;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace zel
