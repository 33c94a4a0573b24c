// The libusb backend of the driver library against an emulated device:
// umockdev provides the device node and sysfs entry, usbfsmock answers the
// transfers.

#include "core/usb/zel100_winusb.h"
#include "testsupport.h"
#include "usbfs/usbfsmock.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using zel::test::usbfs::MockUsbDevice;

// Restart under the preload before any test touches the file system.
const bool kPreloaded = zel::test::usbfs::RunUnderUmockdevPreload();

// The tests open with this GUID, yet a device with another product id is not opened, so the vendor
// and product ids decide which device is used.
constexpr ZEL_GUID kGuid = {0xA82F43EB, 0xBB82, 0x4856, {0x88, 0xCB, 0x98, 0xFD, 0x09, 0x41, 0xF5, 0x65}};
// SetUp writes these ids as lower-case hex without a prefix, e.g. 0x1A2B becomes "1a2b", which is
// the form the "no device 1a2b:3c4d attached" log check expects.
constexpr quint16 kVid = 0x1A2B;
constexpr quint16 kPid = 0x3C4D;

// Answers every frame it receives with the queued replies, or stays silent.
class ReplyingDevice : public zel::test::usbfs::UsbDeviceModel
{
public:
    // Each of the four members locks m_mutex, so the model can be used from several threads at
    // once.
    void OnBulkOut(QByteArray data) override
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back(data);
    }
    std::optional<QByteArray> NextBulkIn() override
    {
        std::lock_guard lock(m_mutex);
        // An empty queue means no answer, which is how the silent-device test makes a read time
        // out.
        if (m_replies.empty())
            return std::nullopt;
        // Replies come out in queue order, and each one is given only once.
        QByteArray r = m_replies.front();
        m_replies.pop_front();
        return r;
    }
    void QueueReply(const QByteArray &r)
    {
        std::lock_guard lock(m_mutex);
        m_replies.push_back(r);
    }
    std::vector<QByteArray> Received()
    {
        std::lock_guard lock(m_mutex);
        // Returns a copy, so the caller can inspect it without holding the lock.
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::deque<QByteArray> m_replies;
    std::vector<QByteArray> m_received;
};

struct LogLines
{
    std::mutex mutex;
    QStringList lines;
    // self is the pointer passed with USB_SetLogCallback; each line is copied as UTF-8 under the
    // lock.
    static void Proc(void *self, const char *line)
    {
        auto *log = static_cast<LogLines *>(self);
        std::lock_guard lock(log->mutex);
        log->lines.append(QString::fromUtf8(line));
    }
    bool Contains(const QString &fragment)
    {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(fragment); });
    }
};

class LibusbBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // kPreloaded is computed during static initialisation, so without the preload every test
        // stops here.
        ASSERT_TRUE(kPreloaded) << "libumockdev-preload.so.0 could not be loaded";
        qputenv("ZEL100_USB_BACKEND", "libusb");
        qputenv("ZEL100_USB_VID", QByteArray::number(kVid, 16));
        qputenv("ZEL100_USB_PID", QByteArray::number(kPid, 16));
        // Points the backend at this test's temporary folder; TearDown resets it with nullptr.
        USB_Configure(m_dir.path().toUtf8().constData());
        USB_SetLogCallback(&LogLines::Proc, &m_log);
        // The timeout is set in each test, so a value from an earlier test does not carry over.
        USB_SetReadTimeout(ZEL_USB_DEFAULT_READ_TIMEOUT_MS);
    }
    void TearDown() override
    {
        // Closed before the emulated device goes, as its node must answer the close.
        USB_CloseDevice();
        m_device.reset();
        // The callback is cleared before m_log is destroyed together with the fixture.
        USB_SetLogCallback(nullptr, nullptr);
        USB_Configure(nullptr);
    }

    // The endpoints differ from the usual 0x01/0x81 so that finding them from
    // the descriptors is what makes the transfers work.
    zel::test::usbfs::DeviceDescription Description() const
    {
        zel::test::usbfs::DeviceDescription d;
        d.vendorId = kVid;
        d.productId = kPid;
        d.outEndpoint = 0x03;
        d.inEndpoint = 0x85;
        return d;
    }

    MockUsbDevice &Plug(const zel::test::usbfs::DeviceDescription &description)
    {
        // Replaces any earlier device. m_device is declared after m_model, so it is destroyed
        // before the model it uses.
        m_device = std::make_unique<MockUsbDevice>(m_model, description);
        return *m_device;
    }

    zel::test::TempDir m_dir;
    LogLines m_log;
    ReplyingDevice m_model;
    std::unique_ptr<MockUsbDevice> m_device;
};

QByteArray Pattern(int size)
{
    QByteArray b(size, '\0');
    // For example, i=0 gives 7, i=1 gives 38, and i=9 gives 286 & 0xFF = 30. The bytes differ
    // along the buffer, so a shifted, reordered or truncated copy shows up.
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    return b;
}

TEST_F(LibusbBackendTest, FindsDeviceByIdsAndExchangesFrames)
{
    MockUsbDevice &device = Plug(Description());
    ASSERT_TRUE(device.IsValid()) << device.ErrorString().toStdString();

    EXPECT_EQ(USB_DevicePresent(), 1);
    // On failure, prints the backend's log lines.
    ASSERT_EQ(USB_OpenDevice(kGuid), 0) << m_log.lines.join(u'\n').toStdString();

    const QByteArray command("#000AF100$");
    const QByteArray firmware = Pattern(2082);
    EXPECT_EQ(USB_WriteToBulk(command.size(), reinterpret_cast<const uint8_t *>(command.constData())), 10);
    EXPECT_EQ(USB_WriteToBulk(firmware.size(), reinterpret_cast<const uint8_t *>(firmware.constData())), 2082);
    const auto received = m_model.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], command);
    EXPECT_EQ(received[1], firmware);
    // The 2082 bytes must arrive as one received frame in one transfer, not split across several.
    EXPECT_EQ(device.OutTransferLengths(), (QList<int> {10, 2082})) << "each write is one transfer";

    const QByteArray reply = Pattern(64);
    m_model.QueueReply(reply);
    uint8_t buf[64] = {};
    ASSERT_EQ(USB_ReadFromBulk(64, buf), 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buf), 64), reply);
}

TEST_F(LibusbBackendTest, SilentDeviceGivesEmptyReadWithinTimeout)
{
    MockUsbDevice &device = Plug(Description());
    ASSERT_TRUE(device.IsValid()) << device.ErrorString().toStdString();
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);

    uint8_t buf[64] = {};
    const auto start = std::chrono::steady_clock::now();
    // A read that times out returns 0 and leaves buf all zero, after at least 200 ms and well
    // under five seconds.
    EXPECT_EQ(USB_ReadFromBulk(64, buf), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 5s);
    EXPECT_TRUE(std::all_of(std::begin(buf), std::end(buf), [](uint8_t b) { return b == 0; }));

    // The discarded read leaves the pipe usable for the next reply.
    m_model.QueueReply(QByteArray("#0004F5OK$"));
    EXPECT_EQ(USB_ReadFromBulk(64, buf), 10);
    // The QByteArray from char* stops at the first zero byte, which buf supplies right after the
    // 10 reply bytes because it was zeroed.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buf)), QByteArray("#0004F5OK$"));
}

TEST_F(LibusbBackendTest, VanishedDeviceGivesFailureResults)
{
    MockUsbDevice &device = Plug(Description());
    ASSERT_TRUE(device.IsValid()) << device.ErrorString().toStdString();
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);

    // The device is removed after a successful open, so the next write and read hit a handle with
    // no device behind it.
    device.Unplug();
    const QByteArray command("#000AF100$");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(USB_WriteToBulk(command.size(), reinterpret_cast<const uint8_t *>(command.constData())), -1);
    uint8_t buf[64] = {};
    EXPECT_EQ(USB_ReadFromBulk(64, buf), -1);
    // Failing must be quick and must not wait out the read timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(std::all_of(std::begin(buf), std::end(buf), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(m_log.Contains(QStringLiteral("is gone")));
    // Closing still succeeds after the device has vanished.
    EXPECT_EQ(USB_CloseDevice(), 0);

    // Reopening gives 2, the same result as when no device with matching ids is attached.
    EXPECT_EQ(USB_OpenDevice(kGuid), 2);
    EXPECT_TRUE(m_log.Contains(QStringLiteral("no device 1a2b:3c4d attached")));
}

TEST_F(LibusbBackendTest, OtherIdsAreNotOpened)
{
    zel::test::usbfs::DeviceDescription other = Description();
    // Only the product id differs from the expected device.
    other.productId = 0x0001;
    MockUsbDevice &device = Plug(other);
    ASSERT_TRUE(device.IsValid()) << device.ErrorString().toStdString();
    EXPECT_EQ(USB_DevicePresent(), 0);
    EXPECT_EQ(USB_OpenDevice(kGuid), 2);
    const QByteArray command("#000AF100$");
    // With no device open, the write fails with -1 and nothing reaches the model.
    EXPECT_EQ(USB_WriteToBulk(command.size(), reinterpret_cast<const uint8_t *>(command.constData())), -1);
    EXPECT_TRUE(m_model.Received().empty());
}

} // namespace
