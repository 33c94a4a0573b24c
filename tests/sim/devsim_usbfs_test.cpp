// The simulator's device model behind the real libusb path: umockdev emulates
// the device node and the model answers the transfers.

#include "core/frame.h"
#include "core/usb/zel100_winusb.h"
#include "state/dsp3716.h"
#include "testsupport.h"
#include "usbfsdevice.h"

#include <gtest/gtest.h>

namespace {

// Evaluated once during static initialisation, before any test body runs; the test asserts on it
// first, so a failed preload gives a clear message instead of a later transfer failure.
const bool kPreloaded = zel::test::usbfs::RunUnderUmockdevPreload();

constexpr ZEL_GUID kGuid = {0xA82F43EB, 0xBB82, 0x4856, {0x88, 0xCB, 0x98, 0xFD, 0x09, 0x41, 0xF5, 0x65}};
// Written to ZEL100_USB_VID and ZEL100_USB_PID in hex and put into the mock device description, so
// the backend and the emulated device use the same ids.
constexpr quint16 kVid = 0x2E8A;
constexpr quint16 kPid = 0x100A;

// ASSERT_EQ in a void helper returns only from the helper on failure, so the calling test keeps
// running after a short write.
void Write(const QByteArray &bytes)
{
    ASSERT_EQ(USB_WriteToBulk(int32_t(bytes.size()), reinterpret_cast<const uint8_t *>(bytes.constData())),
              bytes.size());
}

QByteArray Read()
{
    uint8_t buf[64] = {};
    // On success the whole 64-byte buffer is returned whatever count the read reports; zero or a
    // negative result gives an empty array.
    return USB_ReadFromBulk(64, buf) > 0 ? QByteArray(reinterpret_cast<char *>(buf), 64) : QByteArray();
}

// Sends "B5" and gathers packets until the joined text holds the '$' end mark, 40 packets have
// come, or a read comes back empty; *packets counts those taken.
zel::stDSP3716 ReadImage(int *packets)
{
    Write(zel::BuildFrame(u"B5", u"").frame);
    QByteArray all;
    *packets = 0;
    while (!all.contains('$') && *packets < 40) {
        const QByteArray p = Read();
        if (p.isEmpty())
            break;
        ++*packets;
        all += p;
    }
    // The first 7 characters are the reply header, as in "#0007F1OK00$": '#', a 4-digit length and
    // the 2-character command.
    const zel::ImageDecodeResult r = zel::ImageFromHex(all.mid(7, zel::kImageHexSize));
    EXPECT_TRUE(r.ok()) << r.badPosition;
    return r.image;
}

TEST(DevsimUsbfs, ModelAnswersThroughLibusb)
{
    ASSERT_TRUE(kPreloaded) << "libumockdev-preload.so.0 could not be loaded";
    zel::test::TempDir dir;
    qputenv("ZEL100_USB_BACKEND", "libusb");
    qputenv("ZEL100_USB_VID", QByteArray::number(kVid, 16));
    qputenv("ZEL100_USB_PID", QByteArray::number(kPid, 16));
    USB_Configure(dir.path().toUtf8().constData());

    zel::sim::ModelOptions options;
    options.factory.binVersion = QStringLiteral("3.10");
    zel::sim::test::UsbfsDevice model(options);
    zel::test::usbfs::DeviceDescription description;
    description.vendorId = kVid;
    description.productId = kPid;
    auto device = std::make_unique<zel::test::usbfs::MockUsbDevice>(model, description);
    ASSERT_TRUE(device->IsValid()) << device->ErrorString().toStdString();
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);

    Write(zel::BuildFrame(u"F1", u"USB CON").frame);
    EXPECT_EQ(zel::PacketText(Read()).toByteArray(), "#0007F1OK00$");
    Write(zel::BuildVersionRequest(u"F5"));
    // Characters 7 to 11 of the version reply hold the version text, padded here to "3.10 ".
    EXPECT_EQ(zel::PacketText(Read()).toByteArray().mid(7, 5), "3.10 ");

    int packets = 0;
    ReadImage(&packets);
    EXPECT_EQ(packets, 23);

    // Address 8E writes band 2, output 5 of the speaker EQ; the image read back must show it, and
    // so must the model's own state.
    Write(zel::BuildFrame(u"A1", u"8E050216F04C").frame);
    EXPECT_FALSE(Read().isEmpty());
    const zel::stDSP3716 edited = ReadImage(&packets);
    EXPECT_EQ(zel::ValueCode(edited.Speaker.Band3EQFreq[2][5]), "16F04C");
    // WithModel holds the device's mutex, so reading the model cannot race with the umockdev
    // worker thread answering transfers.
    EXPECT_EQ(model.WithModel([](zel::sim::DeviceModel &m) { return zel::ImageBytes(m.State().image); }),
              zel::ImageBytes(edited));

    // Pulled out in the middle of a reply: the failure results, no hang.
    Write(zel::BuildFrame(u"B5", u"").frame);
    EXPECT_FALSE(Read().isEmpty());
    // One reply packet has been taken; unplugging now must make the next bulk read fail with -1
    // rather than block.
    device->Unplug();
    uint8_t buf[64] = {};
    EXPECT_EQ(USB_ReadFromBulk(64, buf), -1);

    // The link is closed before the mock device is destroyed, and the configuration is cleared
    // last.
    USB_CloseDevice();
    device.reset();
    USB_Configure(nullptr);
}

} // namespace
