#include "drivertransport.h"

#include "connection.h"
#include "core/frame.h"
#include "core/tracelog.h"

#include <QMetaObject>

#include <chrono>
#include <thread>

namespace zel {

namespace {
constexpr int kGoneReadPauseMs = 20;
} // namespace

ZEL_GUID ZelDeviceGuid()
{
    return ZEL_GUID {0xA82F43EB, 0xBB82, 0x4856, {0x88, 0xCB, 0x98, 0xFD, 0x09, 0x41, 0xF5, 0x65}};
}

DriverTransport::DriverTransport(ZEL_GUID guid)
    : m_guid(guid)
{ }

int DriverTransport::Open()
{
    return USB_OpenDevice(m_guid);
}

QString DriverTransport::OpenProblem() const
{
    const int32_t length = USB_GetOpenProblem(nullptr, 0);
    if (length <= 0)
        return {};
    QByteArray text(length + 1, '\0');
    USB_GetOpenProblem(text.data(), int32_t(text.size()));
    text.truncate(length);
    return QString::fromUtf8(text);
}

void DriverTransport::Close()
{
    USB_CloseDevice();
}

void DriverTransport::Write(QByteArrayView bytes)
{
    USB_WriteToBulk(int32_t(bytes.size()), reinterpret_cast<const uint8_t *>(bytes.data()));
}

QByteArray DriverTransport::Read()
{
    QByteArray packet(kPacketSize, '\0');
    if (USB_ReadFromBulk(kPacketSize, reinterpret_cast<uint8_t *>(packet.data())) < 0) {
        // Nothing open or the device just went: the driver answers at once.
        // Pace the reader so a receive loop waiting for the removal report
        // does not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(kGoneReadPauseMs));
    }
    return packet;
}

void DriverTransport::SetTrace(TraceSink *sink)
{
    if (!sink) {
        USB_SetLogCallback(nullptr, nullptr);
        return;
    }
    USB_SetLogCallback(
        [](void *context, const char *line) { static_cast<TraceSink *>(context)->Memo_Add(QString::fromUtf8(line)); },
        sink);
}

UsbDetector::UsbDetector(Handlers handlers)
    : m_receiver(std::make_unique<QObject>())
    , m_handlers(std::move(handlers))
{
    m_watching = USB_SetDeviceCallback(&UsbDetector::Report, this) == 0;
}

UsbDetector::~UsbDetector()
{
    // After this returns no report of ours runs or comes.
    USB_SetDeviceCallback(nullptr, nullptr);
}

void UsbDetector::Report(void *self, int32_t event)
{
    // On the driver's watcher thread: only hand the report over.
    auto *detector = static_cast<UsbDetector *>(self);
    QMetaObject::invokeMethod(
        detector->m_receiver.get(), [detector, event] { detector->Deliver(event); }, Qt::QueuedConnection);
}

void UsbDetector::Deliver(int event)
{
    if (event != ZEL_USB_ARRIVAL && event != ZEL_USB_REMOVAL)
        return;
    if (m_handlers.onInfo)
        m_handlers.onInfo(event);
    if (event == ZEL_USB_ARRIVAL && m_handlers.onArrival)
        m_handlers.onArrival();
    if (event == ZEL_USB_REMOVAL && m_handlers.onRemoval)
        m_handlers.onRemoval();
}

std::unique_ptr<UsbDetector> ConnectDetector(Connection &connection)
{
    UsbDetector::Handlers handlers;
    // Linux reports carry no notification record; the device type of a
    // device-interface report is all the editor ever kept of it.
    handlers.onInfo = [&connection](int) { connection.OnZEL_Info(DeviceInfo {5, QString()}); };
    handlers.onArrival = [&connection] { connection.OnZEL_Connected(); };
    handlers.onRemoval = [&connection] { connection.OnZEL_Leaved(); };
    return std::make_unique<UsbDetector>(std::move(handlers));
}

} // namespace zel
