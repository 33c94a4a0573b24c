/*
 * Runs the simulator program named at build time as a child process, pointing it at a device
 * socket in the folder and a control socket whose path is that one plus ".ctl", with a trace file
 * there when tracing is on. Start polls until the sockets exist. Control opens a new connection
 * for each command and reads back one answer line. Trace and Received read the trace file from
 * disk, so they see only what the simulator has written so far. UseForDriver sets this process's
 * environment to the same socket path.
 */
#include "simdevice.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <chrono>
#include <thread>

#ifndef ZEL_DEVSIM_EXE
#error "ZEL_DEVSIM_EXE must name the simulator program"
#endif

namespace zel::test {

SimDevice::SimDevice(const QString &folder)
    : m_folder(folder)
{ }

SimDevice::~SimDevice()
{
    // Stop returns at once when nothing runs, so destroying a never-started or already-stopped
    // SimDevice costs nothing.
    Stop();
}

bool SimDevice::Start(const QStringList &extraArgs)
{
    // For a folder "/tmp/x" this gives "/tmp/x/dev.sock.ctl"; Control builds the same name, so the
    // two must stay in step.
    const QString control = SocketPath() + QStringLiteral(".ctl");
    QStringList args = {QStringLiteral("--socket"), SocketPath(), QStringLiteral("--control"), control};
    if (m_trace)
        args += {QStringLiteral("--trace"), m_folder + QStringLiteral("/trace.txt")};
    args += extraArgs;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(ZEL_DEVSIM_EXE), args);
    if (!m_process.waitForStarted(5000))
        return false;
    // The control socket comes up before the device socket; an unplugged
    // start has no device socket at all.
    const bool unplugged = extraArgs.contains(QStringLiteral("--unplugged"));
    // 500 polls of 10 ms allow about five more seconds for the sockets, after up to five for the
    // process start.
    for (int i = 0; i < 500; ++i) {
        if (QFileInfo::exists(control) && (unplugged || QFileInfo::exists(SocketPath())))
            return true;
        // A simulator that exits early ends the wait with false instead of polling out the whole
        // loop.
        if (m_process.state() != QProcess::Running)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void SimDevice::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks for a clean exit first and kills only if it has not ended within five seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString SimDevice::Control(const QString &line)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath() + QStringLiteral(".ctl"));
    // Failures here come back as "ERR ..." lines like the simulator's own errors, so callers test
    // one kind of answer.
    if (!socket.waitForConnected(3000))
        return QStringLiteral("ERR no control socket");
    socket.write(line.toUtf8() + '\n');
    socket.waitForBytesWritten(3000);
    // A reply can arrive in pieces, so this waits until a full line is buffered, giving up after 3
    // s without new data.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(3000))
            return QStringLiteral("ERR no answer");
    }
    return QString::fromUtf8(socket.readLine()).trimmed();
}

QByteArray SimDevice::Trace() const
{
    QFile file(m_folder + QStringLiteral("/trace.txt"));
    // With tracing off or no trace written yet this gives an empty array, and Received then gives
    // an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList SimDevice::Received() const
{
    QStringList frames;
    for (const QByteArray &line : Trace().split('\n')) {
        // A trace line "RX #000AF100$" yields the frame "#000AF100$"; every other line is skipped.
        if (line.startsWith("RX "))
            frames.append(QString::fromLatin1(line.mid(3)));
    }
    return frames;
}

void SimDevice::UseForDriver() const
{
    // This changes this process's environment, not the simulator's; the socket path goes in local
    // 8-bit encoding.
    qputenv("ZEL100_USB_BACKEND", "sim");
    qputenv("ZEL100_SIM_SOCKET", SocketPath().toLocal8Bit());
}

} // namespace zel::test
