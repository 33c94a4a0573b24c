// The simulator backend: a SOCK_SEQPACKET connection whose messages are the
// bulk transfers, so the simulator sees exactly the frames a device would.

#include "core/unixaddress.h"
#include "core/usb/backend.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zel::usb {

namespace {

QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

class SimBackend : public Backend
{
public:
    SimBackend(const QString &socketPath, LogFn log)
        : m_path(socketPath)
        , m_log(std::move(log))
    { }
    ~SimBackend() override { Close(); }

    // Close runs first, so reopening always drops the old connection. Connect failures are mapped
    // by errno: EACCES and EPERM give OpenNoPermission, and anything else gives OpenNoDevice.
    int32_t Open() override
    {
        Close();
        const QByteArray path = QFile::encodeName(m_path);
        sockaddr_un addr;
        if (!UnixSocketAddress(path, addr)) {
            m_log(QStringLiteral("USB DRV : simulator socket path is empty or too long: %1").arg(m_path));
            return OpenBadSettings;
        }

        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            m_log(QStringLiteral("USB DRV : cannot create a socket: %1").arg(ErrnoText(errno)));
            return OpenUnusable;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0) {
            const int err = errno;
            ::close(fd);
            m_log(QStringLiteral("USB DRV : no simulator at %1: %2").arg(m_path, ErrnoText(err)));
            if (err == EACCES || err == EPERM)
                return OpenNoPermission;
            return OpenNoDevice;
        }
        m_fd = fd;
        // Clearing the flag lets the new connection log its own loss once.
        m_peerGone = false;
        return OpenOk;
    }

    void Close() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int32_t Write(const uint8_t *bytes, int32_t count) override
    {
        // A count of 0 with null bytes passes this check and sends an empty message.
        if (m_fd < 0 || count < 0 || (count > 0 && !bytes))
            return -1;
        // With MSG_NOSIGNAL, writing to a closed peer fails with an error instead of raising
        // SIGPIPE, which would end the process.
        const ssize_t sent = ::send(m_fd, bytes, static_cast<size_t>(count), MSG_NOSIGNAL);
        if (sent < 0) {
            ReportGone(QStringLiteral("write failed: %1").arg(ErrnoText(errno)));
            return -1;
        }
        return static_cast<int32_t>(sent);
    }

    int32_t Read(uint8_t *buffer, int32_t count, int timeoutMs) override
    {
        if (m_fd < 0 || count <= 0 || !buffer)
            return -1;
        pollfd p {m_fd, POLLIN, 0};
        int ready;
        // After each EINTR the poll starts again with the full timeout, so the total wait can
        // exceed timeoutMs.
        do {
            ready = ::poll(&p, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0)
            return 0;
        if (ready < 0) {
            ReportGone(QStringLiteral("wait failed: %1").arg(ErrnoText(errno)));
            return -1;
        }
        // Take the whole message (any longer one is cut to one packet);
        // the caller's buffer receives at most the count it offered.
        uint8_t packet[64];
        // MSG_DONTWAIT keeps recv from blocking if the message is already gone after poll reported
        // it, and that case returns 0 like a timeout.
        const ssize_t got = ::recv(m_fd, packet, sizeof(packet), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return 0;
        if (got <= 0) {
            ReportGone(got == 0 ? QStringLiteral("the simulator closed the connection")
                                : QStringLiteral("read failed: %1").arg(ErrnoText(errno)));
            return -1;
        }
        // Example: a 64-byte message read with count 10 copies 10 bytes, and the other 54 are lost
        // with the message.
        const auto n = std::min<ssize_t>(got, count);
        std::memcpy(buffer, packet, static_cast<size_t>(n));
        return static_cast<int32_t>(n);
    }

private:
    // One line per connection: a gone peer is polled on every later read.
    void ReportGone(const QString &why)
    {
        // The flag stays set until the next successful Open, so repeated failed reads log nothing
        // more.
        if (m_peerGone)
            return;
        m_peerGone = true;
        m_log(QStringLiteral("USB DRV : %1").arg(why));
    }

    QString m_path;
    LogFn m_log;
    int m_fd = -1;
    bool m_peerGone = false;
};

} // namespace

std::unique_ptr<Backend> MakeSimBackend(const QString &socketPath, LogFn log)
{
    return std::make_unique<SimBackend>(socketPath, std::move(log));
}

bool SimDevicePresent(const QString &socketPath)
{
    struct stat st
    { };
    // lstat succeeds for any entry at the path, including a non-socket or a dangling symlink, and
    // does not check whether anything listens.
    return ::lstat(QFile::encodeName(socketPath).constData(), &st) == 0;
}

} // namespace zel::usb
