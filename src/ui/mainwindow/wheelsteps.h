#pragma once

// The wheel over a knob steps that knob (and selects it); anywhere else on
// the main window it steps the EQ ball, fader or knob last pressed.

#include <QObject>

class QWidget;

namespace zel {

class EqPage;
class KnobDesk;

class WheelSteps : public QObject
{
public:
    WheelSteps(QWidget *window, EqPage &eq, KnobDesk &knobs);
    ~WheelSteps() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    EqPage &m_eq;
    KnobDesk &m_knobs;
};

} // namespace zel
