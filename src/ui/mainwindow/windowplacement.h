#pragma once

// Where the main window goes and which sizes it accepts, as functions of the
// screen's work area, so they can be checked without a screen; and their
// application to the window.

#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace zel {

// The client area the artwork fills (front strip 136 + pages 616); the
// window manager adds its frame around it.
inline constexpr QSize kMainClientSize {1280, 752};
// The outer size the placement rules were made for: the client area in a
// frame of 7 and 30 pixels.
inline constexpr QSize kMainWindowOuterSize {1287, 782};

struct WindowPlacement
{
    QRect outer; // frame included
    bool fixedBorder = true; // false: a sizeable border
    bool scrollBars = false;
};

// A work area at least 1280 wide (its right edge) and 760 high (its bottom
// edge) gets the fixed window of `outerSize` (frame included) centred in
// it; a smaller one gets a sizeable, scrolling window from its top-left
// corner to its right and bottom edges.
WindowPlacement Program_Excute_Position(const QRect &workArea, QSize outerSize = kMainWindowOuterSize);

// Before the window has been placed every size is allowed; after it an
// outer height outside 600..820 or width outside 800..1320 is refused.
bool FormCanResize(bool bForm_Resize, const QSize &newSize);

// Where Ctrl+F1 opens the log window: beside the main window's frame, as
// tall as it, `logWidth` wide with its frame. Returns the client rectangle
// for a window that gets the same frame as the main window.
QRect LogWindowBeside(const QRect &mainOuter, int logWidth, const QMargins &frame);

// The frame the window manager puts around a top-level window (none
// offscreen, or before it has one).
QMargins FrameMargins(const QWidget &window);

// Places the window in the work area by those rules: its geometry, size
// limits and scroll bars. bForm_Resize is false meanwhile, so the window's
// own resize check lets the placement through.
void PlaceMainWindow(QWidget &window, QScrollArea &scroll, bool &bForm_Resize, const QRect &workArea);

} // namespace zel
