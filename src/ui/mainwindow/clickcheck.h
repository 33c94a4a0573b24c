#pragma once

// The click-acceptance test every key handler applies first, and the
// filter that remembers where the last press on a key happened.

#include <QObject>
#include <QPointF>

class QWidget;

namespace zel {

// True when the global point lies inside the sender's click rectangle
// (C_Click_Rect_X .. C_Click_Rect_W across, C_Click_Rect_Y .. C_Click_Rect_H
// down, all edges inclusive), taken relative to the control's top-left in
// the real client area. False unless the sender is a TMultiImageButton.
//
// The original form added up the control's and its parents' positions from
// the window's outer corner and read the cursor position, allowing 27 pixels
// for a title bar. That allowance is an assumption about one window frame,
// and the cursor is not where a synthetic or touch press happened; mapping
// the press's own global position against the control's real place is right
// for any frame and any kind of press.
bool Mouse_Position_Check(const QObject *sender, const QPointF &globalPos);

// Records the global position of every mouse press, double click and
// release on the controls it watches, before they see the event, so that
// handlers reached through signals without a position (OnClick) can still
// test the press that caused them.
class PressTracker : public QObject
{
public:
    explicit PressTracker(QObject *parent = nullptr)
        : QObject(parent)
    { }

    void Watch(QWidget *control);
    QPointF LastGlobalPos() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointF m_last {-1, -1};
};

} // namespace zel
