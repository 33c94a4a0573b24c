#pragma once

// One window's keys: it binds a handler to each of its actions, and the
// action table decides what a key press means. A key of a bound action is
// taken before the focused control sees it (and before any shortcut); every
// other key goes on untouched.

#include "actiontable.h"

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace zel {

class ActionKeys : public QObject
{
    Q_OBJECT
public:
    ActionKeys(ActionWindow window, QObject *parent = nullptr);
    ~ActionKeys() override;

    // Keys pressed anywhere on the window: the window and every part of it.
    void WatchWindow(QWidget *window);
    // Keys pressed on this widget, and those its parts leave to it.
    void Watch(QWidget *widget);

    // Only actions of this window can be bound.
    void Bind(Action action, std::function<void()> run);
    bool Bound(Action action) const { return m_handlers.count(action) != 0; }

    // Runs what the key means on this window; true when the key was taken.
    bool Press(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);

signals:
    // After an action's handler has run (a screen reader may say its name).
    void Ran(zel::Action action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<Action> BoundMatch(int key, Qt::KeyboardModifiers modifiers) const;

    ActionWindow m_window;
    QWidget *m_watchedWindow = nullptr;
    std::map<Action, std::function<void()>> m_handlers;
};

} // namespace zel
