#pragma once

// A non-blocking UDP socket bound to one numeric address (127.0.0.1 by
// default: the surface must not reach the network unless asked to), with
// datagrams read whole and their sender's numeric address.

#include <QByteArray>
#include <QString>

#include <optional>

namespace zel {

struct Datagram
{
    QByteArray bytes;
    bool truncated = false; // longer than the buffer: never decoded
    QString host;
    QString port;
};

class UdpEndpoint
{
public:
    UdpEndpoint() = default;
    ~UdpEndpoint();
    UdpEndpoint(const UdpEndpoint &) = delete;
    UdpEndpoint &operator=(const UdpEndpoint &) = delete;

    // Port 0: any free port. False with *error set when it cannot bind.
    bool Bind(const QString &address, quint16 port, QString *error);
    int Fd() const { return m_fd; }
    quint16 Port() const;

    // The next waiting datagram, or nothing when none waits.
    std::optional<Datagram> Receive(int maxBytes);
    void Send(const QString &host, const QString &port, const QByteArray &bytes);

private:
    int m_fd = -1;
};

} // namespace zel
