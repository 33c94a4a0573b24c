#include "windowplacement.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QWidget>

namespace zel {

namespace {
constexpr int kMinWorkRight = 1280;
constexpr int kMinWorkBottom = 760;
constexpr int kMinWidth = 800;
constexpr int kMaxWidth = 1320;
constexpr int kMinHeight = 600;
constexpr int kMaxHeight = 820;
} // namespace

WindowPlacement Program_Excute_Position(const QRect &workArea, QSize outerSize)
{
    // The edges are compared, not the sizes: a work area that starts below
    // a top task bar still counts by its bottom edge. right()/bottom() of a
    // QRect are one short of the edge coordinate.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    WindowPlacement p;
    if (workRight >= kMinWorkRight && workBottom >= kMinWorkBottom) {
        const QSize s = outerSize;
        p.outer = QRect(workArea.x() + (workArea.width() - s.width()) / 2,
                        workArea.y() + (workArea.height() - s.height()) / 2, s.width(), s.height());
        p.fixedBorder = true;
        p.scrollBars = false;
    } else {
        // The work area itself: sizes taken from its edges would reach past
        // the screen whenever the work area does not start at the origin.
        p.outer = workArea;
        p.fixedBorder = false;
        p.scrollBars = true;
    }
    return p;
}

bool FormCanResize(bool bForm_Resize, const QSize &newSize)
{
    if (!bForm_Resize)
        return true;
    return newSize.height() <= kMaxHeight && newSize.height() >= kMinHeight && newSize.width() <= kMaxWidth
        && newSize.width() >= kMinWidth;
}

QRect LogWindowBeside(const QRect &mainOuter, int logWidth, const QMargins &frame)
{
    const QRect outer(mainOuter.x() + mainOuter.width(), mainOuter.y(), logWidth, mainOuter.height());
    return outer.marginsRemoved(frame);
}

QMargins FrameMargins(const QWidget &window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void PlaceMainWindow(QWidget &window, QScrollArea &scroll, bool &bForm_Resize, const QRect &workArea)
{
    // The artwork fills the client area; the rules speak of the outer
    // rectangle, which is the client area in whatever frame the window
    // manager gives (known once the window has one; none offscreen).
    const QMargins frame = FrameMargins(window);
    const WindowPlacement p = zel::Program_Excute_Position(workArea, kMainClientSize.grownBy(frame));
    const QRect client = p.outer.marginsRemoved(frame);
    bForm_Resize = false;
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setGeometry(client);
    const Qt::ScrollBarPolicy bars = p.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scroll.setHorizontalScrollBarPolicy(bars);
    scroll.setVerticalScrollBarPolicy(bars);
    if (p.fixedBorder) {
        window.setFixedSize(client.size());
    } else {
        // The size limits, as far as the platform enforces them.
        window.setMinimumSize(800 - frame.left() - frame.right(), 600 - frame.top() - frame.bottom());
        window.setMaximumSize(1320 - frame.left() - frame.right(), 820 - frame.top() - frame.bottom());
    }
    window.update();
    bForm_Resize = true;
    QCoreApplication::processEvents();
}

} // namespace zel
