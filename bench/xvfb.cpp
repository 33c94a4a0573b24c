#include "xvfb.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace zel::bench {

namespace {
constexpr int kReadyDeadlineMs = 10000;
} // namespace

Xvfb::Xvfb()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return;
    // Larger than the editor's window, at the depth of a usual desktop; no
    // TCP listener, and the display number written to our end of its
    // standard output once clients can connect.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(program,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kReadyDeadlineMs))
        return;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < kReadyDeadlineMs && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(100);
        out += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (ok && out.contains('\n'))
        m_display = QStringLiteral(":%1").arg(number);
}

Xvfb::~Xvfb()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(kReadyDeadlineMs)) {
        m_server.kill();
        m_server.waitForFinished(kReadyDeadlineMs);
    }
}

} // namespace zel::bench
