#pragma once

// Blocking HEAD and GET over Qt Network for the update run, which reads as
// a sequence of steps. Each call runs a local event loop on the calling
// thread until its reply ends, so the thread must not be one whose other
// work could re-enter the run.

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace zel::upd {

struct HeadResult
{
    bool ok = false;
    qint64 contentLength = -1; // -1 when the reply names none
    QString error;
};

struct GetResult
{
    bool ok = false;
    QString error;
};

class HttpFetcher : public QObject
{
    Q_OBJECT
public:
    // A transfer that receives nothing for transferTimeout is aborted.
    explicit HttpFetcher(std::chrono::milliseconds transferTimeout, QObject *parent = nullptr);
    ~HttpFetcher() override;

    HeadResult Head(const QUrl &url);
    // Writes the body into sink as it arrives; progress gets the bytes so far
    // and the announced total (-1 when none). A body that announces, or
    // reaches, more than maxBytes is cut off there and the transfer fails,
    // so a server can never fill the disk.
    GetResult Get(const QUrl &url, QIODevice &sink, qint64 maxBytes,
                  const std::function<void(qint64, qint64)> &progress);

    // From any thread: ends the request in progress (it fails) and every
    // later one.
    void Abort();

private:
    QNetworkReply *Send(const QUrl &url, bool head);
    void WaitForFinished(QNetworkReply *reply);

    QNetworkAccessManager *m_net;
    std::chrono::milliseconds m_transferTimeout;
    QNetworkReply *m_current = nullptr;
    std::atomic_bool m_aborted {false};
};

} // namespace zel::upd
