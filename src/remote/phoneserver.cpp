/*
 * Serves the phone page and its WebSocket on one port. Guard accepts TCP connections, drops any
 * that hold too many unread bytes and caps how many plain HTTP connections stay open; Http checks
 * each request's token and either serves the embedded page or lets an upgrade become a WebSocket.
 * Accept rechecks the token, caps clients and registers each socket as an OscPeer with the OSC
 * engine, whose replies come back through the phone sink as JSON. Receive rate-limits and decodes
 * text messages, and a timer pushes the LED state to all clients when it changes, running only
 * while one is connected.
 */
#include "remote/phoneserver.h"

#include "core/link/linkclock.h"
#include "core/tracelog.h"
#include "remote/phonemessage.h"
#include "sections/inputswitches.h"
#include "state/store.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>

#include <sodium.h>

#include <deque>

namespace zel {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Qt resource path of the page, read once on the first page request.
const QString kPage = QStringLiteral(":/phone/index.html");

QByteArray PageBytes()
{
    QFile file(kPage);
    // An unreadable resource yields an empty page rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Answer(QHttpServerResponder &responder, Status status, const QByteArray &text)
{
    responder.write(text, {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}}, status);
}

} // namespace

bool TokenShown(const QString &token, const QUrlQuery &query, const QByteArray &authorization)
{
    // The query token is taken first; the Bearer header is read only when the query gives none.
    // Both end up as Latin-1 bytes before comparing.
    QByteArray given = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toLatin1();
    const QByteArray bearer("Bearer ");
    if (given.isEmpty() && authorization.startsWith(bearer))
        given = authorization.mid(bearer.size()).trimmed();
    const QByteArray wanted = token.toLatin1();
    // The length is no secret (always 32); the digits are compared in
    // constant time.
    return !wanted.isEmpty() && given.size() == wanted.size()
        && sodium_memcmp(given.constData(), wanted.constData(), std::size_t(wanted.size())) == 0;
}

// Hands Qt's HTTP server its connections, each dropped when it sends more
// than a request may hold. Qt's server keeps an unfinished request's bytes
// unread, so the bytes waiting are the request so far. Once a connection
// becomes a WebSocket Qt's server cuts every other tie to it, this one too,
// and the WebSocket's own limits take over. Of the connections that are not
// WebSockets only the newest kMaxOpenConnections stay open, so idle
// connections cannot pile up.
class PhoneServer::Guard : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

    // Tags the socket so incomingConnection stops counting it among open HTTP connections.
    static void MarkUpgraded(QTcpSocket *socket) { socket->setProperty(kUpgraded, true); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Parented to the Guard, so sockets still open are deleted with it.
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Checked on every read: unanswered bytes past kMaxRequestBytes abort the connection, so a
        // 20 KiB header block is cut at the read that crosses 16 KiB.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (socket->bytesAvailable() > kMaxRequestBytes)
                socket->abort();
        });
        // Pruned before counting: sockets already deleted, upgraded to WebSockets or no longer
        // connected leave the list, so only live HTTP connections count toward the limit.
        std::erase_if(m_open, [](const QPointer<QTcpSocket> &s) {
            return !s || s->property(kUpgraded).toBool() || s->state() != QAbstractSocket::ConnectedState;
        });
        // With kMaxOpenConnections live entries the oldest is aborted to make room, so the 33rd
        // connection closes the first.
        if (int(m_open.size()) >= kMaxOpenConnections) {
            m_open.front()->abort();
            m_open.pop_front();
        }
        m_open.emplace_back(socket);
        addPendingConnection(socket);
    }

private:
    static constexpr const char *kUpgraded = "zelUpgraded";
    std::deque<QPointer<QTcpSocket>> m_open;
};

// Every request is answered here: no router, one page.
class PhoneServer::Http : public QAbstractHttpServer
{
public:
    Http(PhoneServer &owner)
        : m_owner(owner)
    { }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString peer = socket->peerAddress().toString();
        // Qt's server asks here before it upgrades to a WebSocket: true lets
        // the upgrade go on (nothing may be written then), false closes the
        // connection after what was written.
        const bool upgrade = request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
        // Writes the answer, then returns false for an upgrade, so the connection closes after it
        // instead of upgrading, and true for a plain request, which marks it handled.
        const auto refuse = [&](Status status, const QByteArray &text) {
            QHttpServerResponder responder = makeResponder(request, socket);
            Answer(responder, status, text);
            return !upgrade;
        };
        // The encoded path and query are measured, so percent-escapes count at their escaped
        // length.
        if (request.url().toEncoded().size() > kMaxUrlChars)
            return refuse(Status::PayloadTooLarge, "request too long\n");
        if (!TokenShown(m_owner.m_token, request.query(), request.value("authorization"))) {
            const QString line = QStringLiteral("Phone %1 refused: %2 without a valid token")
                                     .arg(peer, upgrade ? QStringLiteral("WebSocket") : QStringLiteral("request"));
            // Once per address and kind: a guesser must not flood the log
            // window, and a scan must not fill the memory of who was told.
            if (m_logged.size() >= OscServer::kMaxPeers)
                m_logged.clear();
            // Once the memory reaches OscServer::kMaxPeers lines it is emptied whole, after which
            // a line already logged may be logged once more.
            if (!m_logged.contains(line)) {
                m_logged.insert(line);
                m_owner.m_log.Memo_Add(line);
            }
            return refuse(Status::Unauthorized, "the page needs its token\n");
        }
        // Any method but GET, or a GET with a body, is refused before the path is looked at.
        if (request.method() != QHttpServerRequest::Method::Get || !request.body().isEmpty())
            return refuse(Status::MethodNotAllowed, "only GET\n");
        if (request.url().path() != u"/")
            return refuse(Status::NotFound, "not found\n");
        // An upgrade that passed every check is marked so Guard stops counting it, and true lets
        // Qt's server hand it over as a WebSocket, which Accept then takes.
        if (upgrade) {
            Guard::MarkUpgraded(socket);
            return true;
        }
        // Read once, on the first page request, and kept for the program's life.
        static const QByteArray page = PageBytes();
        // The token is in the address: never cached, never sent on.
        QHttpServerResponder responder = makeResponder(request, socket);
        // The policy lets the page run only its inline style and script, connect to its own origin
        // or by WebSocket, and never be framed.
        responder.write(page,
                        {{"Content-Type", "text/html; charset=utf-8"},
                         {"Cache-Control", "no-store"},
                         {"Referrer-Policy", "no-referrer"},
                         {"X-Frame-Options", "DENY"},
                         {"Content-Security-Policy",
                          "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                          "connect-src 'self' ws: wss:"}},
                        Status::Ok);
        return true;
    }
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // A refused upgrade was answered already.
        if (!request.value("upgrade").isEmpty())
            return;
        QHttpServerResponder responder = makeResponder(request, socket);
        Answer(responder, Status::NotFound, "not found\n");
    }

private:
    PhoneServer &m_owner;
    QSet<QString> m_logged;
};

// Every OSC reply or change the engine sends to a phone peer is turned into JSON and routed to
// that peer's socket.
PhoneServer::PhoneServer(OscServer &engine, ParameterStore &store, LinkClock &clock, TraceSink &log, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_store(store)
    , m_clock(clock)
    , m_log(log)
{
    m_engine.SetPhoneSink([this](const OscPeer &peer, const OscMessage &message) { Send(peer, PhoneJsonOf(message)); });
    // Only configured here; Accept starts the timer and Drop stops it when the last client leaves.
    m_ledTimer.setInterval(kLedPollMs);
    connect(&m_ledTimer, &QTimer::timeout, this, &PhoneServer::PushLed);
}

PhoneServer::~PhoneServer()
{
    // The sink is cleared first so the engine keeps no callback into this object once it is gone.
    m_engine.SetPhoneSink({});
    for (auto &[socket, client] : m_clients) {
        // Disconnecting before the map is cleared keeps each socket's disconnected signal from
        // reaching Drop while it is being deleted.
        socket->disconnect(this);
        m_engine.Forget(client.peer);
    }
    m_clients.clear();
}

bool PhoneServer::Listen(const RemoteSettings &settings, const QString &token)
{
    // Port 0 means off and is not logged; an empty token is logged and also keeps the page off.
    if (settings.httpPort == 0)
        return false;
    if (token.isEmpty()) {
        m_log.Memo_Add(QStringLiteral("Phone: no token could be stored in Setup_ZEL100.INI; the page stays off"));
        return false;
    }
    m_token = token;
    // The Guard is parented to Http, so resetting m_http on a failed listen also deletes the
    // listener.
    m_http = std::make_unique<Http>(*this);
    connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this, &PhoneServer::Accept);
    auto *guard = new Guard(m_http.get());
    if (!guard->listen(QHostAddress(settings.bind), settings.httpPort)) {
        m_log.Memo_Add(QStringLiteral("Phone: cannot listen on %1 port %2: %3")
                           .arg(settings.bind)
                           .arg(settings.httpPort)
                           .arg(guard->errorString()));
        m_http.reset();
        return false;
    }
    // Only a Guard that listens is bound; m_port then holds the port actually opened, and a
    // nonzero port is what Listening reports as on.
    m_http->bind(guard);
    m_port = guard->serverPort();
    m_log.Memo_Add(QStringLiteral("Phone: page on http://%1:%2/ (the token is in Setup_ZEL100.INI)")
                       .arg(settings.bind)
                       .arg(m_port));
    return true;
}

void PhoneServer::Accept()
{
    // m_http is tested on each pass because it is null when Listen failed.
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
        const QString address = socket->peerAddress().toString();
        const QNetworkRequest request = socket->request();
        // The token is checked again on the WebSocket's own request URL and header.
        if (!TokenShown(m_token, QUrlQuery(socket->requestUrl()), request.rawHeader("Authorization"))) {
            m_log.Memo_Add(QStringLiteral("Phone %1 refused: WebSocket without a valid token").arg(address));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("token"));
            // Ownership leaves the unique_ptr so the closed socket is deleted by the event loop,
            // not inside this handler.
            socket.release()->deleteLater();
            continue;
        }
        if (Clients() >= kMaxClients) {
            m_log.Memo_Add(QStringLiteral("Phone %1 refused: %2 pages are open").arg(address).arg(kMaxClients));
            socket->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection, QStringLiteral("busy"));
            socket.release()->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingFrameSize(kMaxSocketBytes);
        socket->setMaxAllowedIncomingMessageSize(kMaxSocketBytes);
        // raw stays valid as the map key and in the connections after the unique_ptr moves into
        // the Client.
        QWebSocket *raw = socket.get();
        Client client;
        // The host text gets a running number, as in host#3, so two pages from one address stay
        // distinct peers.
        client.peer = OscPeer {QStringLiteral("%1#%2").arg(address).arg(m_nextClient++),
                               QString::number(socket->peerPort()), true};
        client.socket = std::move(socket);
        // Copied out before client is moved into the map.
        const OscPeer peer = client.peer;
        m_clients.emplace(raw, std::move(client));
        connect(raw, &QWebSocket::textMessageReceived, this,
                [this, raw](const QString &text) { Receive(raw, text.toUtf8()); });
        connect(raw, &QWebSocket::binaryMessageReceived, this, [this, raw](const QByteArray &) {
            SendTo(raw, {{QStringLiteral("error"), "text messages only"}});
        });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { Drop(raw); });
        // Each new page is subscribed as if it had sent /zel100/subscribe itself, then gets the
        // current LED state at once instead of waiting for a change.
        m_engine.Handle(OscMessage {QStringLiteral("/zel100/subscribe"), {}}, peer);
        SendTo(raw, LedState());
        // Starting the timer again while it runs restarts it; it keeps running until Drop removes
        // the last client.
        m_ledTimer.start();
    }
}

void PhoneServer::Receive(QWebSocket *socket, const QByteArray &text)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    Client &client = it->second;
    const qint64 now = m_clock.NowMs();
    // A fixed window that restarts once kRateWindowMs have passed since it began. With 100 per
    // 1000 ms, the 101st message in a window gets one error, and the 102nd onward are dropped
    // silently until the window restarts.
    if (now - client.rateStart >= kRateWindowMs) {
        client.rateStart = now;
        client.rateCount = 0;
    }
    if (++client.rateCount > kRateMessages) {
        // Told once per window, then quiet: answering a flood is a flood.
        if (client.rateCount == kRateMessages + 1)
            SendTo(socket, {{QStringLiteral("error"), "too many messages; slow down"}});
        return;
    }
    // Errors are logged and echoed back, the field list is answered here, and everything else goes
    // to the engine as this client's peer, whose replies return through the phone sink.
    const PhoneRequest request = DecodePhoneMessage(text);
    switch (request.kind) {
    case PhoneRequest::Kind::Error:
        m_log.Memo_Add(QStringLiteral("Phone %1 refused: %2").arg(client.peer.host, request.error));
        SendTo(socket, {{QStringLiteral("error"), request.error}});
        return;
    case PhoneRequest::Kind::FieldList:
        SendTo(socket, FieldList());
        return;
    case PhoneRequest::Kind::Osc:
        m_engine.Handle(request.message, client.peer);
        return;
    }
}

void PhoneServer::Drop(QWebSocket *socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    // The socket is deleted later because Drop runs from that socket's own disconnected signal.
    m_engine.Forget(it->second.peer);
    it->second.socket.release()->deleteLater();
    m_clients.erase(it);
    // With no page left, LED polling stops.
    if (m_clients.empty())
        m_ledTimer.stop();
}

void PhoneServer::Send(const OscPeer &peer, const QJsonObject &object)
{
    // A linear search by peer; a peer no longer in the map is ignored, so replies for a dropped
    // page go nowhere.
    for (auto &[socket, client] : m_clients) {
        if (client.peer == peer) {
            SendTo(socket, object);
            return;
        }
    }
}

void PhoneServer::SendTo(QWebSocket *socket, const QJsonObject &object)
{
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QJsonObject PhoneServer::FieldList() const
{
    QJsonArray fields;
    // Names and row counts of all fields, so the page can list them.
    for (const FieldRef &f : EveryField())
        fields.append(QJsonObject {{QStringLiteral("name"), OscFieldName(f)}, {QStringLiteral("rows"), FieldRows(f)}});
    return {{QStringLiteral("fields"), fields}};
}

QJsonObject PhoneServer::LedState() const
{
    const QJsonObject mutes {{QStringLiteral("mic"), Muted(m_store, MuteChannel::Mic)},
                             {QStringLiteral("music"), Muted(m_store, MuteChannel::Music)},
                             {QStringLiteral("effect"), Muted(m_store, MuteChannel::Effect)}};
    return {{QStringLiteral("led"), QJsonArray {m_store.P_sLED_Line1, m_store.P_sLED_Line2}},
            {QStringLiteral("online"), m_store.Link.P_bUSB_OpenYn.load()},
            {QStringLiteral("mutes"), mutes}};
}

void PhoneServer::PushLed()
{
    const QJsonObject now = LedState();
    // QJsonObject equality compares contents, so a push goes out only when some value differs from
    // the last one sent; a new client gets its state directly in Accept.
    if (now == m_ledSent)
        return;
    m_ledSent = now;
    for (auto &[socket, client] : m_clients)
        SendTo(socket, now);
}

} // namespace zel
