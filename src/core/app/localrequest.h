#pragma once

// Short requests between the user's own processes over a Unix-domain
// socket: one text per connection, ended by a zero byte (not part of the
// text) or by the sender closing. Plain sockets and a socket notifier
// rather than Qt Network: the program needs nothing else of it, and loading
// it (with the Kerberos and proxy libraries it pulls in) put milliseconds
// on every start.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace zel {

class LocalRequestServer : public QObject
{
    Q_OBJECT
public:
    using TextHandler = std::function<void(const QByteArray &text)>;

    // Each text ends up in onText, unless it is empty. A sender whose text
    // grows past maxBytes, or who has not finished within peerTimeoutMs, is
    // dropped without a delivery.
    LocalRequestServer(qsizetype maxBytes, int peerTimeoutMs, TextHandler onText, QObject *parent = nullptr);
    ~LocalRequestServer() override;

    // Listens at the path, replacing whatever file is there (the caller
    // makes sure no live server uses it). Only this user may connect: the
    // socket is made in a private folder, closed to others, and then moved
    // into place. False when the path cannot be used.
    bool Listen(const QString &path);
    bool Listening() const { return m_fd >= 0; }
    // Stops listening, drops every sender and removes the socket file.
    void Close();

private:
    struct Peer;
    void Accept();
    void Read(Peer *peer);
    // Ends a sender's connection; its text goes to the handler if deliver.
    void Finish(Peer *peer, bool deliver);

    qsizetype m_maxBytes;
    int m_peerTimeoutMs;
    TextHandler m_onText;
    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
};

// Sends the text, zero-terminated, to the server listening at the path and
// waits until the server has taken it (it closes the connection then), at
// most timeoutMs in all. Returns whether the whole text was written.
bool SendLocalRequest(const QString &path, const QByteArray &text, int timeoutMs);

} // namespace zel
