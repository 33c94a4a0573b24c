// Arrival and removal of the real device through libusb hotplug events,
// handled on a thread of our own.

#include "core/usb/backend.h"

#include <libusb.h>

#include <atomic>
#include <thread>

namespace zel::usb {

namespace {

class LibusbWatch : public DeviceWatch
{
public:
    LibusbWatch(libusb_context *ctx, PresenceFn notify)
        : m_ctx(ctx)
        , m_notify(std::move(notify))
    { }

    // Registers and starts the event thread; false when hotplug refused.
    bool Start(int vid, int pid, LogFn &log)
    {
        const int r = libusb_hotplug_register_callback(
            m_ctx,
            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
            LIBUSB_HOTPLUG_NO_FLAGS, vid, pid, LIBUSB_HOTPLUG_MATCH_ANY, &LibusbWatch::OnEvent, this, &m_handle);
        if (r != LIBUSB_SUCCESS) {
            log(QStringLiteral("USB DRV : cannot watch for the device: %1")
                    .arg(QString::fromLatin1(libusb_strerror(r))));
            return false;
        }
        m_registered = true;
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    ~LibusbWatch() override
    {
        m_stop = true;
        if (m_registered)
            libusb_hotplug_deregister_callback(m_ctx, m_handle); // also wakes the event thread
        if (m_thread.joinable())
            m_thread.join();
        libusb_exit(m_ctx);
    }

private:
    static int LIBUSB_CALL OnEvent(libusb_context *, libusb_device *, libusb_hotplug_event event, void *self)
    {
        auto *watch = static_cast<LibusbWatch *>(self);
        if (!watch->m_stop)
            watch->m_notify(event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
        return 0;
    }

    void Run()
    {
        // Blocks until an event comes: the deregistration in the destructor
        // wakes it, so the thread never wakes only to look at m_stop. The
        // long timeout is a backstop, not a poll.
        timeval tv {60, 0};
        while (!m_stop)
            libusb_handle_events_timeout_completed(m_ctx, &tv, nullptr);
    }

    libusb_context *m_ctx;
    PresenceFn m_notify;
    libusb_hotplug_callback_handle m_handle = 0;
    bool m_registered = false;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

} // namespace

std::unique_ptr<DeviceWatch> StartLibusbWatch(int vid, int pid, PresenceFn notify, LogFn log)
{
    if (vid < 0 || pid < 0) {
        log(QStringLiteral("USB DRV : cannot watch for the device: VID and PID are not set"));
        return nullptr;
    }
    libusb_context *ctx = nullptr;
    if (libusb_init(&ctx) != 0) {
        log(QStringLiteral("USB DRV : cannot watch for the device: USB access unavailable"));
        return nullptr;
    }
    if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        libusb_exit(ctx);
        log(QStringLiteral("USB DRV : this system reports no USB device arrival or removal"));
        return nullptr;
    }
    auto watch = std::make_unique<LibusbWatch>(ctx, std::move(notify));
    if (!watch->Start(vid, pid, log))
        return nullptr;
    return watch;
}

} // namespace zel::usb
