// The program ZEL100: the main window, one copy at a time, the port thread,
// the work folders. `ZEL100 FILE.zpr` opens a preset file for editing.
#include "documentcontroller.h"
#include "editorstart.h"
#include "remotesurface.h"
#include "tfmain.h"

#include "core/app/programfolders.h"
#include "core/app/singleinstance.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/fontwarmup.h"
#include "ui/logwindow/tflog.h"
#include "ui/picturecache.h"
#include "ui/widgetmap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const zel::FontDatabaseWarmUp fonts; // meanwhile the window is built
    QApplication::setApplicationName(QStringLiteral("ZEL100"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ZEL-100 editor"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A preset file (.zpr) to open for editing."),
                                 QStringLiteral("[file]"));
    parser.process(app);
    const auto widgetMap = zel::WidgetMap::FromEnvironment(); // only with ZEL100_WIDGET_MAP set

    zel::ParameterStore &store = zel::ParamStore();
    const QString sPath = zel::ProgramPath(QCoreApplication::applicationDirPath());
    const QString prepareError = zel::PrepareProgramPath(QCoreApplication::applicationDirPath(), sPath);
    USB_Configure(sPath.toUtf8().constData());
    zel::DriverTransport usb;
    zel::SteadyLinkClock clock;
    zel::TFmain window(store, usb, clock, {sPath, true, 0, zel::PictureCache::UserFolder()});

    zel::SingleInstance instance;
    if (const auto refused = zel::RefuseSecondCopy(
            instance, [&](const QString &sMsg, const QString &sTit) { window.Dialogs().X_Msg(sMsg, sTit, 1, 2, 0); }))
        zel::EndProcessNow(*refused);

    // Started only now: it uses the queue and the log from its first pass.
    window.Session().Start();

    zel::FolderResult folders = zel::EnsureProgramFolders(sPath);
    if (folders.error.isEmpty())
        folders.error = prepareError;
    if (!folders.error.isEmpty()) {
        // The program goes on with the folders it has.
        window.Log().Memo_Add(folders.error);
        window.Dialogs().X_Msg(folders.error, QStringLiteral("Error"), 1, 2, 0);
    }

    // Off unless [REMOTE] names a port.
    zel::RemoteSurface remote(window, clock, zel::LoadRemoteSettings(sPath), zel::RemoteSettingsFile(sPath));

    zel::ShowEditorWindow(window);
    if (!parser.positionalArguments().isEmpty()) {
        // Opened once the window is up, so that a refusal shows over it.
        const QString file = parser.positionalArguments().constFirst();
        QTimer::singleShot(0, &window, [&window, file] { window.Document().Open(file); });
    }
    const int code = app.exec();
    window.Session().Stop();
    return code;
}
