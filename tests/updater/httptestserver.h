#pragma once

// A small HTTP/1.1 server on loopback for the updater's tests. It serves
// files from memory and can misbehave the ways a real server does: no
// Content-Length, a HEAD size that differs from the body, a body cut short,
// an error status, a body held half-sent until the test lets it go, a body
// streamed without end in sight.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace zel::test {

struct HttpRoute
{
    QByteArray body;
    int status = 200;
    bool headLength = true; // HEAD names a Content-Length
    qint64 headSize = -1; // the size HEAD names; -1: the body's size
    qint64 cutAfter = -1; // GET: close after this many body bytes (length still announced)
    bool hold = false; // GET: send half the body, the rest on Release()
    qint64 streamBytes = -1; // GET: this many filler bytes instead of the body, with no length named
    QByteArray extraHeaders; // raw header lines, each ending with "\r\n"
};

struct HttpRequest
{
    QByteArray method;
    QByteArray path; // as sent, still escaped
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpTestServer(QObject *parent = nullptr);
    ~HttpTestServer() override;

    bool Start();
    QString Origin() const; // "http://127.0.0.1:<port>"

    // Routes are keyed by the path as requested (escaped).
    HttpRoute &Route(const QByteArray &path) { return m_routes[path]; }
    void Serve(const QByteArray &path, const QByteArray &body) { m_routes[path].body = body; }
    void Remove(const QByteArray &path) { m_routes.remove(path); }

    const QList<HttpRequest> &Requests() const { return m_requests; }
    int Count(const QByteArray &method, const QByteArray &path) const;
    // Whether a held body has started.
    bool Holding() const { return !m_held.isEmpty(); }
    // Sends the rest of every held body.
    void Release();
    // Bytes of streamed bodies the client has taken so far.
    qint64 Streamed() const { return m_streamed; }

private:
    void OnConnection();
    void OnData(QTcpSocket *socket);
    void Respond(QTcpSocket *socket, const HttpRequest &request);
    void Stream(QTcpSocket *socket, qint64 bytes);

    QTcpServer *m_server;
    QMap<QByteArray, HttpRoute> m_routes;
    QList<HttpRequest> m_requests;
    QList<QPair<QTcpSocket *, QByteArray>> m_held;
    qint64 m_streamed = 0;
};

} // namespace zel::test
