// The C entry points of the driver library: one open device, one device
// callback, calls from any thread serialised here.

#include "core/usb/zel100_winusb.h"

#include "core/usb/backend.h"
#include "core/usb/usbsettings.h"

#include <QProcessEnvironment>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using namespace zel::usb;

struct Driver
{
    std::mutex configMutex; // programFolder, readTimeoutMs
    QString programFolder;
    int readTimeoutMs = ZEL_USB_DEFAULT_READ_TIMEOUT_MS;

    std::mutex logMutex;
    ZEL_USB_LOG_PROC logProc = nullptr;
    void *logContext = nullptr;

    std::mutex ioMutex; // the open device and every transfer
    std::unique_ptr<Backend> device;

    // Apart from ioMutex: asking never waits for a transfer.
    std::mutex problemMutex;
    QByteArray openProblem; // UTF-8; empty when the last open's settings were usable

    std::mutex watchMutex; // the watcher and its callback
    std::unique_ptr<DeviceWatch> watch;
    std::atomic<std::thread::id> watchThread {};
};

// Never destroyed: a watcher thread or a late call at process exit must not
// meet a destroyed driver.
Driver &D()
{
    static Driver *driver = new Driver;
    return *driver;
}

void Log(const QString &line)
{
    Driver &d = D();
    const QByteArray utf8 = line.toUtf8();
    std::lock_guard lock(d.logMutex);
    if (d.logProc)
        d.logProc(d.logContext, utf8.constData());
    else
        std::fprintf(stderr, "ZEL100_WINUSB: %s\n", utf8.constData());
}

// What the user is told of settings that cannot be used: what and where.
QByteArray ProblemText(const UsbSettings &s)
{
    if (s.problems.isEmpty())
        return {};
    return QStringLiteral("The USB settings can not be used (section [USB] of %1, or the ZEL100_USB_* variables):\n%2")
        .arg(s.iniFile, s.problems.join(u'\n'))
        .toUtf8();
}

UsbSettings CurrentSettings()
{
    QString folder;
    {
        std::lock_guard lock(D().configMutex);
        folder = D().programFolder;
    }
    UsbSettings s = ResolveUsbSettings(folder, QProcessEnvironment::systemEnvironment());
    for (const QString &problem : std::as_const(s.problems))
        Log(QStringLiteral("USB DRV : setting in %1: %2").arg(s.iniFile, problem));
    return s;
}

int ReadTimeout()
{
    std::lock_guard lock(D().configMutex);
    return D().readTimeoutMs;
}

} // namespace

extern "C" {

int32_t USB_OpenDevice(ZEL_GUID guid)
{
    (void)guid; // Linux finds the device by its ids; the GUID is kept for the interface only.
    const UsbSettings s = CurrentSettings();
    Driver &d = D();
    std::lock_guard lock(d.ioMutex);
    d.device.reset();
    {
        std::lock_guard problemLock(d.problemMutex);
        d.openProblem = ProblemText(s);
    }
    std::unique_ptr<Backend> backend;
    switch (s.backend) {
    case BackendKind::Libusb:
        backend = MakeLibusbBackend(s.vid, s.pid, Log);
        break;
    case BackendKind::Sim:
        backend = MakeSimBackend(s.simSocket, Log);
        break;
    case BackendKind::Invalid:
        Log(QStringLiteral("USB DRV : no usable BACKEND setting; device not opened"));
        return OpenBadSettings;
    }
    const int32_t result = backend->Open();
    if (result == OpenOk)
        d.device = std::move(backend);
    return result;
}

int32_t USB_CloseDevice(void)
{
    Driver &d = D();
    std::lock_guard lock(d.ioMutex);
    d.device.reset();
    return 0;
}

int32_t USB_WriteToBulk(int32_t count, const uint8_t *bytes)
{
    Driver &d = D();
    std::lock_guard lock(d.ioMutex);
    if (!d.device)
        return -1;
    return d.device->Write(bytes, count);
}

int32_t USB_ReadFromBulk(int32_t count, uint8_t *buffer)
{
    const int timeout = ReadTimeout();
    Driver &d = D();
    std::lock_guard lock(d.ioMutex);
    if (!d.device)
        return -1;
    return d.device->Read(buffer, std::min<int32_t>(count, ZEL_USB_PACKET_SIZE), timeout);
}

void USB_Configure(const char *program_folder_utf8)
{
    std::lock_guard lock(D().configMutex);
    D().programFolder = program_folder_utf8 ? QString::fromUtf8(program_folder_utf8) : QString();
}

void USB_SetReadTimeout(int32_t milliseconds)
{
    std::lock_guard lock(D().configMutex);
    D().readTimeoutMs = (milliseconds >= 1 && milliseconds <= 60000) ? milliseconds : ZEL_USB_DEFAULT_READ_TIMEOUT_MS;
}

void USB_SetLogCallback(ZEL_USB_LOG_PROC proc, void *context)
{
    std::lock_guard lock(D().logMutex);
    D().logProc = proc;
    D().logContext = context;
}

int32_t USB_SetDeviceCallback(ZEL_USB_DEVICE_PROC proc, void *context)
{
    Driver &d = D();
    // Joining the watcher from its own thread would never return.
    if (d.watchThread.load() == std::this_thread::get_id())
        return -1;
    std::lock_guard lock(d.watchMutex);
    d.watch.reset();
    if (!proc)
        return 0;
    PresenceFn notify = [proc, context, &d](bool arrived) {
        d.watchThread = std::this_thread::get_id();
        proc(context, arrived ? ZEL_USB_ARRIVAL : ZEL_USB_REMOVAL);
        d.watchThread = std::thread::id();
    };
    const UsbSettings s = CurrentSettings();
    switch (s.backend) {
    case BackendKind::Libusb:
        d.watch = StartLibusbWatch(s.vid, s.pid, notify, Log);
        break;
    case BackendKind::Sim:
        d.watch = StartSimWatch(s.simSocket, notify, Log);
        break;
    case BackendKind::Invalid:
        break;
    }
    return d.watch ? 0 : 1;
}

int32_t USB_GetOpenProblem(char *buffer, int32_t size)
{
    Driver &d = D();
    std::lock_guard lock(d.problemMutex);
    if (buffer && size > 0) {
        const qsizetype n = std::min<qsizetype>(d.openProblem.size(), size - 1);
        std::memcpy(buffer, d.openProblem.constData(), std::size_t(n));
        buffer[n] = '\0';
    }
    return int32_t(d.openProblem.size());
}

int32_t USB_DevicePresent(void)
{
    const UsbSettings s = CurrentSettings();
    switch (s.backend) {
    case BackendKind::Libusb:
        return LibusbDevicePresent(s.vid, s.pid) ? 1 : 0;
    case BackendKind::Sim:
        return SimDevicePresent(s.simSocket) ? 1 : 0;
    case BackendKind::Invalid:
        break;
    }
    return 0;
}

} // extern "C"
