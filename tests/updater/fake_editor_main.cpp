// A stand-in for the editor in the updater's tests. It reads "fake_editor.cfg"
// beside itself (line 1: the single-instance name to take, line 2: "deaf" to
// ignore quit requests), records every start as a line "STARTED <pid>" in
// "editor_starts.txt" beside itself, and waits for a quit request.

#include "core/app/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir here(QCoreApplication::applicationDirPath());
    QFile cfg(here.filePath(QStringLiteral("fake_editor.cfg")));
    if (!cfg.open(QIODevice::ReadOnly))
        return 2;
    const QList<QByteArray> lines = cfg.readAll().split('\n');
    zel::SingleInstance instance(QString::fromUtf8(lines.value(0).trimmed()));
    if (!instance.Acquire())
        return 3;
    if (lines.value(1).trimmed() == "deaf")
        instance.SetQuitHandler([] {});

    QFile starts(here.filePath(QStringLiteral("editor_starts.txt")));
    if (!starts.open(QIODevice::Append))
        return 4;
    starts.write("STARTED " + QByteArray::number(getpid()) + '\n');
    starts.close();

    // Never outlive a test that forgot to end it.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(5); });
    return app.exec();
}
