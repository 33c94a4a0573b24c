#pragma once

// An emulated USB device for tests of code that talks to hardware through
// libusb: umockdev provides the sysfs entry and the /dev/bus/usb node, and
// this class answers the node's usbfs requests (submitting, reaping and
// discarding transfers) from a UsbDeviceModel.
//
// The test process must run with libumockdev-preload.so.0 preloaded; call
// RunUnderUmockdevPreload() first thing (it restarts the process with it).

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zel::test::usbfs {

// What the device does with bulk traffic. Called on umockdev's worker thread.
class UsbDeviceModel
{
public:
    virtual ~UsbDeviceModel() = default;
    // One bulk OUT transfer as the host sent it.
    virtual void OnBulkOut(QByteArray data) = 0;
    // The next bulk IN packet, or nothing while the device has nothing to say
    // (the host then waits until its own timeout).
    virtual std::optional<QByteArray> NextBulkIn() = 0;
};

struct DeviceDescription
{
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint8 outEndpoint = 0x02;
    quint8 inEndpoint = 0x81;
    quint16 maxPacketSize = 64;
};

// Close every handle on the device before destroying this: the node stops
// answering when it goes.
class MockUsbDevice
{
public:
    MockUsbDevice(UsbDeviceModel &model, const DeviceDescription &description);
    ~MockUsbDevice();
    MockUsbDevice(const MockUsbDevice &) = delete;
    MockUsbDevice &operator=(const MockUsbDevice &) = delete;

    bool IsValid() const;
    QString ErrorString() const;

    // The device is pulled out: every later request fails with ENODEV and it
    // disappears from enumeration.
    void Unplug();

    // Lengths of the bulk OUT transfers submitted so far, in order.
    QList<int> OutTransferLengths() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Restarts the current process with the umockdev preload library (and the
// sanitizer option it needs) unless it is already loaded. Returns only when
// it is loaded or the restart failed (false).
bool RunUnderUmockdevPreload();

} // namespace zel::test::usbfs
