#pragma once

// A map of what the user can see, for scripted checks from outside the
// program: whenever the set of visible named controls of a window changes
// (start, page or panel switch, a dialog shown or closed), one JSON line is
// appended to a file:
//
//   {"window":"TFmain","controls":[{"objectName":"BT_MIC","x":12,"y":40,
//     "w":56,"h":40,"enabled":true}, ...]}
//
// Rectangles are in the window's client coordinates. The map only reports;
// nothing in the program looks at it.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QWidget;

namespace zel {

class WidgetMap : public QObject
{
    Q_OBJECT
public:
    // The variable naming the file; without it the program writes nothing.
    static constexpr const char *kVariable = "ZEL100_WIDGET_MAP";

    // A map writing to the file the variable names, or none when it is unset
    // or empty.
    static std::unique_ptr<WidgetMap> FromEnvironment();

    // Watches every widget of the application from now on.
    explicit WidgetMap(const QString &path, QObject *parent = nullptr);
    ~WidgetMap() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WritePending();

    QString m_path;
    QTimer m_flush;
    struct Pending
    {
        QPointer<QWidget> window;
        QString name; // kept for a window deleted before the line is written
    };
    QList<Pending> m_pending;
    QHash<QString, QByteArray> m_lastControls; // by window name
};

} // namespace zel
