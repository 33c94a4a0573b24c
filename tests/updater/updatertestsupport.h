#pragma once

// A program folder, a signed release on a loopback server and a stand-in
// editor: what every updater test starts from.

#include "httptestserver.h"
#include "testsupport.h"
#include "updater/signature.h"
#include "updater/updaterengine.h"

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace zel::test {

struct ReleaseFile
{
    QString name;
    QString folder; // the list entry's target folder
    QByteArray content;
};

class UpdaterFixture
{
public:
    UpdaterFixture();
    ~UpdaterFixture();

    QString programPath; // with a trailing "/"
    HttpTestServer server;
    upd::KeyPair keys;
    // The fixed waits a run asked for (they do not really wait).
    std::vector<std::chrono::milliseconds> waits;
    // The editor's program file name in the program folder, unique to this
    // test process so that ending it by name touches nothing else.
    QString editorName;
    // How long a run waits for the editor to end on its quit request.
    std::chrono::milliseconds quitDeadline {3000};

    // Writes Setup_ZEL100.INI: the installed version (none when empty), the
    // test server and the publisher key.
    void WriteSetup(const QString &installedVersion);
    QString InstalledVersion() const;
    QString ProgramFile(const QString &relative) const { return programPath + relative; }

    // Serves ZEL100.INI naming the version, with its signature.
    void PublishVersion(const QString &version);
    // Serves the version's list (entries "name#folder" unless given) and
    // every file, each with its signature.
    void PublishRelease(const QString &version, const QList<ReleaseFile> &files, QStringList entries = {});
    // Signs content as the named file of the version with the given key.
    QByteArray Signature(const QByteArray &secretKey, const QString &version, const QString &name,
                         const QByteArray &content);

    // The escaped request path of a server path ("/0013/a b" ->
    // "/ZEL/ZEL100//0013/a%20b").
    static QByteArray RequestPath(const QString &serverPath);

    upd::UpdaterConfig Config();

    // Runs a whole update on this thread, collecting the log.
    upd::UpdateOutcome RunUpdate();
    upd::UpdateOutcome RunUpdate(const upd::UpdaterConfig &config);
    QStringList log;
    QStringList shown; // texts of C_LB_FILE
    qint64 mostProgress = 0; // the largest progress position of any transfer

    // The stand-in editor, copied into the program folder as editorName.
    void InstallEditor(bool deaf = false);
    bool StartEditor();
    bool EditorRunning() const;
    int EditorStarts() const;
    // How the editor started by StartEditor ended: NormalExit when it ended
    // on its quit request, CrashExit when it was ended by force.
    std::optional<QProcess::ExitStatus> EditorExit();

private:
    TempDir m_tmp;
    QString m_instanceName;
    std::unique_ptr<QProcess> m_editor;
};

} // namespace zel::test
