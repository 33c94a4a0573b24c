#pragma once

// Anywhere on the main window the wheel steps the EQ ball or the knob last
// pressed, whatever control lies under the pointer.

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
