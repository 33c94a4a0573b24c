#pragma once

// One update run: compare the installed version with the published one and,
// when the published one is newer, stop the editor, download and check every
// listed file and put them in place together. Everything is reported through
// the signals; the window only shows them.

#include "core/app/singleinstance.h"
#include "updater/updaterrules.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QEventLoop;

namespace zel::upd {

class HttpFetcher;

using std::chrono::milliseconds;

// The waits of a run. Tests shorten them; the program uses these.
struct UpdaterTiming
{
    milliseconds headRetryWait {3000}; // after a HEAD that named no size
    milliseconds afterKillWait {770}; // after the editor was stopped
    milliseconds editorQuitDeadline {10000}; // for the editor to end on its quit request
    milliseconds transferTimeout {30000}; // a transfer silent this long fails
};

struct UpdaterConfig
{
    QString programPath; // with a trailing "/"
    QString baseUrl; // ends with "/ZEL/ZEL100/"
    QByteArray publicKey;
    // A system package owns the program's files: the run replaces none.
    bool packageManaged = false;
    // The user asked for the published release even when it is older than
    // the installed one (going back on purpose). Without it an older
    // release is never installed.
    bool allowOlder = false;
    QString editorFileName = kEditorFileName;
    QString editorInstanceName = kInstanceName;
    UpdaterTiming timing;
    // The fixed waits (headRetryWait, afterKillWait); when empty, a wait that
    // keeps this thread's events flowing and ends early on RequestStop.
    std::function<void(milliseconds)> wait;
};

enum class UpdateOutcome {
    Stopped, // an error stopped the run; nothing was put in place, VERSION unchanged
    LastVersion, // nothing newer: VERSION now holds the published version
    Upgraded, // every listed file is in place and VERSION is the new version
};

class UpdateRun : public QObject
{
    Q_OBJECT
public:
    explicit UpdateRun(UpdaterConfig config, QObject *parent = nullptr);
    ~UpdateRun() override;

    // The whole run, on the calling thread (see HttpFetcher).
    UpdateOutcome Run();

    // From any thread: ends the run as soon as possible, as Stopped.
    void RequestStop();

    // Downloads base URL + sHttpFile into target (whole or not at all); iCnt
    // non-zero shows the download as entry iCnt. The log says what failed.
    bool C_HTTP_File(int iCnt, const QString &sHttpFile, const QString &sLocalFile, const QString &target);

signals:
    void Memo_Add(const QString &sT);
    // The text of the current download ("1 - File : ...").
    void FileShown(const QString &text);
    // Progress of the current transfer; maximum 0 means no transfer.
    void ProgressChanged(qint64 position, qint64 maximum);
    void Finished(zel::upd::UpdateOutcome outcome);

private:
    UpdateOutcome RunSteps();
    UpdateOutcome InstallRelease(const QString &version, const QString &listFile);
    bool FetchSigned(int iCnt, const QString &version, const QString &fileName, const QString &target);
    bool FetchVerified(int iCnt, const QString &serverPath, const QString &version, const QString &fileName,
                       const QString &target);
    bool HeadSize(int iCnt, const QString &url, const QString &name, qint64 &serverSize);
    void StopEditor();
    QString EditorPath() const;
    void Wait(milliseconds ms);
    void PollUntil(const std::function<bool()> &done, milliseconds deadline);
    bool Stopping() const { return m_stop; }

    UpdaterConfig m_config;
    std::unique_ptr<HttpFetcher> m_http;
    std::atomic_bool m_stop {false};
    QEventLoop *m_waitLoop = nullptr;
};

} // namespace zel::upd
