#include "updaterengine.h"

#include "core/ini.h"
#include "updater/httpfetcher.h"
#include "updater/platform/processcontrol.h"
#include "updater/signature.h"
#include "updater/stagedinstall.h"
#include "updater/updatersettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <vector>

namespace zel::upd {

namespace {
const QString kTopIni = QStringLiteral("ZEL100.INI");
const QString kVersionKey = QStringLiteral("VERSION");
const QString kListSection = QStringLiteral("LIST");
// How often the run looks whether the editor has ended.
constexpr milliseconds kPollStep {20};
} // namespace

UpdateRun::UpdateRun(UpdaterConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{ }

UpdateRun::~UpdateRun() = default;

UpdateOutcome UpdateRun::Run()
{
    m_http = std::make_unique<HttpFetcher>(m_config.timing.transferTimeout);
    if (m_stop)
        m_http->Abort();
    const UpdateOutcome outcome = RunSteps();
    emit ProgressChanged(0, 0);
    emit Finished(outcome);
    return outcome;
}

void UpdateRun::RequestStop()
{
    m_stop = true;
    // Runs on the run's own thread, inside whichever wait it is in.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_http)
                m_http->Abort();
            if (m_waitLoop)
                m_waitLoop->quit();
        },
        Qt::QueuedConnection);
}

UpdateOutcome UpdateRun::RunSteps()
{
    emit Memo_Add(QStringLiteral("START"));
    if (m_config.packageManaged) {
        emit Memo_Add(QStringLiteral("The package manager updates this installation."));
        return UpdateOutcome::Stopped;
    }
    const QString setup = SetupFile(m_config.programPath);
    const QString topIni = m_config.programPath + QStringLiteral("Down/") + kTopIni;
    // Signed like every release file (with no version: it names the
    // version), so that only the publisher decides what is published.
    if (!FetchVerified(0, kTopIni, QString(), kTopIni, topIni)) {
        emit Memo_Add(QStringLiteral("RECEIVED ERROR.[File:%1]").arg(kTopIni));
        return UpdateOutcome::Stopped;
    }

    const QString installed = X_Ini_Read(setup, kSetupSection, kVersionKey, QStringLiteral("0000"));
    const QString published = X_Ini_Read(topIni, kSetupSection, kVersionKey, QStringLiteral("0000"));
    emit Memo_Add(QString());
    emit Memo_Add(QStringLiteral("VERSION : ") + published);
    emit Memo_Add(QString());
    // The version becomes a folder name and part of every server path.
    if (!IsSafeVersionText(published)) {
        emit Memo_Add(QStringLiteral("RECEIVED ERROR.[File:%1]").arg(kTopIni));
        return UpdateOutcome::Stopped;
    }

    const bool older = IsNewerVersion(published, installed);
    if (older && m_config.allowOlder) {
        emit Memo_Add(QStringLiteral("OLDER VERSION : installed on request."));
    } else if (!IsNewerVersion(installed, published)) {
        // An older published version is never recorded: a lowered record
        // would let an older signed release pass as newer on the next run.
        if (!older)
            X_Ini_Write(setup, kSetupSection, kVersionKey, published);
        emit Memo_Add(QStringLiteral("LAST VERSION."));
        return UpdateOutcome::LastVersion;
    }

    const QString listName = published + QStringLiteral(".INI");
    const auto listFile = DownloadTarget(m_config.programPath, published, listName);
    if (!listFile || !FetchSigned(0, published, listName, *listFile)) {
        emit Memo_Add(QStringLiteral("RECEIVED ERROR.[File:%1]").arg(listName));
        return UpdateOutcome::Stopped;
    }

    StopEditor();
    return InstallRelease(published, *listFile);
}

UpdateOutcome UpdateRun::InstallRelease(const QString &version, const QString &listFile)
{
    struct Fetched
    {
        QString name;
        QString downloaded;
        QString target;
    };
    std::vector<Fetched> files;
    const IniFile list = IniFile::Load(listFile);
    // A list that cannot be read is no empty release.
    if (!list.Loaded()) {
        emit Memo_Add(QStringLiteral("   Configuration file error. --- "));
        return UpdateOutcome::Stopped;
    }
    const int count = X_Str_To_Int(list.Read(kListSection, QStringLiteral("FILE"), QStringLiteral("0")));
    for (int k = 1; k <= count; ++k) {
        if (Stopping())
            return UpdateOutcome::Stopped;
        QString name;
        QString folder;
        const bool split = Get_FileName(list.Read(kListSection, ListKey(k)), name, folder);
        const auto target = split ? CopyTarget(m_config.programPath, name, folder) : std::nullopt;
        const auto downloadTo = split ? DownloadTarget(m_config.programPath, version, name) : std::nullopt;
        if (!target || !downloadTo) {
            emit Memo_Add(QStringLiteral("   Configuration file error. --- "));
            return UpdateOutcome::Stopped;
        }
        emit Memo_Add(QStringLiteral("%1 : %2").arg(k, 2, 10, QChar(u'0')).arg(name));
        if (!FetchSigned(k, version, name, *downloadTo)) {
            emit Memo_Add(QStringLiteral("   ") + name + QStringLiteral(" : Failed to receive files."));
            return UpdateOutcome::Stopped;
        }
        files.push_back({name, *downloadTo, *target});
    }

    // Nothing is put in place before every file has arrived and passed its
    // check, and then all of them together.
    StagedInstall install;
    for (const Fetched &f : files) {
        if (Stopping() || !install.Stage(f.downloaded, f.target)) {
            emit Memo_Add(QStringLiteral("   ") + f.name + QStringLiteral(" : Failed to install files."));
            return UpdateOutcome::Stopped;
        }
    }
    QString failedTarget;
    if (Stopping() || !install.Commit(&failedTarget)) {
        emit Memo_Add(QStringLiteral("   ") + failedTarget + QStringLiteral(" : Failed to install files."));
        return UpdateOutcome::Stopped;
    }

    const QString down = m_config.programPath + QStringLiteral("Down/");
    X_Delete_Folder(down + version);
    QFile::remove(down + kTopIni);
    QFile::remove(down + kTopIni + kSignatureSuffix);
    X_Ini_Write(SetupFile(m_config.programPath), kSetupSection, kVersionKey, version);
    emit Memo_Add(QString());
    emit Memo_Add(QStringLiteral("UPGRADE OK!"));
    return UpdateOutcome::Upgraded;
}

QString UpdateRun::EditorPath() const
{
    // The kernel names a process's program by its real path.
    const QString folder = QFileInfo(m_config.programPath).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(m_config.programPath) : folder) + u'/' + m_config.editorFileName;
}

void UpdateRun::StopEditor()
{
    // Only the editor of this program folder: one started from another
    // folder, or by another session, is none of this run's business.
    const QString exe = EditorPath();
    const auto ended = [&exe] { return FindProcesses(exe).empty(); };
    // Asked first, so it can let go of the device; ended by force only when
    // it does not.
    if (!ended() && SendInstanceRequest(m_config.editorInstanceName, kQuitRequestText, 1000))
        PollUntil(ended, m_config.timing.editorQuitDeadline);
    if (!ended()) {
        X_KillTask(exe);
        PollUntil(ended, m_config.timing.editorQuitDeadline);
    }
    Wait(m_config.timing.afterKillWait);
}

void UpdateRun::Wait(milliseconds ms)
{
    if (m_config.wait) {
        m_config.wait(ms);
        return;
    }
    if (Stopping() || ms.count() <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    m_waitLoop = &loop;
    loop.exec();
    m_waitLoop = nullptr;
}

void UpdateRun::PollUntil(const std::function<bool()> &done, milliseconds deadline)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && !Stopping() && clock.elapsed() < deadline.count()) {
        QEventLoop loop;
        QTimer::singleShot(kPollStep, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace zel::upd
