#pragma once

// What the start-up benchmark's two child programs share: the markers they
// print and how they notice their window's first paint.

#include "benchprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace zel::bench {

inline constexpr char kPaintedMarker[] = "PAINTED";
inline constexpr char kOfflineMarker[] = "OFFLINE";
inline constexpr char kReadyMarker[] = "READY";
inline constexpr char kFailedMarker[] = "FAILED";

inline void PrintMarker(const char *marker)
{
    std::printf("%s\n", marker);
    std::fflush(stdout);
}

// Shows the window and returns when the pass of the event loop in which a
// widget of it was painted has ended (the paint and its flush are done then);
// the marker follows. Work the window queues for after its first paint runs
// in later passes and is not counted.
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
    QElapsedTimer t;
    t.start();
    window.show();
    while (!paint.seen && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    qApp->removeEventFilter(&paint);
    return paint.seen;
}

// Runs the event loop until a line (`untilEnd` false) or the end of
// standard input arrives: the program lives on meanwhile as it would, its
// timers and queued work included, while the parent reads its figures.
inline void RunUntilInput(bool untilEnd)
{
    QEventLoop loop;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0) {
            input.setEnabled(false);
            loop.quit();
        } else if (!untilEnd && c == '\n') {
            loop.quit();
        }
    });
    loop.exec();
}

// Until the parent sends a line: it reads our memory meanwhile.
inline void WaitForGo()
{
    RunUntilInput(false);
}

// Until the parent closes our standard input: it reads our peak resident
// memory meanwhile.
inline void WaitForParent()
{
    RunUntilInput(true);
}

} // namespace zel::bench
