#pragma once

#include <QPoint>
#include <QWidget>

namespace zel {

// The drag strip at the top of a dialog: a press with the left button
// records the point, moving with the button held moves the owning window by
// the distance from that point, the release ends the move. It draws nothing.
class TepMoveForm : public QWidget
{
    Q_OBJECT
public:
    explicit TepMoveForm(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_press;
};

} // namespace zel
