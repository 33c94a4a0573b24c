// The program ZEL100_UPG: one copy at a time, its window, and the run.
#include "core/app/programfolders.h"
#include "core/app/singleinstance.h"
#include "updater/updaterrules.h"
#include "updater/updatersettings.h"
#include "updater/window/tfmain_upg.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(zel::upd::kUpdaterFileName);

    zel::SingleInstance instance(zel::upd::kUpdaterInstanceName);
    // The editor's quit request means nothing to the updater.
    instance.SetQuitHandler({});
    if (!instance.Acquire())
        zel::EndProcessNow(0);

    const QString appDir = QCoreApplication::applicationDirPath();
    const QString sPath = zel::ProgramPath(appDir);
    // A failure shows later as the run's own error on the missing folder.
    zel::PrepareProgramPath(appDir, sPath);
    const zel::upd::UpdaterSettings settings = zel::upd::ReadUpdaterSettings(sPath);
    zel::upd::UpdaterConfig config;
    config.programPath = sPath;
    config.baseUrl = settings.baseUrl;
    config.publicKey = settings.publicKey;
    config.packageManaged = zel::IsPackageManaged(appDir);

    zel::upd::TFmain window(settings, config, {}, [](int code) { QCoreApplication::exit(code); });
    window.show();
    return app.exec();
}
