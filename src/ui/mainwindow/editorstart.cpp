/*
 * Shows the editor's main window and, on its first show only, runs the start-up work: the updater
 * downloaded under the store's path is installed, then the settings file under the same path gives
 * the text of the version plate. A settings problem goes both to the log and to a message box.
 */
#include "editorstart.h"

#include "sidecolumn.h"
#include "tfmain.h"

#include "core/app/updaterhandover.h"
#include "core/ini.h"
#include "state/store.h"
#include "ui/logwindow/tflog.h"

#include <QLabel>

namespace zel {

namespace {

void VersionPlateFromIni(TFmain &window, const QString &sPath)
{
    const IniFile settings = IniFile::Load(sPath + QStringLiteral("Setup_ZEL100.INI"));
    const QString version = settings.Read(QStringLiteral("SETUP"), QStringLiteral("VERSION"));
    window.Side().versionSw->setText(version.isEmpty() ? QStringLiteral("SW : ----")
                                                       : QStringLiteral("SW : ") + version);
    if (!settings.Problem().isEmpty()) {
        window.Log().Memo_Add(QStringLiteral("SETTINGS ERR : ") + settings.Problem());
        window.Dialogs().X_Msg(settings.Problem(), QStringLiteral("Message"), 1, 2, 0);
    }
}

} // namespace

void ShowEditorWindow(TFmain &window)
{
    // Read before show(), so the work below runs only when the window had not been shown before
    // this call.
    const bool first = !window.FormShown();
    window.show();
    if (!first)
        return;
    const QString sPath = window.Store().P_sPath;
    InstallDownloadedUpdater(sPath);
    VersionPlateFromIni(window, sPath);
}

} // namespace zel
