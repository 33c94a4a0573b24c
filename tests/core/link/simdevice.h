#pragma once

// Runs the device simulator zel100-devsim as a child process on a socket
// under a test folder, with its trace, and talks to its control socket.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zel::test {

class SimDevice
{
public:
    explicit SimDevice(const QString &folder);
    ~SimDevice();

    // Starts the simulator with the extra arguments; false when it did not
    // come up within a few seconds.
    bool Start(const QStringList &extraArgs = {});
    // Whether the simulator writes its trace (on unless switched off before
    // Start; Received() needs it).
    void SetTrace(bool on) { m_trace = on; }
    void Stop();

    // One control command; the answer line ("OK ...", "ERR ...").
    QString Control(const QString &line);

    QString SocketPath() const { return m_folder + QStringLiteral("/dev.sock"); }
    // The frames the simulator received, in order, as its trace prints them.
    QStringList Received() const;
    QByteArray Trace() const;

    // Points the driver library at this simulator (environment of this process).
    void UseForDriver() const;

private:
    QString m_folder;
    QProcess m_process;
    bool m_trace = true;
};

} // namespace zel::test
