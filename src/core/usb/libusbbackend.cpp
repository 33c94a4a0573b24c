// The real device over libusb: found by vendor and product id, first
// interface claimed, bulk endpoints taken from its descriptors.

#include "core/usb/backend.h"

#include <libusb.h>

#include <algorithm>
#include <vector>

namespace zel::usb {

namespace {

// A 2082-byte firmware frame at full speed takes a few milliseconds; a second
// is generous and still ends a write to a device that stopped answering.
constexpr unsigned kWriteTimeoutMs = 1000;

// Vendor and product id as two four-digit lowercase hex numbers joined by a colon, e.g. 0x1A2B and
// 0x3 give "1a2b:0003".
QString Ids(int vid, int pid)
{
    return QStringLiteral("%1:%2").arg(vid, 4, 16, QLatin1Char('0')).arg(pid, 4, 16, QLatin1Char('0'));
}

// The libusb text for an error code, used in the log lines.
QString UsbError(int code)
{
    return QString::fromLatin1(libusb_strerror(code));
}

// A context of its own per open: libusb enumerates afresh at init, and a
// close leaves nothing behind.
struct Context
{
    // Null when init failed, so the destructor then ends nothing.
    libusb_context *ctx = nullptr;
    // Ends the context when its holder goes, so every early return from Open or
    // LibusbDevicePresent frees it.
    ~Context()
    {
        if (ctx)
            libusb_exit(ctx);
    }
};

// The first device with the ids (referenced), or nullptr.
libusb_device *FindDevice(libusb_context *ctx, int vid, int pid)
{
    libusb_device **list = nullptr;
    // n is negative on failure, and then the loop does not run.
    const ssize_t n = libusb_get_device_list(ctx, &list);
    libusb_device *found = nullptr;
    for (ssize_t i = 0; i < n && !found; ++i) {
        libusb_device_descriptor d {};
        // A device whose descriptor cannot be read is skipped. The first match gets a reference of
        // its own, which the caller must drop with libusb_unref_device.
        if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idVendor == vid && d.idProduct == pid)
            found = libusb_ref_device(list[i]);
    }
    // Freeing with 1 drops the list's references; the found device lives on by its extra
    // reference.
    if (list)
        libusb_free_device_list(list, 1);
    return found;
}

struct Endpoints
{
    // Stays -1 until FindEndpoints fills it.
    int interfaceNumber = -1;
    uint8_t out = 0;
    uint8_t in = 0;
    // The size of Read's buffer: 64 unless the descriptor names a larger packet.
    int inPacketSize = 64;
};

// The first interface of the active configuration and its first bulk
// endpoint in each direction.
bool FindEndpoints(libusb_device *dev, Endpoints *eps)
{
    libusb_config_descriptor *config = nullptr;
    // Fails when no configuration is active or libusb cannot read it.
    if (libusb_get_active_config_descriptor(dev, &config) != 0 || !config)
        return false;
    bool ok = false;
    if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
        const libusb_interface_descriptor &alt = config->interface[0].altsetting[0];
        eps->interfaceNumber = alt.bInterfaceNumber;
        for (int i = 0; i < alt.bNumEndpoints; ++i) {
            const libusb_endpoint_descriptor &ep = alt.endpoint[i];
            // Interrupt, control and isochronous endpoints are skipped.
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if ((ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN) {
                // Only the first bulk IN endpoint counts, and only its packet size is kept.
                if (!eps->in) {
                    eps->in = ep.bEndpointAddress;
                    // The low 11 bits hold the packet size, never taken below 64; a high-speed 512
                    // stays 512.
                    eps->inPacketSize = std::max<int>(64, ep.wMaxPacketSize & 0x7FF);
                }
            } else if (!eps->out) {
                eps->out = ep.bEndpointAddress;
            }
        }
        // An address of 0 means none was found, and both directions are required.
        ok = eps->in && eps->out;
    }
    // Freed on success and failure alike, after the needed fields were copied.
    libusb_free_config_descriptor(config);
    return ok;
}

class LibusbBackend : public Backend
{
public:
    LibusbBackend(int vid, int pid, LogFn log)
        : m_vid(vid)
        , m_pid(pid)
        , m_log(std::move(log))
    { }
    ~LibusbBackend() override { Close(); }

    int32_t Open() override
    {
        // A second Open first drops whatever an earlier one held.
        Close();
        if (m_vid < 0 || m_pid < 0) {
            m_log(QStringLiteral("USB DRV : VID and PID of the device are not set (section [USB] of "
                                 "Setup_ZEL100.INI or ZEL100_USB_VID / ZEL100_USB_PID)"));
            return OpenBadSettings;
        }
        auto context = std::make_unique<Context>();
        // On failure ctx is cleared, so the destructor does not end a context that never began.
        int r = libusb_init(&context->ctx);
        if (r != 0) {
            context->ctx = nullptr;
            m_log(QStringLiteral("USB DRV : USB access unavailable: %1").arg(UsbError(r)));
            return OpenUnusable;
        }
        libusb_device *dev = FindDevice(context->ctx, m_vid, m_pid);
        if (!dev) {
            m_log(QStringLiteral("USB DRV : no device %1 attached").arg(Ids(m_vid, m_pid)));
            return OpenNoDevice;
        }
        Endpoints eps;
        // Looked up before opening but reported only after it, so a permission or open failure is
        // named first.
        const bool haveEndpoints = FindEndpoints(dev, &eps);
        libusb_device_handle *handle = nullptr;
        r = libusb_open(dev, &handle);
        const uint8_t bus = libusb_get_bus_number(dev);
        const uint8_t address = libusb_get_device_address(dev);
        // Bus and address are read before the device reference is dropped; from here on the open
        // handle keeps the device.
        libusb_unref_device(dev);
        if (r == LIBUSB_ERROR_ACCESS) {
            m_log(QStringLiteral("USB DRV : no permission to open device %1 (/dev/bus/usb/%2/%3). Grant it with a "
                                 "udev rule, e.g. /etc/udev/rules.d/70-zel100.rules containing "
                                 "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"%4\", ATTRS{idProduct}==\"%5\", "
                                 "TAG+=\"uaccess\", then run: sudo udevadm control --reload && sudo udevadm "
                                 "trigger, and plug the device in again")
                      .arg(Ids(m_vid, m_pid))
                      .arg(bus, 3, 10, QLatin1Char('0'))
                      .arg(address, 3, 10, QLatin1Char('0'))
                      .arg(m_vid, 4, 16, QLatin1Char('0'))
                      .arg(m_pid, 4, 16, QLatin1Char('0')));
            return OpenNoPermission;
        }
        if (r != 0) {
            m_log(QStringLiteral("USB DRV : cannot open device %1: %2").arg(Ids(m_vid, m_pid), UsbError(r)));
            // A device unplugged between the search and the open counts as absent; any other error
            // counts as unusable.
            return r == LIBUSB_ERROR_NO_DEVICE ? OpenNoDevice : OpenUnusable;
        }
        if (!haveEndpoints) {
            // Every failure after a successful open closes the handle, so nothing stays held.
            libusb_close(handle);
            m_log(QStringLiteral("USB DRV : device %1 has no bulk IN and OUT endpoints on its first interface")
                      .arg(Ids(m_vid, m_pid)));
            return OpenUnusable;
        }
        // Not every platform can detach a kernel driver; claiming tells.
        libusb_set_auto_detach_kernel_driver(handle, 1);
        r = libusb_claim_interface(handle, eps.interfaceNumber);
        if (r != 0) {
            libusb_close(handle);
            m_log(QStringLiteral("USB DRV : cannot claim interface %1 of device %2: %3%4")
                      .arg(eps.interfaceNumber)
                      .arg(Ids(m_vid, m_pid), UsbError(r),
                           r == LIBUSB_ERROR_BUSY ? QStringLiteral(" (another program is using it)") : QString()));
            return r == LIBUSB_ERROR_NO_DEVICE ? OpenNoDevice : OpenUnusable;
        }
        // Only full success stores the context and handle, and clears m_gone, which an earlier
        // connection may have set.
        m_context = std::move(context);
        m_handle = handle;
        m_eps = eps;
        m_gone = false;
        return OpenOk;
    }

    void Close() override
    {
        // With no handle there is nothing to release, so Open and the destructor can call Close
        // freely.
        if (m_handle) {
            libusb_release_interface(m_handle, m_eps.interfaceNumber);
            libusb_close(m_handle);
        }
        m_handle = nullptr;
        // The context ends only after the handle is closed.
        m_context.reset();
    }

    int32_t Write(const uint8_t *bytes, int32_t count) override
    {
        // Fails at once when closed, gone, or given a negative count or missing bytes; a zero
        // count with null bytes is allowed.
        if (!m_handle || count < 0 || (count > 0 && !bytes) || m_gone)
            return -1;
        int sent = 0;
        // libusb wants a mutable pointer but does not write to an OUT buffer.
        const int r
            = libusb_bulk_transfer(m_handle, m_eps.out, const_cast<uint8_t *>(bytes), count, &sent, kWriteTimeoutMs);
        // Any error, a timeout after kWriteTimeoutMs included, gives -1 and no count of bytes
        // already sent.
        if (r != 0) {
            Failed(QStringLiteral("write of %1 bytes").arg(count), r);
            return -1;
        }
        return sent;
    }

    int32_t Read(uint8_t *buffer, int32_t count, int timeoutMs) override
    {
        if (!m_handle || count <= 0 || !buffer || m_gone)
            return -1;
        // Room for a whole packet of the endpoint, so a full high-speed
        // packet is not an overflow error; the caller gets what fits.
        std::vector<uint8_t> packet(static_cast<size_t>(m_eps.inPacketSize));
        int got = 0;
        const int r = libusb_bulk_transfer(m_handle, m_eps.in, packet.data(), static_cast<int>(packet.size()), &got,
                                           static_cast<unsigned>(std::max(1, timeoutMs)));
        // A timeout is not a failure: Read returns what arrived, possibly 0 bytes.
        if (r != 0 && r != LIBUSB_ERROR_TIMEOUT) {
            Failed(QStringLiteral("read"), r);
            return -1;
        }
        // Bytes beyond count are discarded, e.g. a 512-byte packet read into 64 bytes returns 64.
        const int n = std::min(got, count);
        std::copy_n(packet.begin(), n, buffer);
        return n;
    }

private:
    void Failed(const QString &what, int code)
    {
        // Only a vanished device sets m_gone; other errors are logged each time, and later calls
        // still try.
        if (code == LIBUSB_ERROR_NO_DEVICE) {
            // Logged once; every later call fails at once instead of waiting.
            m_gone = true;
            m_log(QStringLiteral("USB DRV : device %1 is gone (%2 failed)").arg(Ids(m_vid, m_pid), what));
            return;
        }
        m_log(QStringLiteral("USB DRV : %1 failed: %2").arg(what, UsbError(code)));
    }

    int m_vid;
    int m_pid;
    LogFn m_log;
    std::unique_ptr<Context> m_context;
    libusb_device_handle *m_handle = nullptr;
    Endpoints m_eps;
    bool m_gone = false;
};

} // namespace

std::unique_ptr<Backend> MakeLibusbBackend(int vid, int pid, LogFn log)
{
    return std::make_unique<LibusbBackend>(vid, pid, std::move(log));
}

// Uses a short-lived context of its own and neither opens nor claims; any setup failure reads as
// absent.
bool LibusbDevicePresent(int vid, int pid)
{
    if (vid < 0 || pid < 0)
        return false;
    Context context;
    if (libusb_init(&context.ctx) != 0) {
        context.ctx = nullptr;
        return false;
    }
    libusb_device *dev = FindDevice(context.ctx, vid, pid);
    // The search's reference is dropped at once; only whether a device was found is kept.
    if (dev)
        libusb_unref_device(dev);
    return dev != nullptr;
}

} // namespace zel::usb
