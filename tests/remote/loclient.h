#pragma once

// An OSC client over real UDP through liblo, for tests: sends from its own
// socket and reads what comes back while the window's events run, until a
// message is there or ten seconds have passed.

#include "remote/oscwire.h"
#include "remote/udpendpoint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <lo/lo.h>
#include <sys/socket.h>

#include <optional>

namespace zel::test {

// A loopback UDP port free a moment ago, for a server under test.
inline quint16 FreeUdpPort()
{
    UdpEndpoint probe;
    QString error;
    return probe.Bind(QStringLiteral("127.0.0.1"), 0, &error) ? probe.Port() : 0;
}

class LoClient
{
public:
    explicit LoClient(quint16 serverPort)
        : m_server(lo_server_new_with_proto(nullptr, LO_UDP, nullptr))
        , m_to(lo_address_new("127.0.0.1", QByteArray::number(serverPort).constData()))
    { }
    ~LoClient()
    {
        lo_address_free(m_to);
        lo_server_free(m_server);
    }
    LoClient(const LoClient &) = delete;
    LoClient &operator=(const LoClient &) = delete;

    void Send(const OscMessage &message)
    {
        lo_message m = lo_message_new();
        for (const OscArg &a : message.args) {
            if (a.type == 's')
                lo_message_add_string(m, a.s.toUtf8().constData());
            else if (a.type == 'i')
                lo_message_add_int32(m, a.i);
            else
                lo_message_add_float(m, a.f);
        }
        lo_send_message_from(m_to, m_server, message.address.toUtf8().constData(), m);
        lo_message_free(m);
    }

    std::optional<OscMessage> Next()
    {
        QDeadlineTimer deadline(10'000);
        QByteArray buffer(65536, '\0');
        while (!deadline.hasExpired()) {
            const ssize_t n
                = ::recv(lo_server_get_socket_fd(m_server), buffer.data(), std::size_t(buffer.size()), MSG_DONTWAIT);
            if (n > 0)
                return OscMessageOfBytes(QByteArrayView(buffer.constData(), n), nullptr, int(buffer.size()), 256);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return std::nullopt;
    }

private:
    lo_server m_server;
    lo_address m_to;
};

} // namespace zel::test
