#pragma once

// The transport over the driver library ZEL100_WINUSB, and the bridge that
// turns its arrival and removal reports into calls on the window thread.

#include "usbtransport.h"

#include "core/usb/zel100_winusb.h"

#include <QObject>

#include <functional>
#include <memory>

namespace zel {

// {A82F43EB-BB82-4856-88CB-98FD0941F565}: the device interface class.
ZEL_GUID ZelDeviceGuid();

class DriverTransport : public UsbTransport
{
public:
    explicit DriverTransport(ZEL_GUID guid = ZelDeviceGuid());

    int Open() override;
    QString OpenProblem() const override;
    void Close() override;
    // Transfer results are not examined: a failed transfer shows up as a
    // reply of zeros, which every reader already handles.
    void Write(QByteArrayView bytes) override;
    QByteArray Read() override;
    // The driver's log lines go to the sink (from any thread); without one
    // they go to standard error.
    void SetTrace(TraceSink *sink) override;

private:
    ZEL_GUID m_guid;
};

// Registers the driver's device callback and delivers each report on the
// thread that created the detector (the window thread): first onInfo, then
// onArrival or onRemoval. Watching stops when this object is destroyed.
class UsbDetector
{
public:
    struct Handlers
    {
        std::function<void(int event)> onInfo;
        std::function<void()> onArrival;
        std::function<void()> onRemoval;
    };

    // Create and destroy on the window thread.
    explicit UsbDetector(Handlers handlers);
    ~UsbDetector();
    UsbDetector(const UsbDetector &) = delete;
    UsbDetector &operator=(const UsbDetector &) = delete;

    // Whether the driver could start watching.
    bool Watching() const { return m_watching; }

private:
    static void Report(void *self, int32_t event);
    void Deliver(int event);

    // Reports are queued to this object on the window thread; destroying it
    // drops any report still queued, so none reaches a destroyed detector.
    std::unique_ptr<QObject> m_receiver;
    Handlers m_handlers;
    bool m_watching = false;
};

class Connection;

// A detector that feeds the connection's OnZEL_Info, OnZEL_Connected and
// OnZEL_Leaved.
std::unique_ptr<UsbDetector> ConnectDetector(Connection &connection);

} // namespace zel
