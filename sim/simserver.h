#pragma once

// Serves a DeviceModel on a Unix SOCK_SEQPACKET socket, the way the driver
// library's "sim" backend expects: one message per bulk transfer, every
// reply packet one 64-byte message, and the device "attached" while the
// socket path exists. A line-based control socket switches faults at run
// time (see ControlHelp()).

#include "sim/devicemodel.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;

namespace zel::sim {

struct ServerOptions
{
    QString socketPath;
    QString controlPath; // empty: no control socket
    QString statePath; // empty: nothing persisted
    QString tracePath; // empty: no trace
    bool startUnplugged = false;
};

class SimServer : public QObject
{
    Q_OBJECT
public:
    SimServer(DeviceModel &model, ServerOptions options, QObject *parent = nullptr);
    ~SimServer() override;

    // Loads the state file (if any) and starts listening. False with a
    // message when the state file is damaged or the socket cannot be made.
    bool Start(QString *error);
    void Stop();

    bool Plugged() const { return m_listenFd >= 0; }
    bool Plug(QString *error);
    void Unplug();

    // One control command ("unplug 5", "silent on", ...); the answer line.
    QString Control(const QString &line);
    static QString ControlHelp();

private:
    void Accept();
    void ReadConnection();
    void DropConnection();
    void Schedule(const QList<Emission> &emissions);
    void Drain();
    void Trace(const char *direction, QByteArrayView bytes);
    void SaveState();
    void StateMaybeChanged();
    void ControlConnection();

    struct Pending
    {
        Emission emission;
        QDeadlineTimer due;
    };

    DeviceModel &m_model;
    ServerOptions m_options;
    int m_listenFd = -1;
    int m_connFd = -1;
    QSocketNotifier *m_listenNotifier = nullptr;
    QSocketNotifier *m_connNotifier = nullptr;
    QLocalServer *m_control = nullptr;
    QQueue<Pending> m_outgoing;
    QTimer m_drainTimer;
    QTimer m_saveTimer;
    quint64 m_savedGeneration = 0;
    QFile m_trace;
};

} // namespace zel::sim
