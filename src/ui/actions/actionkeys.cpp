#include "actionkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zel {

ActionKeys::ActionKeys(ActionWindow window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{ }

ActionKeys::~ActionKeys()
{
    if (m_watchedWindow)
        qApp->removeEventFilter(this);
}

void ActionKeys::WatchWindow(QWidget *window)
{
    // The application sees a key before the control with the focus does.
    m_watchedWindow = window;
    qApp->installEventFilter(this);
}

void ActionKeys::Watch(QWidget *widget)
{
    widget->installEventFilter(this);
}

void ActionKeys::Bind(Action action, std::function<void()> run)
{
    Q_ASSERT(RowOf(action).window == m_window);
    m_handlers[action] = std::move(run);
}

std::optional<Action> ActionKeys::BoundMatch(int key, Qt::KeyboardModifiers modifiers) const
{
    const std::optional<Action> action = MatchAction(m_window, key, modifiers);
    if (action && Bound(*action))
        return action;
    return std::nullopt;
}

bool ActionKeys::Press(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    const std::optional<Action> action = BoundMatch(key, modifiers);
    if (!action)
        return false;
    if (autoRepeat && !RowOf(*action).repeats)
        return true;
    // The handler may open a modal dialog or end the window: what it needs
    // is copied first.
    const std::function<void()> run = m_handlers.at(*action);
    run();
    emit Ran(*action);
    return true;
}

bool ActionKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (m_watchedWindow) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_watchedWindow)
            return QObject::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Ours: no shortcut may take it, it comes back as a key press.
        if (!BoundMatch(key->key(), key->modifiers()))
            return QObject::eventFilter(watched, event);
        event->accept();
        return true;
    }
    return Press(key->key(), key->modifiers(), key->isAutoRepeat()) || QObject::eventFilter(watched, event);
}

} // namespace zel
