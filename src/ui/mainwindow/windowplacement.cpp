#include "windowplacement.h"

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

} // namespace zel
