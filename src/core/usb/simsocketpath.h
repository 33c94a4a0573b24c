#pragma once

// Where the device simulator listens unless settings name another socket.
// Shared by the driver library and the simulator so both agree.

#include <QString>
#include <QtGlobal>

namespace zel::usb {

inline QString DefaultSimSocketPath()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtimeDir.isEmpty() ? QStringLiteral("/tmp") : runtimeDir;
    return folder + QStringLiteral("/zel100-sim.sock");
}

} // namespace zel::usb
