#pragma once

// Marks the user's gestures on the main window for the edit history, for
// every control there is or will be: a mouse press to its release is one
// gesture and wheel notches on one control in a burst are one. It only
// watches; every event goes on to its control. The undo and redo keys come
// here from the window's keys.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

class QKeyEvent;

namespace zel {

class EditHistory;

class GestureFilter : public QObject
{
    Q_OBJECT
public:
    // A release's effects can still arrive after it (a click fires on
    // release, the graph-move timer drains the last moves within a few
    // milliseconds): the gesture ends this long after the release.
    static constexpr int kEndDelayMs = 40;

    struct Hooks
    {
        // The control a wheel notch on `watched` steps.
        std::function<const void *(const QObject *watched)> wheelTarget;
        // The control a key on `watched` steps, or null for a key that
        // steps none; steps on one control follow as a wheel burst's do.
        std::function<const void *(const QObject *watched, const QKeyEvent &key)> keyTarget;
        std::function<qint64()> nowMs; // monotonic milliseconds
        // False while a long operation holds the panels: no undo then.
        std::function<bool()> allowed;
        std::function<void(const QString &, const QString &)> led; // the restored step's LED lines
    };

    GestureFilter(QWidget *window, EditHistory &history, Hooks hooks, QObject *parent = nullptr);

    // Ends a gesture whose release is still settling (tests, and a press
    // that starts the next one).
    void Settle();
    // Undo or redo by key: ends a settling gesture first; nothing while the
    // mouse is down or the panels are held.
    void UndoKey(bool redo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnWindow(QObject *watched) const;

    QWidget *m_window;
    EditHistory &m_history;
    Hooks m_hooks;
    bool m_pressed = false;
    bool m_ending = false;
    QTimer m_end;
};

} // namespace zel
