/*
 * Emulates a USB device for code that talks to Linux usbfs under umockdev. The constructor
 * attaches an ioctl handler to a device node and adds a sysfs record whose descriptors are built
 * from the DeviceDescription. The tested code's ioctls reach Impl::Handle on umockdev's worker
 * thread. A bulk OUT transfer is passed to UsbDeviceModel when submitted and finishes at once. An
 * IN transfer waits until a reap finds a packet from the model. Unplug makes every later ioctl
 * fail with ENODEV. RunUnderUmockdevPreload restarts the process with umockdev's preload library
 * so the mock environment exists.
 */
#include "usbfsmock.h"

#include <umockdev.h>

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sys/ioctl.h>

#include <linux/usbdevice_fs.h>
#include <mutex>
#include <unistd.h>

namespace zel::test::usbfs {

namespace {

constexpr const char *kDevNode = "/dev/bus/usb/001/001";
constexpr const char *kSysPath = "/devices/usb1";

// Builds the device, configuration, interface and two endpoint descriptors as raw bytes. Each
// 16-bit field is split low byte first: vendorId 0x1234 is written as 0x34, 0x12.
QByteArray Descriptors(const DeviceDescription &dd)
{
    const auto lo = [](int v) { return v & 0xFF; };
    const auto hi = [](int v) { return (v >> 8) & 0xFF; };
    QByteArray b;
    const auto add = [&b](std::initializer_list<int> bytes) {
        for (const int v : bytes)
            b.append(static_cast<char>(v));
    };
    // Device: USB 2.0, vendor-specific, control packet 64, one configuration.
    add({18, 1, 0x00, 0x02, 0, 0, 0, 64, lo(dd.vendorId), hi(dd.vendorId), lo(dd.productId), hi(dd.productId), 0x00,
         0x01, 0, 0, 0, 1});
    // Configuration (32 bytes in all), one interface with two bulk endpoints.
    add({9, 2, 32, 0, 1, 1, 0, 0x80, 50});
    // One interface with two endpoints and the vendor-specific class 0xFF.
    add({9, 4, 0, 0, 2, 0xFF, 0, 0, 0});
    // Attribute 2 marks a bulk endpoint. Both endpoints use the description's max packet size,
    // split into low and high bytes.
    add({7, 5, dd.outEndpoint, 2, lo(dd.maxPacketSize), hi(dd.maxPacketSize), 0});
    add({7, 5, dd.inEndpoint, 2, lo(dd.maxPacketSize), hi(dd.maxPacketSize), 0});
    return b;
}

} // namespace

struct MockUsbDevice::Impl
{
    UsbDeviceModel &model;
    DeviceDescription description;
    UMockdevTestbed *testbed = nullptr;
    UMockdevIoctlBase *handler = nullptr;
    QString error;
    // Atomic because Unplug sets it from the test's thread while Handle reads it on the worker
    // thread.
    std::atomic<bool> unplugged {false};

    // Touched only on umockdev's worker thread, except outLengths.
    std::deque<UMockdevIoctlData *> pendingIn; // IN transfers waiting for data
    std::deque<UMockdevIoctlData *> done; // finished, waiting to be reaped
    std::deque<UMockdevIoctlData *> discarded;
    // Guards outLengths, which the worker thread appends to and OutTransferLengths copies from
    // another thread.
    mutable std::mutex outMutex;
    QList<int> outLengths;

    Impl(UsbDeviceModel &m, const DeviceDescription &dd)
        : model(m)
        , description(dd)
    { }

    // The gpointer is the Impl registered in the constructor's g_signal_connect. Each path of
    // Handle returns TRUE, meaning the request was answered.
    static gboolean OnIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer self)
    {
        return static_cast<Impl *>(self)->Handle(client);
    }

    gboolean Handle(UMockdevIoctlClient *client)
    {
        const gulong request = umockdev_ioctl_client_get_request(client);
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        // Checked before dispatch, so after Unplug no request, reaps included, reaches the queues
        // or the model.
        if (unplugged) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return TRUE;
        }
        switch (request) {
        case USBDEVFS_GET_CAPABILITIES: {
            // Writes the capability bits into the caller's 32-bit word.
            g_autoptr(UMockdevIoctlData) caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(guint32), nullptr);
            *reinterpret_cast<guint32 *>(caps->data) = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM
                | USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        // These requests change nothing in the mock and simply succeed.
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE:
        case USBDEVFS_CLEAR_HALT:
        case USBDEVFS_RESET:
        case USBDEVFS_RESETEP:
        case USBDEVFS_SETINTERFACE:
        case USBDEVFS_DISCONNECT_CLAIM:
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        case USBDEVFS_GETDRIVER:
            umockdev_ioctl_client_complete(client, -1, ENODATA); // no kernel driver bound
            return TRUE;
        case USBDEVFS_SUBMITURB:
            Submit(client, arg);
            return TRUE;
        case USBDEVFS_REAPURB:
        case USBDEVFS_REAPURBNDELAY:
            Reap(client, arg);
            return TRUE;
        case USBDEVFS_DISCARDURB:
            Discard(client, arg);
            return TRUE;
        default:
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return TRUE;
        }
    }

    // Accepts only bulk URBs addressed to the two described endpoints; bit 0x80 of the endpoint
    // marks IN. An OUT buffer has its length recorded and is handed to the model, then the URB is
    // marked complete with its full length and queued for the next reap. Either way the submit
    // itself returns 0, and the transfer's result is reported at reap.
    void Submit(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
    {
        g_autoptr(UMockdevIoctlData) urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
        auto *urb = reinterpret_cast<usbdevfs_urb *>(urbData->data);
        // Resolving the buffer pointer inside the URB makes urb->buffer usable here, both for the
        // OUT copy and for Reap's memcpy.
        g_autoptr(UMockdevIoctlData) buffer
            = umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer), urb->buffer_length, nullptr);
        if (urb->type != USBDEVFS_URB_TYPE_BULK) {
            umockdev_ioctl_client_complete(client, -1, EINVAL);
            return;
        }
        // As the kernel does for an endpoint the interface does not have.
        if (urb->endpoint != description.outEndpoint && urb->endpoint != description.inEndpoint) {
            umockdev_ioctl_client_complete(client, -1, ENOENT);
            return;
        }
        if (urb->endpoint & 0x80) {
            // The extra reference keeps the URB data alive after urbData's g_autoptr drops its own
            // at the end of the scope.
            pendingIn.push_back(umockdev_ioctl_data_ref(urbData));
        } else {
            const QByteArray data(static_cast<const char *>(urb->buffer), urb->buffer_length);
            {
                std::lock_guard lock(outMutex);
                outLengths.append(urb->buffer_length);
            }
            model.OnBulkOut(data);
            urb->actual_length = urb->buffer_length;
            urb->status = 0;
            done.push_back(umockdev_ioctl_data_ref(urbData));
        }
        umockdev_ioctl_client_complete(client, 0, 0);
    }

    // Finished transfers first; otherwise give the first waiting IN transfer
    // the model's next packet, if it has one.
    void Reap(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
    {
        UMockdevIoctlData *urbData = nullptr;
        if (!discarded.empty()) {
            urbData = discarded.front();
            discarded.pop_front();
            reinterpret_cast<usbdevfs_urb *>(urbData->data)->status = -ENOENT;
        } else if (!done.empty()) {
            urbData = done.front();
            done.pop_front();
        } else if (!pendingIn.empty()) {
            if (const std::optional<QByteArray> packet = model.NextBulkIn()) {
                urbData = pendingIn.front();
                pendingIn.pop_front();
                auto *urb = reinterpret_cast<usbdevfs_urb *>(urbData->data);
                // The packet is cut to the URB's buffer. For example, a 100-byte packet into a
                // 64-byte buffer sets actual_length to 64, and the remaining bytes are lost.
                const int n = std::min<int>(static_cast<int>(packet->size()), urb->buffer_length);
                std::memcpy(urb->buffer, packet->constData(), static_cast<size_t>(n));
                urb->actual_length = n;
                urb->status = 0;
            }
        }
        if (!urbData) {
            umockdev_ioctl_client_complete(client, -1, EAGAIN);
            return;
        }
        // Takes over the reference the queue held, releasing it on return. The reaped URB's
        // address is written into the caller's pointer slot.
        g_autoptr(UMockdevIoctlData) owned = urbData;
        g_autoptr(UMockdevIoctlData) slot = umockdev_ioctl_data_resolve(arg, 0, sizeof(gpointer), nullptr);
        umockdev_ioctl_data_set_ptr(slot, 0, urbData);
        umockdev_ioctl_client_complete(client, 0, 0);
    }

    // The argument holds the URB's client address. Only a pending IN URB can be discarded, and the
    // next reap reports it. An unknown address, or an OUT URB that is already done, gets EINVAL.
    void Discard(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
    {
        const gulong address = *reinterpret_cast<gulong *>(arg->data);
        for (auto it = pendingIn.begin(); it != pendingIn.end(); ++it) {
            if ((*it)->client_addr == address) {
                discarded.push_back(*it);
                pendingIn.erase(it);
                umockdev_ioctl_client_complete(client, 0, 0);
                return;
            }
        }
        umockdev_ioctl_client_complete(client, -1, EINVAL);
    }

    // Drops the one reference each queued URB holds; used by the destructor after the handler is
    // gone.
    void ReleaseAll()
    {
        for (auto *list : {&pendingIn, &done, &discarded}) {
            for (UMockdevIoctlData *data : *list)
                umockdev_ioctl_data_unref(data);
            list->clear();
        }
    }
};

MockUsbDevice::MockUsbDevice(UsbDeviceModel &model, const DeviceDescription &description)
    : d(std::make_unique<Impl>(model, description))
{
    // The testbed is created even outside the mock environment; error is set then, so IsValid
    // reports false.
    d->testbed = umockdev_testbed_new();
    if (!umockdev_in_mock_environment()) {
        d->error = QStringLiteral("not running under libumockdev-preload");
        return;
    }
    d->handler = umockdev_ioctl_base_new();
    // Connected before the node is attached, so the first ioctl already finds the handler.
    g_signal_connect(d->handler, "handle-ioctl", G_CALLBACK(&Impl::OnIoctl), d.get());
    GError *error = nullptr;
    // The node must answer before the device shows up, or an early open fails.
    if (!umockdev_testbed_attach_ioctl(d->testbed, kDevNode, d->handler, &error)) {
        d->error = QString::fromUtf8(error->message);
        g_error_free(error);
        return;
    }
    const QByteArray record = QByteArray("P: ") + kSysPath
        + "\n"
          "N: bus/usb/001/001\n"
          "E: SUBSYSTEM=usb\n"
          "E: DEVNAME=/dev/bus/usb/001/001\n"
          "E: DEVTYPE=usb_device\n"
          "E: BUSNUM=001\n"
          "E: DEVNUM=001\n"
          "A: busnum=1\\n\n"
          "A: devnum=1\\n\n"
          "A: bConfigurationValue=1\\n\n"
          "A: speed=12\\n\n"
          "H: descriptors="
        + Descriptors(description).toHex() + "\n";
    if (!umockdev_testbed_add_from_string(d->testbed, record.constData(), &error)) {
        d->error = QString::fromUtf8(error->message);
        g_error_free(error);
    }
}

MockUsbDevice::~MockUsbDevice()
{
    // A client still connected must not reach the freed model.
    if (d->handler)
        g_signal_handlers_disconnect_by_data(d->handler, d.get());
    if (d->testbed && d->handler)
        umockdev_testbed_detach_ioctl(d->testbed, kDevNode, nullptr);
    if (d->handler)
        g_object_unref(d->handler);
    if (d->testbed)
        g_object_unref(d->testbed);
    d->ReleaseAll();
}

bool MockUsbDevice::IsValid() const
{
    return d->error.isEmpty();
}

QString MockUsbDevice::ErrorString() const
{
    return d->error;
}

void MockUsbDevice::Unplug()
{
    // Set before the device is removed, so an ioctl that arrives during removal already fails with
    // ENODEV.
    d->unplugged = true;
    umockdev_testbed_remove_device(d->testbed, (QByteArray("/sys") + kSysPath).constData());
}

QList<int> MockUsbDevice::OutTransferLengths() const
{
    // Returns a copy taken under the lock, consistent at that moment.
    std::lock_guard lock(d->outMutex);
    return d->outLengths;
}

// Returns true only when the preload library is already loaded. Otherwise it restarts this program
// through /proc/self/exe with the same arguments. It returns false if /proc/self/cmdline cannot be
// read or if execv fails, since execv returns only on failure.
bool RunUnderUmockdevPreload()
{
    const QByteArray preload = qgetenv("LD_PRELOAD");
    if (preload.contains("libumockdev-preload"))
        return true;
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    // Arguments are NUL-separated, and the trailing NUL leaves an empty last item, which is
    // dropped below.
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    std::vector<char *> argv;
    // Owns the argument bytes for as long as argv points into them.
    std::vector<QByteArray> storage(args.begin(), args.end());
    if (!storage.empty() && storage.back().isEmpty())
        storage.pop_back();
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Puts the library in front of any LD_PRELOAD already set.
    qputenv("LD_PRELOAD",
            preload.isEmpty() ? QByteArray("libumockdev-preload.so.0") : "libumockdev-preload.so.0:" + preload);
    // The sanitizer runtime insists on being loaded first; the preload comes
    // before it on purpose here.
    QByteArray asan = qgetenv("ASAN_OPTIONS");
    // Appended to any ASAN_OPTIONS already set.
    qputenv("ASAN_OPTIONS", (asan.isEmpty() ? QByteArray() : asan + ':') + "verify_asan_link_order=0");
    ::execv("/proc/self/exe", argv.data());
    return false;
}

} // namespace zel::test::usbfs
