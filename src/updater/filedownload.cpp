// Downloading one file of a run: its size first (HEAD, with retries), then
// the file itself, then the size check; and the signature beside it.

#include "updater/httpfetcher.h"
#include "updater/signature.h"
#include "updater/updaterengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace zel::upd {

namespace {
constexpr int kHeadTries = 3;
// The most a file may bring when no size was announced; a release's largest
// file is a few megabytes.
constexpr qint64 kUnannouncedLimit = 256LL * 1024 * 1024;
} // namespace

bool UpdateRun::HeadSize(int iCnt, const QString &url, const QString &name, qint64 &serverSize)
{
    for (int attempt = 1; attempt <= kHeadTries; ++attempt) {
        if (Stopping())
            return false;
        const HeadResult head = m_http->Head(QUrl(url));
        if (!head.ok) {
            if (attempt == kHeadTries)
                emit Memo_Add(QStringLiteral("FILE HEAD CONFIRM ERROR : ") + head.error);
            continue;
        }
        serverSize = head.contentLength;
        if (iCnt != 0)
            emit FileShown(QStringLiteral("%1 - File : %2[Size:%3byte]").arg(iCnt).arg(name, SizeText(serverSize)));
        if (serverSize != -1)
            return true;
        emit Memo_Add(QStringLiteral("FILE FIND ERROR : ") + name);
        if (attempt < kHeadTries)
            Wait(m_config.timing.headRetryWait);
    }
    return false;
}

bool UpdateRun::C_HTTP_File(int iCnt, const QString &sHttpFile, const QString &sLocalFile, const QString &target)
{
    const QString name = ShownName(sLocalFile);
    const QString url = m_config.baseUrl + EscapedServerPath(sHttpFile);
    qint64 serverSize = -1;
    if (!HeadSize(iCnt, url, name, serverSize))
        return false;

    const auto failed = [&](const QString &error) {
        emit Memo_Add(QStringLiteral("FAILED TO RECEIVE FILE!(%1)").arg(name));
        emit Memo_Add(error);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return failed(QStringLiteral("Cannot create the folder of %1").arg(QDir::toNativeSeparators(target)));
    // The file appears only once it has arrived whole.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    emit ProgressChanged(0, serverSize);
    // The download stops as soon as it passes the announced size: the size
    // and signature checks come only after it.
    const qint64 limit = serverSize >= 0 ? serverSize : kUnannouncedLimit;
    const GetResult got = m_http->Get(QUrl(url), file, limit, [this, serverSize](qint64 received, qint64 total) {
        emit ProgressChanged(received, total > 0 ? total : serverSize);
    });
    emit ProgressChanged(0, serverSize);
    if (!got.ok) {
        file.cancelWriting();
        return failed(got.error);
    }
    if (!file.commit())
        return failed(file.errorString());

    const qint64 localSize = X_File_Size(target);
    if (localSize != serverSize) {
        emit Memo_Add(QStringLiteral("FILE SIZE CHECK ERROR : Server(%1Byte)       Local(%2Byte)")
                          .arg(SizeText(serverSize), SizeText(localSize)));
        // A file of the wrong size is never used.
        QFile::remove(target);
        return false;
    }
    return true;
}

bool UpdateRun::FetchSigned(int iCnt, const QString &version, const QString &fileName, const QString &target)
{
    return FetchVerified(iCnt, u'/' + version + u'/' + fileName, version, fileName, target);
}

bool UpdateRun::FetchVerified(int iCnt, const QString &serverPath, const QString &version, const QString &fileName,
                              const QString &target)
{
    const QString signatureFile = target + kSignatureSuffix;
    if (!C_HTTP_File(iCnt, serverPath, fileName, target)
        || !C_HTTP_File(0, serverPath + kSignatureSuffix, fileName + kSignatureSuffix, signatureFile))
        return false;
    const SignatureCheck check = VerifyFileSignature(m_config.publicKey, version, fileName, target, signatureFile);
    if (check == SignatureCheck::Valid)
        return true;
    emit Memo_Add(QStringLiteral("SIGNATURE ERROR : %1 (%2)").arg(fileName, SignatureCheckText(check)));
    // A file that fails its check is never used.
    QFile::remove(target);
    return false;
}

} // namespace zel::upd
