// Requests over the user's own Unix-domain socket: what a sender's text
// becomes when it ends with a zero byte, when the sender just closes, when
// it grows past the limit or never ends; who may connect; what is left
// behind.
#include "core/app/localrequest.h"
#include "core/unixaddress.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zel {
namespace {

constexpr qsizetype kMax = 16;
constexpr int kPeerTimeoutMs = 300;

// A sender that writes raw bytes and may stop short.
class RawSender
{
public:
    explicit RawSender(const QString &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address;
        m_connected = UnixSocketAddress(QFile::encodeName(path), address)
            && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawSender() { Close(); }
    bool Connected() const { return m_connected; }
    void Write(const QByteArray &bytes) { (void)!::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Whether the server has closed the connection.
    bool ClosedByServer() const
    {
        char c;
        return ::recv(m_fd, &c, 1, MSG_DONTWAIT) == 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

struct Fixture
{
    test::TempDir dir;
    QString path = dir.path() + QStringLiteral("/requests");
    QList<QByteArray> texts;
    LocalRequestServer server {kMax, kPeerTimeoutMs, [this](const QByteArray &text) { texts.append(text); }};
};

struct SenderCase
{
    const char *what;
    QByteArray bytes;
    bool closeAfter; // the sender closes its end after writing
    QList<QByteArray> delivered;
};

void PrintTo(const SenderCase &c, std::ostream *os)
{
    *os << c.what;
}

class LocalRequestCase : public ::testing::TestWithParam<SenderCase>
{ };

TEST_P(LocalRequestCase, SenderEndsAsExpected)
{
    const SenderCase &c = GetParam();
    Fixture f;
    ASSERT_TRUE(f.server.Listen(f.path));
    RawSender sender(f.path);
    ASSERT_TRUE(sender.Connected());
    sender.Write(c.bytes);
    if (c.closeAfter)
        sender.Close();
    // Whatever happens, the server ends the connection: at once, or after
    // its timeout for a sender that never finishes.
    if (!c.closeAfter)
        EXPECT_TRUE(test::PumpUntil([&] { return sender.ClosedByServer(); }));
    else
        test::PumpUntil([&] { return !f.texts.isEmpty(); }, std::chrono::milliseconds(2 * kPeerTimeoutMs));
    EXPECT_EQ(f.texts, c.delivered);
}

INSTANTIATE_TEST_SUITE_P(Senders, LocalRequestCase,
                         ::testing::Values(SenderCase {"zero ended", QByteArray("HELLO\0rest", 10), false, {"HELLO"}},
                                           SenderCase {"closed without zero", "HELLO", true, {"HELLO"}},
                                           SenderCase {"past the limit", QByteArray(kMax + 1, 'x'), false, {}},
                                           SenderCase {"silent", "HEL", false, {}},
                                           SenderCase {"nothing at all", "", true, {}}),
                         [](const auto &info) {
                             QString name = QString::fromLatin1(info.param.what);
                             return name.replace(u' ', u'_').toStdString();
                         });

TEST(LocalRequest, OnlyTheUserCanConnectAndNothingIsLeftBehind)
{
    Fixture f;
    ASSERT_TRUE(f.server.Listen(f.path));
    const QFileInfo socket(f.path);
    EXPECT_EQ(socket.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    // The private folder it was made in is gone.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("requests")});

    // A sender blocks on its own socket: on another thread while this one
    // serves it.
    std::atomic<bool> delivered {false};
    std::thread client([&] { delivered = SendLocalRequest(f.path, "QUIT", 5000); });
    EXPECT_TRUE(test::PumpUntil([&] { return !f.texts.isEmpty(); }));
    client.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(f.texts, QList<QByteArray> {"QUIT"});

    f.server.Close();
    EXPECT_FALSE(QFileInfo::exists(f.path));
    EXPECT_FALSE(SendLocalRequest(f.path, "QUIT", 200));
}

} // namespace
} // namespace zel
