// Runs the program's single-instance decision under the name given as the
// first argument, then waits for requests. Prints what happens, one line at
// a time: "MSG <title>|<text>" for a message box, "RUNNING" once it is the
// one copy, "IGNORED <text>" for a request that is not a quit request.

#include "core/app/singleinstance.h"
#include "core/commandqueue.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/dialogs/tfmsg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {
void Say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    zel::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    zel::CommandQueue queue;
    zel::DialogService dialogs(nullptr, queue, {});
    dialogs.SetShowHook([](zel::ZelDialog &dialog) {
        if (auto *box = qobject_cast<zel::TFmsg *>(&dialog)) {
            Say(QStringLiteral("MSG ") + box->LB_TIT->text() + u'|' + box->p_sMsg);
            box->BT_OK->click();
        }
    });
    const auto refused = zel::RefuseSecondCopy(
        instance, [&](const QString &sMsg, const QString &sTit) { dialogs.X_Msg(sMsg, sTit, 1, 2, 0); });
    if (refused)
        return *refused;
    instance.SetIgnoredHandler(
        [](const QByteArray &text) { Say(QStringLiteral("IGNORED ") + QString::fromLatin1(text)); });
    Say(QStringLiteral("RUNNING"));
    // Never outlive a test that forgot to end it.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
