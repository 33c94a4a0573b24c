/*
 * Serves canned HTTP replies over loopback to the updater under test. OnConnection hooks each
 * accepted socket to OnData, which gathers bytes until the header block ends. It parses the
 * request line and headers into an HttpRequest, appends that to m_requests and hands it to
 * Respond. Respond picks the route by the raw path and shapes the reply from the route's fields;
 * most replies close the socket at once, held ones stay open until Release, and streamed ones
 * close once Stream has fed every byte. Start must succeed before Origin names a usable port.
 */
#include "httptestserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

namespace zel::test {

HttpTestServer::HttpTestServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // One signal can stand for several waiting connections, which is why OnConnection drains them
    // in a loop.
    connect(m_server, &QTcpServer::newConnection, this, &HttpTestServer::OnConnection);
}

HttpTestServer::~HttpTestServer() = default;

bool HttpTestServer::Start()
{
    // Port 0 lets the system pick a free port, which Origin reads back; after a failed listen the
    // port stays 0.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString HttpTestServer::Origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

int HttpTestServer::Count(const QByteArray &method, const QByteArray &path) const
{
    int n = 0;
    // Paths compare byte for byte, so callers pass the escaped form the client sent, such as
    // "/ZEL/ZEL100//0013/My%20Presets.zpr".
    for (const HttpRequest &r : m_requests)
        n += r.method == method && r.path == path ? 1 : 0;
    return n;
}

void HttpTestServer::Release()
{
    // Works on a copy and empties m_held first, so Holding() turns false and the list is not
    // changed while it is walked.
    const auto held = m_held;
    m_held.clear();
    for (const auto &[socket, rest] : held) {
        socket->write(rest);
        socket->disconnectFromHost();
    }
}

void HttpTestServer::OnConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpTestServer::OnData(QTcpSocket *socket)
{
    // Bytes from earlier readyRead calls wait in a dynamic property on the socket, so no
    // per-socket map is needed.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // One request per connection: every reply closes it.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The blank line ending the headers has not arrived yet; keep what came and wait for more.
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // For "GET /ZEL/a HTTP/1.1\r" this gives method "GET" and path "/ZEL/a"; trimmed drops the
    // trailing carriage return.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    HttpRequest request;
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Lines with no name before a colon are skipped; a repeated header keeps its last value.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    socket->setProperty("buffer", QByteArray());
    Respond(socket, request);
}

void HttpTestServer::Respond(QTcpSocket *socket, const HttpRequest &request)
{
    const bool head = request.method == "HEAD";
    const auto found = m_routes.constFind(request.path);
    if (found == m_routes.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const HttpRoute &route = *found;
    // Every status but 200 is sent with the reason "Error".
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status == 200 ? " OK" : " Error")
        + "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n" + route.extraHeaders;
    // A HEAD with headSize set announces that size, while a GET always announces the body's real
    // size, so headSize 1234 with a 12-byte body makes the two disagree.
    const qint64 size = head && route.headSize >= 0 ? route.headSize : route.body.size();
    const bool stream = !head && route.streamBytes >= 0;
    // No Content-Length when streaming, or on a HEAD whose route turns headLength off.
    if ((!head || route.headLength) && !stream)
        reply += "Content-Length: " + QByteArray::number(size) + "\r\n";
    reply += "\r\n";
    if (head || route.status != 200) {
        socket->write(reply);
        socket->disconnectFromHost();
        return;
    }
    if (stream) {
        socket->write(reply);
        Stream(socket, route.streamBytes);
        return;
    }
    if (route.hold) {
        // For a 12-byte body, 6 bytes go now and the other 6 are kept with the socket until
        // Release; the socket stays open.
        const qsizetype half = route.body.size() / 2;
        socket->write(reply + route.body.left(half));
        socket->flush();
        m_held.append({socket, route.body.mid(half)});
        return;
    }
    // The full length was announced above, so with cutAfter 30000 on a 70000-byte body the client
    // sees the connection close 40000 bytes short.
    socket->write(reply + (route.cutAfter >= 0 ? route.body.left(route.cutAfter) : route.body));
    if (route.cutAfter >= 0)
        socket->flush();
    socket->disconnectFromHost();
}

void HttpTestServer::Stream(QTcpSocket *socket, qint64 bytes)
{
    // Fed as the client takes it, so that what it took can be counted.
    static constexpr qint64 kChunk = 64 * 1024;
    // The count is shared so the feed lambda, copied into the bytesWritten handler, keeps one
    // running total.
    auto remaining = std::make_shared<qint64>(bytes);
    const auto feed = [this, socket, remaining] {
        // At most four chunks wait in the socket, so writing follows the client's reading and
        // m_streamed stays close to what it took.
        while (*remaining > 0 && socket->bytesToWrite() < 4 * kChunk) {
            const qint64 n = std::min(kChunk, *remaining);
            socket->write(QByteArray(n, 'S'));
            *remaining -= n;
        }
        if (*remaining == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [this, feed](qint64 written) {
        // One total over every streamed socket, read through Streamed().
        m_streamed += written;
        feed();
    });
    feed();
}

} // namespace zel::test
