#pragma once

// One way of reaching the device. The driver's C entry points hold one
// backend while the device is open and serialise every call into it.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace zel::usb {

struct UsbSettings;

using LogFn = std::function<void(const QString &line)>;

// Results of Open, also the results of USB_OpenDevice.
enum OpenResult : int32_t {
    OpenOk = 0,
    OpenBadSettings = 1,
    OpenNoDevice = 2,
    OpenNoPermission = 3,
    OpenUnusable = 4,
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual int32_t Open() = 0;
    virtual void Close() = 0;
    // Bytes sent, or -1.
    virtual int32_t Write(const uint8_t *bytes, int32_t count) = 0;
    // Waits up to timeoutMs for one packet; copies at most count bytes of it.
    // Bytes copied, 0 when nothing came, -1 when the device is gone.
    virtual int32_t Read(uint8_t *buffer, int32_t count, int timeoutMs) = 0;
};

std::unique_ptr<Backend> MakeSimBackend(const QString &socketPath, LogFn log);
std::unique_ptr<Backend> MakeLibusbBackend(int vid, int pid, LogFn log);

// Whether the device is there now, without opening it.
bool SimDevicePresent(const QString &socketPath);
bool LibusbDevicePresent(int vid, int pid);

// Sends arrival (true) and removal (false) until destroyed; the destructor
// returns only after the last notification has finished.
class DeviceWatch
{
public:
    virtual ~DeviceWatch() = default;
};

using PresenceFn = std::function<void(bool arrived)>;

// nullptr (after a log line) when watching cannot start.
std::unique_ptr<DeviceWatch> StartSimWatch(const QString &socketPath, PresenceFn notify, LogFn log);
std::unique_ptr<DeviceWatch> StartLibusbWatch(int vid, int pid, PresenceFn notify, LogFn log);

} // namespace zel::usb
