#pragma once

// Where the main window goes and which sizes it accepts, as functions of the
// screen's work area, so they can be checked without a screen.

#include <QRect>
#include <QSize>

namespace zel {

// The window's outer size on a screen that holds it whole.
inline constexpr QSize kMainWindowOuterSize {1287, 782};
// The client area the form design fills (front strip 136 + pages 616).
inline constexpr QSize kMainClientSize {1280, 752};

struct WindowPlacement
{
    QRect outer; // frame included
    bool fixedBorder = true; // false: a sizeable border
    bool scrollBars = false;
};

// A work area at least 1280 wide (its right edge) and 760 high (its bottom
// edge) gets the fixed 1287 x 782 window centred in it; a smaller one gets a
// sizeable, scrolling window from its top-left corner to its right and
// bottom edges.
WindowPlacement Program_Excute_Position(const QRect &workArea);

// Before the window has been placed every size is allowed; after it a
// height outside 600..820 or a width outside 800..1320 is refused.
bool FormCanResize(bool bForm_Resize, const QSize &newSize);

// Where Ctrl+F1 opens the log window: beside the main window, as tall as it
// is, 320 wide.
QRect LogWindowBeside(const QRect &mainOuter, int logWidth);

} // namespace zel
