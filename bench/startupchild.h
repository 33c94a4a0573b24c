#pragma once

// What the start-up benchmark's two child programs share: the markers they
// print and how they notice their window's first paint.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace zel::bench {

inline constexpr char kPaintedMarker[] = "PAINTED";
inline constexpr char kReadyMarker[] = "READY";
inline constexpr char kFailedMarker[] = "FAILED";

inline void PrintMarker(const char *marker)
{
    std::printf("%s\n", marker);
    std::fflush(stdout);
}

// Runs the event loop until done() or the deadline; false on the deadline.
inline bool PumpUntil(const std::function<bool()> &done, int deadlineMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Shows the window and returns once a widget of it has handled a paint
// event; the marker follows.
inline bool ShowUntilPainted(QWidget &window)
{
    struct PaintSeen : QObject
    {
        QWidget *window = nullptr;
        bool seen = false;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                auto *w = qobject_cast<QWidget *>(watched);
                seen = seen || (w && w->window() == window);
            }
            return false;
        }
    } paint;
    paint.window = &window;
    qApp->installEventFilter(&paint);
    window.show();
    // The flag rises inside the paint; one more pass lets it finish.
    const bool painted = PumpUntil([&] { return paint.seen; }, 10000);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&paint);
    return painted;
}

// Blocks until the parent closes our standard input: it reads our peak
// resident memory meanwhile.
inline void WaitForParent()
{
    while (std::getchar() != EOF) { }
}

} // namespace zel::bench
