// The driver library against a small SOCK_SEQPACKET peer standing in for
// the device simulator.

#include "core/usb/usbsettings.h"
#include "core/usb/zel100_winusb.h"
#include "testsupport.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A listening simulator socket with one accepted connection.
class Peer
{
public:
    // Zero-initialising addr supplies the terminating zero after the copied path bytes. Bind and
    // listen failures are reported through EXPECT, so the Peer is still built and a test goes on
    // to fail at Accept or in the library.
    explicit Peer(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_listen = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, m_path.constData(), static_cast<size_t>(m_path.size()));
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0) << std::strerror(errno);
        EXPECT_EQ(::listen(m_listen, 4), 0);
    }
    // Unlinking the socket file lets a later Peer bind the same path. In
    // ArrivalAndRemovalFollowTheSocketPath this destructor is what the library reports as a
    // removal.
    ~Peer()
    {
        CloseConnection();
        ::close(m_listen);
        ::unlink(m_path.constData());
    }

    // Waits up to 5000 ms for the library to connect. It returns false on a timeout or a failed
    // accept, so callers can assert on it instead of blocking.
    bool Accept()
    {
        pollfd p {m_listen, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return false;
        m_conn = ::accept(m_listen, nullptr, nullptr);
        return m_conn >= 0;
    }
    // On a SOCK_SEQPACKET socket one send is one record, which is how these tests stand in for one
    // device packet.
    void Send(const QByteArray &message)
    {
        ASSERT_EQ(::send(m_conn, message.constData(), message.size(), 0), message.size());
    }
    // One whole message, or a null array when none comes within the wait.
    QByteArray Receive()
    {
        pollfd p {m_conn, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return QByteArray();
        // 8192 bytes holds the largest frame the tests write (2082 bytes). A recv on a SEQPACKET
        // socket returns at most one record, so queued messages never merge here.
        QByteArray buf(8192, '\0');
        const ssize_t n = ::recv(m_conn, buf.data(), buf.size(), 0);
        // A failed recv gives a null array. An orderly close gives n == 0 and so an empty array,
        // which callers test with isEmpty.
        return n < 0 ? QByteArray() : buf.left(n);
    }
    // Can be called more than once: -1 marks that there is no connection, and the destructor calls
    // it again.
    void CloseConnection()
    {
        if (m_conn >= 0)
            ::close(m_conn);
        m_conn = -1;
    }

private:
    // The encoded path bytes are kept so that both bind and the destructor's unlink use exactly
    // the same name.
    QByteArray m_path;
    int m_listen = -1;
    int m_conn = -1;
};

// Collects the lines the library passes to its log callback, so tests can check that a message was
// logged.
struct LogLines
{
    std::mutex mutex;
    QStringList lines;
    // Has the plain function shape that USB_SetLogCallback takes; self is the context pointer
    // registered with it. Both Proc and Contains take the mutex, so lines can be appended on one
    // thread while another thread searches them.
    static void Proc(void *self, const char *line)
    {
        auto *log = static_cast<LogLines *>(self);
        std::lock_guard lock(log->mutex);
        log->lines.append(QString::fromUtf8(line));
    }
    // Matches a substring of any line, so tests only name a fragment and not the full wording.
    bool Contains(const QString &fragment)
    {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(fragment); });
    }
};

// Records device event codes in the order they arrive. Seen returns a copy under the lock, so
// WaitUntil predicates can poll it while the callback still runs.
struct Events
{
    std::mutex mutex;
    std::vector<int> seen;
    static void Proc(void *self, int32_t event)
    {
        auto *e = static_cast<Events *>(self);
        std::lock_guard lock(e->mutex);
        e->seen.push_back(event);
    }
    std::vector<int> Seen()
    {
        std::lock_guard lock(mutex);
        return seen;
    }
};

// The same interface id is passed to every USB_OpenDevice call in these tests.
constexpr ZEL_GUID kGuid = {0xA82F43EB, 0xBB82, 0x4856, {0x88, 0xCB, 0x98, 0xFD, 0x09, 0x41, 0xF5, 0x65}};

class SimBackendTest : public ::testing::Test
{
protected:
    // The environment selects the sim backend and a socket inside a fresh temporary folder before
    // USB_Configure runs. Resetting the read timeout to the default keeps the 20 ms value set in
    // EachReadTakesOneMessageOfAtMostOnePacket from carrying over into another test.
    void SetUp() override
    {
        m_socket = m_dir.file(QStringLiteral("sim.sock"));
        qputenv("ZEL100_USB_BACKEND", "sim");
        qputenv("ZEL100_SIM_SOCKET", QFile::encodeName(m_socket));
        USB_Configure(QFile::encodeName(m_dir.path()).constData());
        USB_SetLogCallback(&LogLines::Proc, &m_log);
        USB_SetReadTimeout(ZEL_USB_DEFAULT_READ_TIMEOUT_MS);
    }
    // The callbacks are cleared before the fixture's members go away, because the library was
    // handed pointers to them. The device is closed before configuration and environment are
    // reset.
    void TearDown() override
    {
        USB_SetDeviceCallback(nullptr, nullptr);
        USB_CloseDevice();
        USB_SetLogCallback(nullptr, nullptr);
        USB_Configure(nullptr);
        qunsetenv("ZEL100_USB_BACKEND");
        qunsetenv("ZEL100_SIM_SOCKET");
    }

    // Opens against a fresh peer and accepts the connection.
    std::unique_ptr<Peer> Connect()
    {
        // The peer must already be listening when USB_OpenDevice runs; with nothing at the path
        // the open fails (see the first test).
        auto peer = std::make_unique<Peer>(m_socket);
        EXPECT_EQ(USB_OpenDevice(kGuid), 0);
        EXPECT_TRUE(peer->Accept());
        return peer;
    }

    zel::test::TempDir m_dir;
    QString m_socket;
    LogLines m_log;
};

TEST_F(SimBackendTest, NothingListeningFailsAndTransfersReportNoDevice)
{
    // No Peer exists, so the open finds nothing at the socket path.
    EXPECT_NE(USB_OpenDevice(kGuid), 0);
    EXPECT_TRUE(m_log.Contains(QStringLiteral("no simulator at")));
    uint8_t buf[64] = {};
    const uint8_t frame[10] = {'#', '0', '0', '0', 'A', 'F', '1', '0', '0', '$'};
    // Once the open has failed, transfers return -1 instead of waiting for the read timeout.
    EXPECT_EQ(USB_WriteToBulk(10, frame), -1);
    EXPECT_EQ(USB_ReadFromBulk(64, buf), -1);
    // Closing a device that never opened, and closing twice, both return 0.
    EXPECT_EQ(USB_CloseDevice(), 0);
    EXPECT_EQ(USB_CloseDevice(), 0);
    EXPECT_EQ(USB_DevicePresent(), 0);
}

TEST_F(SimBackendTest, EachWriteIsOneWholeMessage)
{
    auto peer = Connect();
    // 2082 is well over one 64-byte packet and still arrives as a single record. The i * 7
    // pattern, cut to a char, makes lost, reordered or duplicated bytes show in the comparison.
    for (const int size : {10, 64, 2082}) {
        QByteArray frame(size, '\0');
        for (int i = 0; i < size; ++i)
            frame[i] = static_cast<char>(i * 7);
        EXPECT_EQ(USB_WriteToBulk(size, reinterpret_cast<const uint8_t *>(frame.constData())), size);
        EXPECT_EQ(peer->Receive(), frame) << size;
    }
}

TEST_F(SimBackendTest, EachReadTakesOneMessageOfAtMostOnePacket)
{
    auto peer = Connect();
    const QByteArray full(64, 'F');
    const QByteArray shortOne("#0004F1OK$");
    const QByteArray tooLong = QByteArray(64, 'L') + QByteArray(36, 'X');
    // All three messages are queued before the first read, so only record boundaries can keep them
    // apart.
    peer->Send(full);
    peer->Send(shortOne);
    peer->Send(tooLong);

    uint8_t buf[64] = {};
    ASSERT_EQ(USB_ReadFromBulk(64, buf), 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buf), 64), full);

    std::memset(buf, 0, sizeof(buf));
    ASSERT_EQ(USB_ReadFromBulk(64, buf), shortOne.size());
    // QByteArray(const char *) stops at the first zero, and buf was zeroed, so this also checks
    // that no bytes follow the 10 sent.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buf)), shortOne) << "messages must not run together";

    std::memset(buf, 0, sizeof(buf));
    ASSERT_EQ(USB_ReadFromBulk(64, buf), 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buf), 64), QByteArray(64, 'L'));
    // The cut-off tail of the long message is not a packet of its own.
    USB_SetReadTimeout(20);
    EXPECT_EQ(USB_ReadFromBulk(64, buf), 0);
}

TEST_F(SimBackendTest, ReadWithNothingSentTimesOutAndLeavesBufferAlone)
{
    auto peer = Connect();
    uint8_t buf[64];
    // The 0xAB fill shows whether a timed-out read wrote anything into the buffer.
    std::memset(buf, 0xAB, sizeof(buf));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(USB_ReadFromBulk(64, buf), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The 200 ms floor assumes the default read timeout is at least that long.
    EXPECT_GE(waited, 200ms); // it did wait for the device, about the default timeout
    EXPECT_LT(waited, 5s); // and the wait ended
    for (const uint8_t b : buf)
        ASSERT_EQ(b, 0xAB);
}

TEST_F(SimBackendTest, PeerClosingMidExchangeGivesZeroReadsWithoutHanging)
{
    auto peer = Connect();
    const QByteArray frame("#000CF5VERSIONCS$");
    EXPECT_EQ(USB_WriteToBulk(frame.size(), reinterpret_cast<const uint8_t *>(frame.constData())), frame.size());
    EXPECT_EQ(peer->Receive(), frame);
    // The library's socket stays open while the peer's end is gone.
    peer->CloseConnection();

    for (int i = 0; i < 3; ++i) {
        uint8_t buf[64] = {};
        const auto start = std::chrono::steady_clock::now();
        // Each read after the close returns -1 at once instead of waiting or blocking, and it
        // leaves the zeroed buffer untouched.
        EXPECT_EQ(USB_ReadFromBulk(64, buf), -1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_TRUE(std::all_of(std::begin(buf), std::end(buf), [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(USB_WriteToBulk(frame.size(), reinterpret_cast<const uint8_t *>(frame.constData())), -1);
    EXPECT_TRUE(m_log.Contains(QStringLiteral("closed the connection")));
    // Closing after a lost connection still succeeds.
    EXPECT_EQ(USB_CloseDevice(), 0);
}

TEST_F(SimBackendTest, ArrivalAndRemovalFollowTheSocketPath)
{
    Events events;
    // No device is opened here: registering the callback alone is enough for socket paths
    // appearing and disappearing to be reported.
    ASSERT_EQ(USB_SetDeviceCallback(&Events::Proc, &events), 0);
    EXPECT_EQ(USB_DevicePresent(), 0);
    {
        Peer peer(m_socket);
        // Binding the path is the arrival; leaving this scope unlinks it, which is the removal
        // checked below.
        ASSERT_TRUE(zel::test::WaitUntil([&] { return events.Seen().size() == 1; }));
        EXPECT_EQ(events.Seen().front(), ZEL_USB_ARRIVAL);
        EXPECT_EQ(USB_DevicePresent(), 1);
    }
    ASSERT_TRUE(zel::test::WaitUntil([&] { return events.Seen().size() == 2; }));
    EXPECT_EQ(events.Seen().back(), ZEL_USB_REMOVAL);
    EXPECT_EQ(USB_DevicePresent(), 0);

    // After unregistering nothing more arrives. A later watcher seeing a
    // later peer shows the folder's changes in between were all handed out.
    ASSERT_EQ(USB_SetDeviceCallback(nullptr, nullptr), 0);
    {
        // This peer appears and goes while no callback is registered; the final size check on
        // events shows it was not delivered to the old watcher.
        Peer again(m_socket);
    }
    Events later;
    ASSERT_EQ(USB_SetDeviceCallback(&Events::Proc, &later), 0);
    {
        Peer third(m_socket);
        ASSERT_TRUE(zel::test::WaitUntil([&] { return !later.Seen().empty(); }));
    }
    // The library still holds &later until this call, so it must come before later leaves scope.
    ASSERT_EQ(USB_SetDeviceCallback(nullptr, nullptr), 0); // before `later` goes
    EXPECT_EQ(later.Seen().front(), ZEL_USB_ARRIVAL);
    EXPECT_EQ(events.Seen().size(), 2u);
}

// Unregistering from inside the callback would wait for itself.
TEST_F(SimBackendTest, CallbackCannotUnregisterItself)
{
    struct Self
    {
        // The result starts at 1, a value USB_SetDeviceCallback is not expected to return here, so
        // WaitUntil can tell when the callback has run.
        std::atomic<int> result {1};
        static void Proc(void *self, int32_t)
        {
            static_cast<Self *>(self)->result = USB_SetDeviceCallback(nullptr, nullptr);
        }
    } self;
    ASSERT_EQ(USB_SetDeviceCallback(&Self::Proc, &self), 0);
    Peer peer(m_socket);
    ASSERT_TRUE(zel::test::WaitUntil([&] { return self.result != 1; }));
    // -1 is the refusal. TearDown then unregisters from the test thread, where the call is
    // allowed.
    EXPECT_EQ(self.result, -1);
}

// The port thread and the window thread both exchange; each exchange holds
// its own lock (as the callers do) and must see its own reply.
TEST_F(SimBackendTest, TwoThreadsExchangingKeepTheirReplies)
{
    auto peer = Connect();
    std::atomic<bool> stop {false};
    // The echo thread sends each message back cut to 64 bytes. Receive's 5 s poll bounds how long
    // it takes to notice stop.
    std::thread echo([&] {
        while (!stop) {
            const QByteArray m = peer->Receive();
            if (!m.isEmpty())
                peer->Send(m.left(64));
        }
    });
    std::mutex exchangeLock;
    // Frames are 10 tag bytes plus the counter, at most 12 bytes. Holding exchangeLock across both
    // the write and the read is what pairs each reply with its own request.
    auto worker = [&](char tag, int *mismatches) {
        for (int i = 0; i < 40; ++i) {
            const QByteArray frame = QByteArray(10, tag) + QByteArray::number(i);
            std::lock_guard lock(exchangeLock);
            USB_WriteToBulk(frame.size(), reinterpret_cast<const uint8_t *>(frame.constData()));
            // 65 bytes with a read of 64 always leaves a zero terminator for the QByteArray
            // comparison.
            uint8_t buf[65] = {};
            USB_ReadFromBulk(64, buf);
            if (QByteArray(reinterpret_cast<char *>(buf)) != frame)
                ++*mismatches;
        }
    };
    int badA = 0, badB = 0;
    std::thread a(worker, 'a', &badA);
    std::thread b(worker, 'b', &badB);
    a.join();
    b.join();
    // stop is set only after both workers are done, so the echo thread answers every request
    // first.
    stop = true;
    echo.join();
    EXPECT_EQ(badA, 0);
    EXPECT_EQ(badB, 0);
}

// There is no fixture here, so this test sets and clears the log callback, configuration and
// environment itself.
TEST(UsbBackendSettings, UnknownBackendOrMissingIdsRefuseToOpen)
{
    zel::test::TempDir dir;
    LogLines log;
    USB_SetLogCallback(&LogLines::Proc, &log);
    USB_Configure(QFile::encodeName(dir.path()).constData());

    qputenv("ZEL100_USB_BACKEND", "serial");
    // An unknown backend name refuses with 1, and the log quotes the value as given.
    EXPECT_EQ(USB_OpenDevice(kGuid), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("BACKEND \"serial\"")));

    qputenv("ZEL100_USB_BACKEND", "libusb");
    // The libusb backend without both ids also refuses with 1.
    EXPECT_EQ(USB_OpenDevice(kGuid), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("VID and PID")));

    // No such device attached (or no USB at all in this environment).
    qputenv("ZEL100_USB_VID", "0xfffe");
    qputenv("ZEL100_USB_PID", "fffd");
    const int32_t r = USB_OpenDevice(kGuid);
    // Two different non-zero codes are accepted, since whether any USB is present depends on the
    // machine running the test.
    EXPECT_TRUE(r == 2 || r == 4) << r;
    EXPECT_TRUE(log.Contains(QStringLiteral("fffe:fffd")) || log.Contains(QStringLiteral("unavailable")));
    uint8_t buf[64] = {};
    // Even a failed open leaves a state where reads return -1 and no device is present.
    EXPECT_EQ(USB_ReadFromBulk(64, buf), -1);
    EXPECT_EQ(USB_DevicePresent(), 0);

    qunsetenv("ZEL100_USB_BACKEND");
    qunsetenv("ZEL100_USB_VID");
    qunsetenv("ZEL100_USB_PID");
    USB_SetLogCallback(nullptr, nullptr);
    USB_Configure(nullptr);
}

// What is wrong and where, for the window to tell the user.
TEST(UsbBackendSettings, AnUnusableSettingIsNamedWithItsFile)
{
    zel::test::TempDir dir;
    QFile ini(dir.file(QStringLiteral("Setup_ZEL100.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file uses CRLF line ends, as the settings tests do.
    ini.write("[USB]\r\nBACKEND=libusb\r\nVID=zz\r\nPID=1234\r\n");
    ini.close();
    USB_Configure(QFile::encodeName(dir.path()).constData());
    LogLines log;
    USB_SetLogCallback(&LogLines::Proc, &log);

    EXPECT_EQ(USB_OpenDevice(kGuid), 1);
    char text[512] = {};
    // The return value is the full length of the problem text, whatever the buffer size.
    const int32_t length = USB_GetOpenProblem(text, sizeof text);
    const QString problem = QString::fromUtf8(text);
    // The length equals the copied string's length, so 512 bytes held the whole text.
    EXPECT_EQ(length, int32_t(QByteArray(text).size()));
    EXPECT_TRUE(problem.contains(QStringLiteral("VID \"zz\" is not a hexadecimal USB id"))) << length;
    EXPECT_TRUE(problem.contains(ini.fileName())) << problem.toStdString();
    // Cut to the buffer, always terminated.
    char small[8];
    // An 8-byte buffer still reports the full length, but it receives only 7 characters plus the
    // terminator.
    EXPECT_EQ(USB_GetOpenProblem(small, sizeof small), length);
    EXPECT_EQ(QByteArray(small), QByteArray(text).left(7));

    // Mended, the next open has nothing to say of the settings.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[USB]\r\nBACKEND=sim\r\nSIM_SOCKET=" + QFile::encodeName(dir.file(QStringLiteral("none.sock")))
              + "\r\n");
    ini.close();
    // The sim socket does not exist, so the open still fails, but with a code other than the
    // settings refusal 1.
    EXPECT_NE(USB_OpenDevice(kGuid), 1);
    // A null buffer of size 0 just asks for the length; 0 means no problem is recorded from this
    // open.
    EXPECT_EQ(USB_GetOpenProblem(nullptr, 0), 0);
    USB_SetLogCallback(nullptr, nullptr);
    USB_Configure(nullptr);
}

} // namespace
