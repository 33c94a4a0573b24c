/*
 * Wraps one non-blocking, close-on-exec UDP socket that is owned from Bind until destruction. Bind
 * resolves a numeric address and port and binds to it. Receive reads one waiting datagram with its
 * sender's numeric host and port, and Send resolves a numeric destination on every call and sends
 * without waiting. The caller polls Fd, and Port reads back the bound port, which is how a caller
 * learns the port chosen for port 0. No call looks up a host name, so none of them waits on a name
 * service.
 */
#include "remote/udpendpoint.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zel {

namespace {

// A numeric address and port as the system takes them.
struct SocketAddress
{
    sockaddr_storage storage {};
    socklen_t size = 0;
};

// AI_NUMERICHOST and AI_NUMERICSERV make a name such as "localhost" fail instead of being looked
// up. AF_UNSPEC lets the text choose IPv4 or IPv6. Only the first result is kept, and the list is
// freed before returning.
std::optional<SocketAddress> Resolve(const QString &host, const QString &port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    SocketAddress a;
    std::memcpy(&a.storage, found->ai_addr, found->ai_addrlen);
    a.size = found->ai_addrlen;
    freeaddrinfo(found);
    return a;
}

} // namespace

UdpEndpoint::~UdpEndpoint()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool UdpEndpoint::Bind(const QString &address, quint16 port, QString *error)
{
    const std::optional<SocketAddress> a = Resolve(address, QString::number(port));
    if (!a) {
        *error = QStringLiteral("%1 is no numeric address").arg(address);
        return false;
    }
    const int fd = ::socket(a->storage.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&a->storage), a->size) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

quint16 UdpEndpoint::Port() const
{
    sockaddr_storage s {};
    socklen_t size = sizeof s;
    // The kernel is asked instead of remembering the argument, so a Bind to port 0 reports the
    // port actually given. The result is 0 when unbound or when either query fails.
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&s), &size) != 0)
        return 0;
    char port[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<sockaddr *>(&s), size, nullptr, 0, port, sizeof port, NI_NUMERICSERV) != 0)
        return 0;
    return quint16(std::atoi(port));
}

std::optional<Datagram> UdpEndpoint::Receive(int maxBytes)
{
    if (m_fd < 0)
        return std::nullopt;
    Datagram d;
    d.bytes.resize(maxBytes + 1);
    sockaddr_storage from {};
    socklen_t size = sizeof from;
    // With MSG_TRUNC, recvfrom returns the datagram's full length even when the buffer is shorter.
    // With maxBytes 1024, a 1500-byte datagram gives n = 1500, so it is marked truncated and its
    // bytes are emptied rather than half decoded.
    const ssize_t n = ::recvfrom(m_fd, d.bytes.data(), std::size_t(d.bytes.size()), MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr *>(&from), &size);
    // This includes the case where no datagram waits (EAGAIN on the non-blocking socket), which
    // ends a caller's read loop.
    if (n < 0)
        return std::nullopt;
    d.truncated = n > maxBytes;
    d.bytes.resize(d.truncated ? 0 : qsizetype(n));
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    ::getnameinfo(reinterpret_cast<sockaddr *>(&from), size, host, sizeof host, port, sizeof port,
                  NI_NUMERICHOST | NI_NUMERICSERV);
    // The buffers start zeroed, so host and port stay empty when getnameinfo fails.
    d.host = QString::fromLatin1(host);
    d.port = QString::fromLatin1(port);
    return d;
}

void UdpEndpoint::Send(const QString &host, const QString &port, const QByteArray &bytes)
{
    const std::optional<SocketAddress> a = Resolve(host, port);
    // Nothing is sent, and nothing is reported, when the socket is unbound, the destination is not
    // numeric or there are no bytes.
    if (m_fd < 0 || !a || bytes.isEmpty())
        return;
    // UDP: a reply that cannot go is lost, as any datagram may be.
    (void)::sendto(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_DONTWAIT,
                   reinterpret_cast<const sockaddr *>(&a->storage), a->size);
}

} // namespace zel
