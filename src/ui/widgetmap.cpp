#include "ui/widgetmap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace zel {

namespace {

QString WindowName(const QWidget *window)
{
    // An unnamed window is still told apart by its class.
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// A JSON string literal, quotes and escapes included.
QByteArray Quoted(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The controls part of a line, written by hand so that every line keeps the
// documented key order (QJsonObject would sort the keys).
QByteArray VisibleControls(QWidget *window)
{
    QByteArrayList controls;
    if (window->isVisible()) {
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        for (QWidget *w : children) {
            // Qt's own inner parts ("qt_scrollarea_viewport") are no controls
            // of ours, and other windows (dialogs parented here) get lines of
            // their own.
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->window() != window)
                continue;
            const QPoint at = w->mapTo(window, QPoint(0, 0));
            controls.append(QByteArrayLiteral("{\"objectName\":") + Quoted(name)
                            + ",\"x\":" + QByteArray::number(at.x()) + ",\"y\":" + QByteArray::number(at.y())
                            + ",\"w\":" + QByteArray::number(w->width()) + ",\"h\":" + QByteArray::number(w->height())
                            + ",\"enabled\":" + (w->isEnabled() ? "true" : "false") + '}');
        }
    }
    return '[' + controls.join(',') + ']';
}

const QByteArray kNothingShown = QByteArrayLiteral("[]");

} // namespace

std::unique_ptr<WidgetMap> WidgetMap::FromEnvironment()
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<WidgetMap>(path);
}

WidgetMap::WidgetMap(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    // One line per change of the visible set: a page switch hides and shows
    // dozens of widgets within one pass of the event loop.
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &WidgetMap::WritePending);
    QCoreApplication::instance()->installEventFilter(this);
}

WidgetMap::~WidgetMap()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool WidgetMap::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::EnabledChange)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A window shown or hidden changes its own set; a named control changes
    // its window's. Unnamed inner widgets only matter through their named
    // children, which get events of their own.
    if (!widget->isWindow() && widget->objectName().isEmpty())
        return false;
    QWidget *window = widget->window();
    const bool known
        = std::any_of(m_pending.cbegin(), m_pending.cend(), [window](const Pending &p) { return p.window == window; });
    if (!known)
        m_pending.append({window, WindowName(window)});
    m_flush.start();
    return false;
}

void WidgetMap::WritePending()
{
    QByteArray out;
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending &p : pending) {
        // A dialog is usually freed right after it closes: it shows nothing.
        const QByteArray now = p.window ? VisibleControls(p.window) : kNothingShown;
        const QString name = p.window ? WindowName(p.window) : p.name;
        if (now == m_lastControls.value(name, kNothingShown))
            continue;
        m_lastControls.insert(name, now);
        out += QByteArrayLiteral("{\"window\":") + Quoted(name) + ",\"controls\":" + now + "}\n";
    }
    if (out.isEmpty())
        return;
    // Appended whole lines, so a reader following the file never sees half
    // of one; a failed write loses only the map, never the program.
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(out);
}

} // namespace zel
