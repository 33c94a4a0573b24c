/*
 * Turns Qt's asynchronous replies into blocking calls. Send builds each request with fixed headers
 * and with no cookies or cache; WaitForFinished spins a local event loop until that reply
 * finishes; Head and Get then read the result from it. Abort shares m_aborted and m_current with
 * the waiting call: it sets the flag at once and queues an abort of the running reply onto the
 * fetcher's thread, and once the flag is set every later Head and Get fails without sending.
 * Replies are held by ReplyPtr.
 */
#include "httpfetcher.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace zel::upd {

namespace {
// Disconnecting first keeps the lambdas in Get, which capture its locals by reference, from
// running after Get has returned; deleteLater defers the deletion to the event loop instead of
// deleting the reply on the spot.
struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        reply->disconnect();
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

const QString kAbortedText = QStringLiteral("Operation aborted.");
} // namespace

HttpFetcher::HttpFetcher(std::chrono::milliseconds transferTimeout, QObject *parent)
    : QObject(parent)
    , m_net(new QNetworkAccessManager(this))
    , m_transferTimeout(transferTimeout)
{
    // Nothing is stored between requests.
    m_net->setCookieJar(nullptr);
    // With both the cookie jar and the cache removed, no response is reused or remembered across
    // requests.
    m_net->setCache(nullptr);
}

HttpFetcher::~HttpFetcher() = default;

QNetworkReply *HttpFetcher::Send(const QUrl &url, bool head)
{
    QNetworkRequest request(url);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setRawHeader("Connection", "Keep-Alive");
    request.setRawHeader("Accept", "text/html, */*");
    // The size check compares the bytes on disk with the announced length,
    // so the body must arrive as stored, never transparently decompressed.
    request.setRawHeader("Accept-Encoding", "identity");
    // Manual cookie control on both sides means no cookie is sent or stored for these requests.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The headers above are HTTP/1.1 ones.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The timeout is given to Qt in milliseconds as an int.
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    return head ? m_net->head(request) : m_net->get(request);
}

void HttpFetcher::WaitForFinished(QNetworkReply *reply)
{
    // m_current is set before the flag is read: an Abort whose queued lambda ran before this point
    // found no reply, so the flag check here aborts it instead.
    m_current = reply;
    if (m_aborted)
        reply->abort();
    // An abort can finish the reply at once, and its finished signal would then never reach a loop
    // started afterwards, so the loop runs only for a reply still in progress.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    m_current = nullptr;
}

// The flag is atomic and takes effect at once from any thread; the queued lambda runs on this
// object's thread, the only one that touches m_current.
void HttpFetcher::Abort()
{
    m_aborted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_current)
                m_current->abort();
        },
        Qt::QueuedConnection);
}

HeadResult HttpFetcher::Head(const QUrl &url)
{
    // After Abort nothing more is sent; the call fails with the fixed text.
    if (m_aborted)
        return {false, -1, kAbortedText};
    ReplyPtr reply(Send(url, true));
    WaitForFinished(reply.get());
    if (reply->error() != QNetworkReply::NoError)
        return {false, -1, reply->errorString()};
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 size = length.toLongLong(&ok);
    // A missing or unparsable Content-Length still counts as success, with -1 as the length.
    return {true, length.isValid() && ok ? size : -1, {}};
}

GetResult HttpFetcher::Get(const QUrl &url, QIODevice &sink, qint64 maxBytes,
                           const std::function<void(qint64, qint64)> &progress)
{
    if (m_aborted)
        return {false, kAbortedText};
    ReplyPtr reply(Send(url, false));
    QString writeError;
    qint64 received = 0;
    // For a maxBytes of 1000 the text reads "The server sent more than the 1000 bytes announced."
    const QString tooLong = QStringLiteral("The server sent more than the %1 bytes announced.").arg(maxBytes);
    // A length announced in the headers above maxBytes stops the transfer before any body is
    // written.
    connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maxBytes && writeError.isEmpty()) {
            writeError = tooLong;
            reply->abort();
        }
    });
    // Progress is reported for every piece that arrives: the reply's own
    // progress signal is rate-limited and stays silent while a stalled
    // transfer waits.
    connect(reply.get(), &QNetworkReply::readyRead, this, [&] {
        // The data is read even after an error, so nothing stays buffered in the reply.
        const QByteArray data = reply->readAll();
        if (!writeError.isEmpty())
            return;
        // Nothing past the limit is written.
        if (data.size() > maxBytes - received) {
            writeError = tooLong;
            reply->abort();
            return;
        }
        if (sink.write(data) != data.size()) {
            writeError = sink.errorString();
            reply->abort();
            return;
        }
        received += data.size();
        if (progress) {
            bool known = false;
            const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            progress(received, known ? total : -1);
        }
    });
    WaitForFinished(reply.get());
    // The own error comes first, because the abort it caused makes the reply report a cancellation
    // that would hide the real reason.
    if (!writeError.isEmpty())
        return {false, writeError};
    if (reply->error() != QNetworkReply::NoError)
        return {false, reply->errorString()};
    // Data still buffered when the reply finished never went through readyRead, so it gets the
    // same limit and write checks here.
    const QByteArray rest = reply->readAll();
    if (rest.size() > maxBytes - received)
        return {false, tooLong};
    if (sink.write(rest) != rest.size())
        return {false, sink.errorString()};
    received += rest.size();
    // A server that closes early does not always make the reply fail; the
    // announced length is the only proof the body arrived whole.
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // With 5000 announced and 4096 received the result is "The connection closed after 4096 of
    // 5000 bytes."
    if (known && received != announced)
        return {false, QStringLiteral("The connection closed after %1 of %2 bytes.").arg(received).arg(announced)};
    return {true, {}};
}

} // namespace zel::upd
