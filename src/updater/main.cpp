// The program ZEL100_UPG: one copy at a time, its window, and the run.
#include "core/app/programfolders.h"
#include "core/app/singleinstance.h"
#include "updater/updaterrules.h"
#include "updater/updatersettings.h"
#include "updater/window/tfmain_upg.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(zel::upd::kUpdaterFileName);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Brings the ZEL-100 software up to date from the update server."));
    options.addHelpOption();
    const QCommandLineOption allowOlder(
        QStringLiteral("allow-older"),
        QStringLiteral("Install the published release even when it is older than the installed one."));
    options.addOption(allowOlder);
    options.process(app);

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
    config.allowOlder = options.isSet(allowOlder);

    zel::upd::TFmain window(settings, config, {}, [](int code) { QCoreApplication::exit(code); });
    window.show();
    return app.exec();
}
