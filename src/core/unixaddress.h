#pragma once

// The address of a Unix-domain socket path, for the program's own sockets
// (the single-instance request socket, the simulator's link).

#include <QByteArray>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace zel {

// Fills the address; false when the path is empty or longer than an
// address holds.
inline bool UnixSocketAddress(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace zel
