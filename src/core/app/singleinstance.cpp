#include "singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace zel {

namespace {
// A peer that connects and never finishes its text is dropped after this.
constexpr int kRequestTimeoutMs = 5000;

QString LockFilePath(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"));
}
} // namespace

bool IsQuitRequest(const QByteArray &data)
{
    const qsizetype end = data.indexOf('\0');
    const QByteArray text = end < 0 ? data : data.left(end);
    return text.startsWith(kQuitRequestText);
}

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_onQuit([] { EndProcessNow(0); })
{ }

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::Acquire()
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(LockFilePath(m_name));
    // Only a dead holder makes the lock stale; a copy may run for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);

    m_server = new QLocalServer(this);
    // Only this user's processes may ask the program to end.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of this name is a dead copy's leftover.
    QLocalServer::removeServer(m_name);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    m_server->listen(m_name);
    return true;
}

bool SingleInstance::Listening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequestData(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket); });
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            OnRequestData(socket);
    }
}

void SingleInstance::OnRequestData(QLocalSocket *socket)
{
    if (socket->property("zelDone").toBool())
        return;
    QByteArray text = socket->property("zelText").toByteArray();
    text += socket->read(kMaxRequestBytes + 1 - text.size());
    if (text.contains('\0')) {
        socket->setProperty("zelText", text);
        Finish(socket);
        return;
    }
    if (text.size() > kMaxRequestBytes) {
        socket->setProperty("zelDone", true);
        socket->abort();
        return;
    }
    socket->setProperty("zelText", text);
}

void SingleInstance::Finish(QLocalSocket *socket)
{
    if (socket->property("zelDone").toBool())
        return;
    socket->setProperty("zelDone", true);
    if (socket->bytesAvailable() > 0)
        socket->setProperty("zelText", socket->property("zelText").toByteArray() + socket->read(kMaxRequestBytes));
    const QByteArray text = socket->property("zelText").toByteArray();
    socket->deleteLater();
    if (text.isEmpty())
        return;
    if (IsQuitRequest(text)) {
        if (m_onQuit)
            m_onQuit();
    } else if (m_onIgnored) {
        const qsizetype end = text.indexOf('\0');
        m_onIgnored(end < 0 ? text : text.left(end));
    }
}

bool SendInstanceRequest(const QString &name, const QByteArray &text, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(text);
    socket.write(QByteArray(1, '\0'));
    const bool written = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

std::optional<int> RefuseSecondCopy(SingleInstance &instance,
                                    const std::function<void(const QString &, const QString &)> &tell)
{
    if (instance.Acquire())
        return std::nullopt;
    if (tell)
        tell(kAlreadyRunningText, QStringLiteral("Error"));
    return 0;
}

void EndProcessNow(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace zel
