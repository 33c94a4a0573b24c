/*
 * Carries one text at a time between processes of the same user over a Unix socket. A notifier on
 * the listening socket calls Accept, which takes every waiting connection and gives each one a
 * Peer with its own read notifier and a single-shot timer. Read collects bytes until a zero byte,
 * the sender's close or the size limit. Finish then erases the Peer, whose destructor closes the
 * connection, and calls the handler only after that. SendLocalRequest is the sending side: it
 * connects, writes the text and a zero byte, and waits for the server to close, all against one
 * deadline.
 */
#include "localrequest.h"

#include "core/unixaddress.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

int NewSocket()
{
    // Non-blocking, so accept, read and send never stall the event loop. Close-on-exec keeps the
    // descriptor out of child processes.
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits for the events on the socket, at most ms; false on the deadline or
// an error.
bool WaitFor(int fd, short events, qint64 ms)
{
    pollfd p {fd, events, 0};
    for (;;) {
        // A negative remaining time is clamped to 0, so poll returns at once; passing -1 would
        // make it wait forever.
        const int n = ::poll(&p, 1, int(std::max<qint64>(ms, 0)));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

} // namespace

struct LocalRequestServer::Peer
{
    int fd = -1;
    QByteArray text;
    QSocketNotifier *notifier = nullptr;
    QTimer *timeout = nullptr;

    ~Peer()
    {
        // Either may be the sender of the signal being handled now.
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        if (timeout) {
            timeout->stop();
            timeout->deleteLater();
        }
        // The descriptor is closed last, after its notifier has been disabled.
        if (fd >= 0)
            ::close(fd);
    }
};

LocalRequestServer::LocalRequestServer(qsizetype maxBytes, int peerTimeoutMs, TextHandler onText, QObject *parent)
    : QObject(parent)
    , m_maxBytes(maxBytes)
    , m_peerTimeoutMs(peerTimeoutMs)
    , m_onText(std::move(onText))
{ }

LocalRequestServer::~LocalRequestServer()
{
    Close();
}

bool LocalRequestServer::Listen(const QString &path)
{
    // Closing first makes a second Listen drop the earlier socket and its senders.
    Close();
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address;
    if (!UnixSocketAddress(target, address))
        return false;
    // Made in a folder only this user can enter, closed to others there,
    // then moved into place: no moment when another user could connect.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.zel-socket-XXXXXX";
    // mkdtemp replaces the XXXXXX and creates the folder with mode 0700.
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray made = folder + "/s";
    const int fd = NewSocket();
    // Each step runs only when the one before it succeeded. The rename replaces any file at the
    // target in one step.
    bool ok = fd >= 0 && UnixSocketAddress(made, address)
        && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 16) == 0
        && ::rename(made.constData(), target.constData()) == 0;
    ::unlink(made.constData()); // left only when something failed
    ::rmdir(folder.constData());
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void LocalRequestServer::Close()
{
    // Destroying each Peer closes its connection without a delivery. This happens even when the
    // server is not listening.
    m_peers.clear();
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(QFile::encodeName(m_path).constData());
    m_path.clear();
}

void LocalRequestServer::Accept()
{
    for (;;) {
        // The listening socket is non-blocking, so this loop takes every waiting connection and
        // stops at EAGAIN.
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // none left, or the sender has gone again
        }
        auto peer = std::make_unique<Peer>();
        Peer *p = peer.get();
        p->fd = fd;
        p->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(p->notifier, &QSocketNotifier::activated, this, [this, p] { Read(p); });
        p->timeout = new QTimer(this);
        p->timeout->setSingleShot(true);
        connect(p->timeout, &QTimer::timeout, this, [this, p] { Finish(p, false); });
        // The timer starts at accept, so m_peerTimeoutMs limits the whole exchange, not each read.
        p->timeout->start(m_peerTimeoutMs);
        m_peers.push_back(std::move(peer));
    }
}

void LocalRequestServer::Read(Peer *peer)
{
    for (;;) {
        char buffer[512];
        // Reading stops one byte past the limit, so an overlong text can be detected. With
        // m_maxBytes 1000 and 990 bytes held, room is 11.
        const qsizetype room = std::min<qsizetype>(qsizetype(sizeof buffer), m_maxBytes + 1 - peer->text.size());
        const ssize_t n = ::read(peer->fd, buffer, size_t(room));
        if (n > 0) {
            peer->text.append(buffer, qsizetype(n));
            // The zero byte is checked before the size limit, and bytes after it are dropped. A
            // zero arriving as byte m_maxBytes + 1 still delivers the m_maxBytes bytes before it.
            if (const qsizetype end = peer->text.indexOf('\0'); end >= 0) {
                peer->text.truncate(end);
                return Finish(peer, true);
            }
            if (peer->text.size() > m_maxBytes)
                return Finish(peer, false);
            continue;
        }
        if (n == 0)
            return Finish(peer, true); // the sender closed: its text is whole
        if (errno == EINTR)
            continue;
        // EAGAIN means nothing more for now; the notifier calls Read again when data arrives.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            Finish(peer, false);
        return;
    }
}

void LocalRequestServer::Finish(Peer *peer, bool deliver)
{
    // Returns quietly when the peer is no longer held.
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [peer](const auto &p) { return p.get() == peer; });
    if (it == m_peers.end())
        return;
    // The text is copied before the erase, because erasing destroys the Peer that owns it.
    const QByteArray text = peer->text;
    m_peers.erase(it); // closes the connection: the sender's wait ends
    // Last: the handler may end the process or close this server.
    if (deliver && !text.isEmpty() && m_onText)
        m_onText(text);
}

bool SendLocalRequest(const QString &path, const QByteArray &text, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // One deadline covers the connect, the send and the wait for the close.
    const auto left = [&] { return qint64(timeoutMs) - clock.elapsed(); };
    sockaddr_un address;
    if (!UnixSocketAddress(QFile::encodeName(path), address))
        return false;
    const int fd = NewSocket();
    if (fd < 0)
        return false;
    // A server whose queue of connections is full answers EAGAIN: retried
    // until the deadline.
    bool connected = false;
    // Any error other than EAGAIN or EINTR, such as no server at the path, ends the attempts at
    // once.
    while (!connected && left() > 0) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            connected = true;
        else if (errno == EAGAIN || errno == EINTR)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(10, left())));
        else
            break;
    }
    QByteArray payload = text;
    payload.append('\0');
    qsizetype sent = 0;
    while (connected && sent < payload.size()) {
        // MSG_NOSIGNAL makes a closed server show up as an error from send instead of a SIGPIPE,
        // and that error ends the loop.
        const ssize_t n = ::send(fd, payload.constData() + sent, size_t(payload.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, left()))
            continue;
        else
            break;
    }
    // The whole payload must be written, including the zero byte.
    const bool written = connected && sent == payload.size();
    if (written) {
        // The server closes once it has the text.
        ::shutdown(fd, SHUT_WR);
        char scratch[64];
        // Reads until the server closes, an error occurs or the deadline passes; any bytes read
        // are discarded. This wait does not change the result.
        while (WaitFor(fd, POLLIN, left())) {
            const ssize_t n = ::read(fd, scratch, sizeof scratch);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                break;
        }
    }
    ::close(fd);
    return written;
}

} // namespace zel
