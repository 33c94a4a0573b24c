// The anchor of the start-up benchmark: an empty Qt window of the editor's
// size, nothing else. Prints PAINTED after its first paint, READY, and
// waits for its standard input to close.
#include "startupchild.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(ZEL_EDITOR_WIDTH, ZEL_EDITOR_HEIGHT);
    if (!zel::bench::ShowUntilPainted(window)) {
        zel::bench::PrintMarker(zel::bench::kFailedMarker);
        return 1;
    }
    zel::bench::PrintMarker(zel::bench::kPaintedMarker);
    zel::bench::PrintMarker(zel::bench::kReadyMarker);
    zel::bench::WaitForParent();
    return 0;
}
