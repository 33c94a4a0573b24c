// zel100-devsim as a real peer: started as a process, reached through the
// driver library's "sim" backend exactly as the editor reaches it.

#include "core/frame.h"
#include "core/usb/zel100_winusb.h"
#include "state/dsp3716.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;

// The interface GUID passed to USB_OpenDevice in every test.
constexpr ZEL_GUID kGuid = {0xA82F43EB, 0xBB82, 0x4856, {0x88, 0xCB, 0x98, 0xFD, 0x09, 0x41, 0xF5, 0x65}};

// Incremented by OnDevice, reset in SetUp, and polled through WaitUntil.
std::atomic<int> g_arrivals {0};
std::atomic<int> g_removals {0};

// Every event other than ZEL_USB_ARRIVAL is counted as a removal.
void OnDevice(void *, int32_t event)
{
    (event == ZEL_USB_ARRIVAL ? g_arrivals : g_removals)++;
}

class DevsimEndToEnd : public ::testing::Test
{
protected:
    // The environment variables select the sim backend and its socket before USB_Configure, and
    // the callback is registered and the counters cleared before the simulator starts, so its
    // first arrival is counted.
    void SetUp() override
    {
        m_socket = m_dir.file(QStringLiteral("dev.sock"));
        m_trace = m_dir.file(QStringLiteral("trace.txt"));
        qputenv("ZEL100_USB_BACKEND", "sim");
        qputenv("ZEL100_SIM_SOCKET", m_socket.toUtf8());
        USB_Configure(m_dir.path().toUtf8().constData());
        // Generous: a loaded machine must not turn a slow reply into a missing one.
        USB_SetReadTimeout(2000);
        ASSERT_EQ(USB_SetDeviceCallback(&OnDevice, nullptr), 0);
        g_arrivals = g_removals = 0;

        m_sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The password, versions and 100 ms default delay set here are what the tests later read
        // back; subclasses add arguments through ExtraArguments.
        m_sim.start(QStringLiteral(ZEL_DEVSIM_PATH),
                    QStringList {"--socket", m_socket, "--trace", m_trace, "--password", "2468", "--bin-version",
                                 "1.02", "--frm-version", "0.97", "--default-delay", "100"}
                        + ExtraArguments());
        ASSERT_TRUE(m_sim.waitForStarted());
        // Waits for the socket file first, then for the arrival reported through the callback.
        ASSERT_TRUE(zel::test::WaitUntil([&] { return QFileInfo::exists(m_socket); }));
        ASSERT_TRUE(zel::test::WaitUntil([] { return g_arrivals > 0; }, 2s)) << "arrival not reported";
    }

    // Closes the device and unregisters the callback before stopping the simulator, then requires
    // a clean exit with the socket file removed.
    void TearDown() override
    {
        USB_CloseDevice();
        USB_SetDeviceCallback(nullptr, nullptr);
        USB_Configure(nullptr);
        m_sim.terminate();
        EXPECT_TRUE(m_sim.waitForFinished(5000));
        EXPECT_EQ(m_sim.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(m_socket)) << "the simulator removes its socket on exit";
    }

    virtual QStringList ExtraArguments() const { return {}; }

    // Fails the test unless the whole buffer was written.
    static void Write(const QByteArray &bytes)
    {
        ASSERT_EQ(USB_WriteToBulk(int32_t(bytes.size()), reinterpret_cast<const uint8_t *>(bytes.constData())),
                  bytes.size());
    }
    static void WriteFrame(const char *cls, const QByteArray &value = {})
    {
        Write(zel::BuildFrame(QString::fromLatin1(cls), QString::fromLatin1(value)).frame);
    }
    // One read into a zeroed buffer; empty when nothing came.
    static QByteArray ReadPacket()
    {
        // Returns all 64 bytes whenever anything was read; PacketText later cuts off the zero
        // padding.
        uint8_t buf[64] = {};
        const int32_t n = USB_ReadFromBulk(64, buf);
        return n > 0 ? QByteArray(reinterpret_cast<char *>(buf), 64) : QByteArray();
    }
    // Collects packets up to the first '$' (what the editor does for "B5").
    static QByteArray ReadImageReply(int *packets)
    {
        QByteArray all;
        *packets = 0;
        // Reads at most 40 packets and stops early on an empty read or once a '$' has been seen.
        for (int tries = 0; tries < 40 && !all.contains('$'); ++tries) {
            const QByteArray p = ReadPacket();
            if (p.isEmpty())
                break;
            ++*packets;
            all += p;
        }
        // Cuts after the first '$'; with no '$', indexOf gives -1 and the result is empty.
        return all.left(all.indexOf('$') + 1);
    }
    static zel::stDSP3716 ReadImage()
    {
        WriteFrame("B5");
        int packets = 0;
        const QByteArray reply = ReadImageReply(&packets);
        EXPECT_EQ(packets, 23);
        // Takes the hex between the 7-character header and the 3-character tail.
        const zel::ImageDecodeResult r = zel::ImageFromHex(reply.mid(7, reply.size() - 10));
        EXPECT_TRUE(r.ok()) << r.badPosition;
        return r.image;
    }
    // Status: the length in characters 2 to 5 says how many packets to read.
    static QByteArray ReadStatus(int *length)
    {
        WriteFrame("F3");
        const QByteArray first = ReadPacket();
        EXPECT_TRUE(zel::ParseHexField(first.mid(1, 4), length));
        QByteArray status = zel::PacketText(first).toByteArray();
        // The first packet counts toward the total: a length of 200 means three more reads.
        for (int i = 1; i < (*length + 63) / 64; ++i)
            status += zel::PacketText(ReadPacket()).toByteArray();
        return status;
    }
    // The simulator's control socket is the device socket path with ".ctl" added; one command line
    // is written and one reply line read back.
    QString Control(const QString &line)
    {
        QLocalSocket s;
        s.connectToServer(m_socket + ".ctl");
        if (!s.waitForConnected(2000))
            return QStringLiteral("no control socket");
        s.write(line.toUtf8() + '\n');
        // Keeps waiting until a full reply line is available or a 2 s wait passes with no data.
        while (!s.canReadLine() && s.waitForReadyRead(2000)) { }
        return QString::fromUtf8(s.readLine()).trimmed();
    }
    // Keeps only trace lines starting with "RX " and removes that prefix; a missing trace file
    // gives an empty list.
    QStringList ReceivedLines() const
    {
        QFile f(m_trace);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList rx;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("RX "))
                rx.append(QString::fromLatin1(line.mid(3)));
        }
        return rx;
    }

    zel::test::TempDir m_dir;
    QString m_socket, m_trace;
    QProcess m_sim;
};

TEST_F(DevsimEndToEnd, OnlineRoadEditAndUpload)
{
    ASSERT_EQ(USB_DevicePresent(), 1);
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);

    WriteFrame("F1", "USB CON");
    EXPECT_EQ(zel::PacketText(ReadPacket()).toByteArray(), "#0007F1OK00$");

    for (const auto &[cls, version] : {std::pair {u"F5", "1.02 "}, std::pair {u"F7", "0.97 "}}) {
        Write(zel::BuildVersionRequest(cls));
        EXPECT_EQ(zel::PacketText(ReadPacket()).toByteArray().mid(7, 5), version);
    }

    int length = 0;
    const QByteArray status = ReadStatus(&length);
    EXPECT_EQ(status.size(), length);
    EXPECT_TRUE(status.contains("CURPRESET:01"));
    // The password 2468 comes from the command-line arguments, and LAST is the power setting at
    // startup.
    EXPECT_TRUE(status.contains("SYSTEM(2468 UNLOCK LAST)"));
    EXPECT_TRUE(status.endsWith("00$"));

    const zel::stDSP3716 before = ReadImage();
    EXPECT_EQ(zel::ValueCode(before.Speaker.MicVolume), "7FF000");

    WriteFrame("A1", "A916F04C");
    // The A1 write is acknowledged with one packet, which has to be read before the next request.
    EXPECT_FALSE(ReadPacket().isEmpty());
    EXPECT_EQ(zel::ValueCode(ReadImage().Speaker.MicVolume), "16F04C");

    zel::stDSP3716 upload = before;
    upload.Speaker.Time[2] = 0x33;
    const QList<QByteArray> packets = zel::SplitIntoPackets(zel::BuildUploadFrame(zel::ImageToHex(upload)).frame);
    ASSERT_EQ(packets.size(), 23);
    for (const QByteArray &p : packets)
        Write(p);
    EXPECT_EQ(zel::PacketText(ReadPacket()).toByteArray(), "#0007A5OK00$");
    EXPECT_EQ(zel::ImageBytes(ReadImage()), zel::ImageBytes(upload));

    // The trace holds exactly what was written, in order.
    const QStringList rx = ReceivedLines();
    // Four setup requests, then B5, A1 and B5, then the 23 upload packets and a final B5: 31
    // lines.
    ASSERT_GE(rx.size(), 8 + 23);
    EXPECT_EQ(rx.mid(0, 4),
              (QStringList {"#000CF1USB CON00$", "#000CF5VERSIONCS$", "#000CF7VERSIONCS$", "#0005F300$"}));
    EXPECT_EQ(rx[5], "#000DA1A916F04C00$");
    EXPECT_EQ(rx[7], QString::fromLatin1(packets[0]));
    // The last upload packet is zero-padded, and the trace records it without the padding.
    EXPECT_EQ(rx[7 + 22], QString::fromLatin1(zel::PacketText(packets[22]).toByteArray()))
        << "trailing zero bytes are dropped in the trace";
}

TEST_F(DevsimEndToEnd, UnplugDuringImageIsSeenAsRemoval)
{
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    // Tells the simulator to unplug after five packets of its next image reply.
    ASSERT_EQ(Control(QStringLiteral("unplug 5")), "OK");
    WriteFrame("B5");
    int packets = 0;
    const QByteArray partial = ReadImageReply(&packets);
    EXPECT_EQ(packets, 5);
    EXPECT_FALSE(partial.contains('$'));
    EXPECT_TRUE(zel::test::WaitUntil([] { return g_removals > 0; }, 2s)) << "removal not reported";
    EXPECT_EQ(USB_DevicePresent(), 0);
    uint8_t buf[64] = {};
    // Once the device is gone, a read returns nothing.
    EXPECT_LE(USB_ReadFromBulk(64, buf), 0);

    // Plugged back in, the device answers again.
    ASSERT_EQ(Control(QStringLiteral("replug")), "OK");
    // A second arrival shows the replug was reported.
    ASSERT_TRUE(zel::test::WaitUntil([] { return g_arrivals > 1; }, 2s));
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    EXPECT_EQ(zel::ImageBytes(ReadImage()).size(), zel::kImageSize);
}

TEST_F(DevsimEndToEnd, AStuckRegisterHoldsItsByteWhateverIsWritten)
{
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    // The microphone master's MSB (image offset 702) sticks at 00.
    ASSERT_EQ(Control(QStringLiteral("stuck 702 00")), "OK");
    WriteFrame("A1", "A97FF000");
    ReadPacket();
    const zel::stDSP3716 stuck = ReadImage();
    EXPECT_EQ(stuck.Speaker.MicVolume.cValueMSB, 0x00);
    EXPECT_EQ(stuck.Speaker.MicVolume.cValueLSB, 0x00);

    ASSERT_EQ(Control(QStringLiteral("stuck off")), "OK");
    WriteFrame("A1", "A97FF000");
    ReadPacket();
    EXPECT_EQ(ReadImage().Speaker.MicVolume.cValueMSB, 0x7F);

    // Rejected forms: missing arguments, offset 713, a negative offset, a value larger than a
    // byte, a non-hex value, and a non-numeric offset.
    for (const char *bad : {"stuck", "stuck 713 00", "stuck -1 00", "stuck 10 1FF", "stuck 10 GG", "stuck x 00"})
        EXPECT_TRUE(Control(QString::fromLatin1(bad)).startsWith(u"ERR usage: stuck")) << bad;
}

TEST_F(DevsimEndToEnd, FactoryDefaultAnswersAfterItsDelay)
{
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    WriteFrame("F1", "SYSTEM PASSWD 1357");
    ReadPacket();
    WriteFrame("F1", "SYSTEM DEFAULT");
    EXPECT_FALSE(ReadPacket().isEmpty()) << "acknowledgement";
    QByteArray answer;
    // The late answer comes after the 100 ms default delay, so a few reads are allowed before
    // giving up.
    for (int i = 0; i < 8 && answer.isEmpty(); ++i)
        answer = ReadPacket();
    EXPECT_FALSE(answer.isEmpty()) << "late answer";
    int length = 0;
    // The factory password is the 2468 given on the command line, not the 1357 set just before the
    // reset.
    EXPECT_TRUE(ReadStatus(&length).contains("SYSTEM(2468 ")) << "password back to factory";
}

class DevsimStateFile : public DevsimEndToEnd
{
protected:
    // Adds a state file inside the test's temporary directory.
    QStringList ExtraArguments() const override { return {"--state", StatePath()}; }
    QString StatePath() const { return m_dir.file(QStringLiteral("state.json")); }
};

TEST_F(DevsimStateFile, PresetsSurviveARestartAndDamagedFilesAreKept)
{
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    WriteFrame("F1", "PRESET SAV 33 Kept Song");
    ASSERT_FALSE(ReadPacket().isEmpty());
    USB_CloseDevice();
    ASSERT_EQ(Control(QStringLiteral("quit")), "OK");
    ASSERT_TRUE(m_sim.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(StatePath())) << "written on the way out at the latest";

    // Restarts with only the socket and the state file, so the saved preset has to come from the
    // file.
    m_sim.start(QStringLiteral(ZEL_DEVSIM_PATH), {"--socket", m_socket, "--state", StatePath()});
    ASSERT_TRUE(m_sim.waitForStarted());
    ASSERT_TRUE(zel::test::WaitUntil([&] { return QFileInfo::exists(m_socket); }));
    ASSERT_EQ(USB_OpenDevice(kGuid), 0);
    int length = 0;
    const QByteArray status = ReadStatus(&length);
    EXPECT_TRUE(status.contains("CURPRESET:33")) << status.constData();
    // Names are padded to 12 characters in the status text.
    EXPECT_TRUE(status.contains("PRS33 : Kept Song   ")) << status.constData();
    USB_CloseDevice();
    m_sim.terminate();
    ASSERT_TRUE(m_sim.waitForFinished(5000));

    // A damaged state file stops the simulator and is left as it was.
    QFile damaged(StatePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Writes a file with a valid header and an image far too short.
    damaged.write("{\"format\": \"zel100-devsim-state\", \"version\": 1, \"image\": \"00\"}");
    damaged.close();
    QProcess second;
    second.start(QStringLiteral(ZEL_DEVSIM_PATH), {"--socket", m_socket, "--state", StatePath()});
    // With a damaged file the simulator should exit by itself, so the test waits for it to finish
    // rather than to start.
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("damaged"));
    QFile check(StatePath());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // The damaged file must still hold what was written to it.
    EXPECT_TRUE(check.readAll().endsWith("\"00\"}"));

    // TearDown expects a running simulator to stop.
    m_sim.start(QStringLiteral(ZEL_DEVSIM_PATH), {"--socket", m_socket});
    ASSERT_TRUE(m_sim.waitForStarted());
    ASSERT_TRUE(zel::test::WaitUntil([&] { return QFileInfo::exists(m_socket); }));
}

} // namespace
