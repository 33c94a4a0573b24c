#pragma once

// The phone page: one HTTP port serving one page from the program's own
// resources, and the WebSocket that page opens on the same port (Qt's
// HttpServer hands an upgrade request over as a WebSocket, so a phone needs
// one port and one firewall rule). Every request and every WebSocket must
// show the token; without it the answer is 401 and the WebSocket is closed
// before it is heard. WebSocket requests take the OSC surface's road (the
// same decoder of values, refusals, send spacing, undo steps and change
// feed); the page also gets the LED's two lines, ON-LINE/OFF-LINE and the
// mutes whenever they change.

#include "remote/oscserver.h"
#include "remote/remotesettings.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

class QWebSocket;
class QUrlQuery;

namespace zel {

class LinkClock;
class TraceSink;
struct ParameterStore;

// Whether a request shows the token, as "?token=" or "Authorization: Bearer",
// compared in constant time.
bool TokenShown(const QString &token, const QUrlQuery &query, const QByteArray &authorization);

class PhoneServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxClients = 16;
    // Per WebSocket client: at most this many messages in kRateWindowMs.
    static constexpr int kRateMessages = 100;
    static constexpr qint64 kRateWindowMs = 1000;
    // How often the LED lines and the link state are looked at while a
    // page is connected.
    static constexpr int kLedPollMs = 50;
    // A request's path and query, and a WebSocket frame or message, past
    // these are refused.
    static constexpr int kMaxUrlChars = 2048;
    // What an HTTP connection may have sent and not yet had answered; past
    // it the connection is dropped before Qt's parser holds any more.
    static constexpr int kMaxRequestBytes = 16 * 1024;
    // HTTP connections (not WebSockets) open at once; a new one past this
    // closes the oldest.
    static constexpr int kMaxOpenConnections = 32;
    static constexpr int kMaxSocketBytes = 64 * 1024;

    PhoneServer(OscServer &engine, ParameterStore &store, LinkClock &clock, TraceSink &log, QObject *parent = nullptr);
    ~PhoneServer() override;

    // Listens on settings.bind:settings.httpPort when that is not 0 and the
    // token is not empty; false (the reason logged) otherwise.
    bool Listen(const RemoteSettings &settings, const QString &token);
    bool Listening() const { return m_port != 0; }
    quint16 Port() const { return m_port; }
    int Clients() const { return int(m_clients.size()); }

private:
    class Http;
    class Guard;
    struct Client
    {
        std::unique_ptr<QWebSocket> socket;
        OscPeer peer;
        qint64 rateStart = 0;
        int rateCount = 0;
    };

    void Accept();
    void Receive(QWebSocket *socket, const QByteArray &text);
    void Drop(QWebSocket *socket);
    void Send(const OscPeer &peer, const QJsonObject &object);
    void SendTo(QWebSocket *socket, const QJsonObject &object);
    QJsonObject FieldList() const;
    // The LED's two lines, ON-LINE or not, and the three mutes.
    QJsonObject LedState() const;
    void PushLed();

    OscServer &m_engine;
    ParameterStore &m_store;
    LinkClock &m_clock;
    TraceSink &m_log;
    QString m_token;
    std::unique_ptr<Http> m_http;
    quint16 m_port = 0;
    std::map<QWebSocket *, Client> m_clients;
    int m_nextClient = 1;
    QJsonObject m_ledSent;
    QTimer m_ledTimer;
};

} // namespace zel
