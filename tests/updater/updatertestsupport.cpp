#include "updatertestsupport.h"

#include "core/ini.h"
#include "updater/platform/processcontrol.h"
#include "updater/updaterrules.h"
#include "updater/updatersettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace zel::test {

namespace {
// Gives an empty array when the file cannot be opened, so a missing count file reads as no lines.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Both names carry this process's id, so test processes running side by side never end or reach
// each other's editor.
UpdaterFixture::UpdaterFixture()
    : keys(upd::GenerateKeyPair())
    , editorName(QStringLiteral("zelfake%1").arg(QCoreApplication::applicationPid()))
    , m_instanceName(QStringLiteral("zelfake-instance-%1").arg(QCoreApplication::applicationPid()))
{
    programPath = m_tmp.path() + QStringLiteral("/prog/");
    QDir().mkpath(programPath + QStringLiteral("Down"));
    server.Start();
}

// Ending by name also reaches an editor the update run started itself, which m_editor does not
// hold; the wait only covers the copy StartEditor launched.
UpdaterFixture::~UpdaterFixture()
{
    // Also the copy an update run restarted.
    upd::X_KillTask(editorName);
    if (m_editor)
        m_editor->waitForFinished(5000);
}

// URL=TEST selects the TEST_SERVER entry; leaving VERSION out when empty makes the settings show
// "----" as no installed version.
void UpdaterFixture::WriteSetup(const QString &installedVersion)
{
    const QString file = upd::SetupFile(programPath);
    X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("URL"), QStringLiteral("TEST"));
    if (!installedVersion.isEmpty())
        X_Ini_Write(file, QStringLiteral("SETUP"), QStringLiteral("VERSION"), installedVersion);
    X_Ini_Write(file, QStringLiteral("UPDATER"), QStringLiteral("TEST_SERVER"), server.Origin());
    X_Ini_Write(file, QStringLiteral("UPDATER"), QStringLiteral("PUBLIC_KEY"),
                QString::fromLatin1(keys.publicKey.toBase64()));
}

// Reads back what a run recorded, so tests can see whether an upgrade was written.
QString UpdaterFixture::InstalledVersion() const
{
    return X_Ini_Read(upd::SetupFile(programPath), QStringLiteral("SETUP"), QStringLiteral("VERSION"));
}

// For "ZEL100.INI" this gives "/ZEL/ZEL100/ZEL100.INI"; server paths that begin with "/" keep it
// after the prefix, giving a double slash.
QByteArray UpdaterFixture::RequestPath(const QString &serverPath)
{
    return (QStringLiteral("/ZEL/ZEL100/") + upd::EscapedServerPath(serverPath)).toUtf8();
}

// The " ; published" tail checks that the updater drops a trailing comment from the version value.
void UpdaterFixture::PublishVersion(const QString &version)
{
    const QByteArray text = "[SETUP]\r\nVERSION=" + version.toUtf8() + " ; published\r\n";
    server.Serve(RequestPath(QStringLiteral("ZEL100.INI")), text);
    // The version file is signed with no version of its own.
    server.Serve(RequestPath(QStringLiteral("ZEL100.INI") + upd::kSignatureSuffix),
                 Signature(keys.secretKey, QString(), QStringLiteral("ZEL100.INI"), text));
}

// Each call reuses one scratch file, so signatures are made one at a time; a failed write or
// failed signing yields an empty signature that is still served.
QByteArray UpdaterFixture::Signature(const QByteArray &secretKey, const QString &version, const QString &name,
                                     const QByteArray &content)
{
    const QString path = m_tmp.file(QStringLiteral("to-sign"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return {};
    f.close();
    return upd::SignFile(secretKey, version, name, path).value_or(QByteArray());
}

// Without given entries each file gets "name # folder"; given entries are listed as they are and
// need not match the files served.
void UpdaterFixture::PublishRelease(const QString &version, const QList<ReleaseFile> &files, QStringList entries)
{
    if (entries.isEmpty()) {
        for (const ReleaseFile &file : files)
            entries.append(file.name + QStringLiteral(" # ") + file.folder);
    }
    // For two files the list reads "[LIST]", "FILE=2", "0001=...", "0002=...", with CRLF line
    // ends.
    QByteArray list = "[LIST]\r\nFILE=" + QByteArray::number(entries.size()) + "\r\n";
    for (int k = 0; k < entries.size(); ++k)
        list += upd::ListKey(k + 1).toUtf8() + '=' + entries.at(k).toUtf8() + "\r\n";
    // Each file lives under "/<version>/<name>" and is signed with the version, unlike the version
    // file, which is signed with none.
    const auto publish = [&](const QString &name, const QByteArray &content) {
        const QString serverPath = u'/' + version + u'/' + name;
        server.Serve(RequestPath(serverPath), content);
        server.Serve(RequestPath(serverPath + upd::kSignatureSuffix),
                     Signature(keys.secretKey, version, name, content));
    };
    // The list is served as "<version>.INI" beside the files it names.
    publish(version + QStringLiteral(".INI"), list);
    for (const ReleaseFile &file : files)
        publish(file.name, file.content);
}

upd::UpdaterConfig UpdaterFixture::Config()
{
    upd::UpdaterConfig config;
    config.programPath = programPath;
    config.baseUrl = server.Origin() + QStringLiteral("/ZEL/ZEL100/");
    config.publicKey = keys.publicKey;
    config.editorFileName = editorName;
    config.editorInstanceName = m_instanceName;
    // A ten-second transfer timeout lets a test that holds a response fail instead of hanging.
    config.timing.transferTimeout = std::chrono::seconds(10);
    config.timing.editorQuitDeadline = quitDeadline;
    // Waits are recorded, not slept, so tests can check the delays a run asked for without
    // spending them.
    config.wait = [this](std::chrono::milliseconds ms) { waits.push_back(ms); };
    return config;
}

upd::UpdateOutcome UpdaterFixture::RunUpdate()
{
    return RunUpdate(Config());
}

upd::UpdateOutcome UpdaterFixture::RunUpdate(const upd::UpdaterConfig &config)
{
    upd::UpdateRun run(config);
    QObject::connect(&run, &upd::UpdateRun::Memo_Add, [this](const QString &line) { log.append(line); });
    QObject::connect(&run, &upd::UpdateRun::FileShown, [this](const QString &text) { shown.append(text); });
    // Only the largest position is kept, whichever transfer reported it; the total is ignored.
    QObject::connect(&run, &upd::UpdateRun::ProgressChanged,
                     [this](qint64 position, qint64) { mostProgress = std::max(mostProgress, position); });
    return run.Run();
}

void UpdaterFixture::InstallEditor(bool deaf)
{
    const QString target = programPath + editorName;
    QFile::remove(target);
    // The copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::copy(QStringLiteral(ZEL_FAKE_EDITOR), target);
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    QFile cfg(programPath + QStringLiteral("fake_editor.cfg"));
    if (cfg.open(QIODevice::WriteOnly))
        cfg.write(m_instanceName.toUtf8() + '\n' + (deaf ? "deaf\n" : "\n"));
}

bool UpdaterFixture::StartEditor()
{
    m_editor = std::make_unique<QProcess>();
    m_editor->setProgram(programPath + editorName);
    m_editor->setWorkingDirectory(programPath);
    m_editor->start();
    if (!m_editor->waitForStarted(10000))
        return false;
    // Started once its single-instance socket listens.
    return WaitUntil([this] { return SendInstanceRequest(m_instanceName, "HELLO", 200); });
}

bool UpdaterFixture::EditorRunning() const
{
    // Searches by program name, so it also finds an editor the updater restarted.
    return !upd::FindProcesses(editorName).empty();
}

std::optional<QProcess::ExitStatus> UpdaterFixture::EditorExit()
{
    // Gives nothing when no editor was started or it does not end within ten seconds.
    if (!m_editor)
        return std::nullopt;
    if (m_editor->state() != QProcess::NotRunning && !m_editor->waitForFinished(10000))
        return std::nullopt;
    return m_editor->exitStatus();
}

int UpdaterFixture::EditorStarts() const
{
    // Each line the editor wrote to the file counts as one start; a missing file counts as none.
    return int(ReadAll(programPath + QStringLiteral("editor_starts.txt")).count('\n'));
}

} // namespace zel::test
