#pragma once

// A main window over a scripted device with helpers to drive its knobs and
// faders by real mouse and wheel events and to read what was queued.

#include "windowfixture.h"

#include <QApplication>
#include <QWheelEvent>

namespace zel::test {

class ControlTest : public WindowTest
{
protected:
    // The queued commands as "class value", oldest first; empties the queue.
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }

    static void Wheel(QWidget *w, bool up)
    {
        const QPointF at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }

    // A press and release in place selects a control for the wheel; time
    // passes after it, as it does between a person's actions.
    void Select(QWidget *w)
    {
        Press(w);
        clock.Advance(100);
    }

    // A left-button drag from one point to the next of `path`, with time
    // enough between the moves for each to be taken.
    void Drag(QWidget *w, const QList<QPoint> &path, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(w, Qt::LeftButton, mods, path.first());
        for (qsizetype i = 1; i < path.size(); ++i) {
            clock.Advance(100);
            QMouseEvent move(QEvent::MouseMove, path[i], w->mapToGlobal(path[i]), Qt::NoButton, Qt::LeftButton, mods);
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, mods, path.last());
        clock.Advance(100);
    }

    QString Led1() const { return Text("LB_LED_01"); }
    QString Led2() const { return Text("LB_LED_02"); }
};

} // namespace zel::test
