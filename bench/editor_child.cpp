// The editor side of the start-up benchmark: the main window as the program
// builds it, against the device simulator the parent started (its socket in
// ZEL100_SIM_SOCKET). Prints PAINTED after the first paint, OFFLINE once
// idle (and waits for a line from the parent), then goes ON-LINE, visits
// every page and side panel, prints READY and waits for its standard input
// to close.
#include "startupchild.h"

#include "core/app/programfolders.h"
#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "state/store.h"
#include "ui/fontwarmup.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/sidecolumn.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"
#include "ui/picturecache.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A left click as the window system delivers one. Not through the test
// library: the program does not load it, so neither does its stand-in here.
void Click(zel::TMultiImageButton *key)
{
    const QPointF local = key->rect().center();
    const QPointF global = key->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &release);
    zel::bench::PumpUntil([] { return false; }, 30);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zel;
    QApplication app(argc, argv);
    const FontDatabaseWarmUp fonts; // as the program does
    const QString sPath = ProgramPath(QCoreApplication::applicationDirPath());
    EnsureProgramFolders(sPath);
    USB_Configure(sPath.toUtf8().constData());
    ParameterStore &store = ParamStore();
    DriverTransport usb;
    SteadyLinkClock clock;
    // The program's own cache folder: the benchmark points it into the build
    // tree (XDG_CACHE_HOME) and empties it for a cold start.
    TFmain window(store, usb, clock, {sPath, true, 0, PictureCache::UserFolder()});
    window.Session().Start();
    if (!bench::ShowUntilPainted(window)) {
        bench::PrintMarker(bench::kFailedMarker);
        return 1;
    }
    bench::PrintMarker(bench::kPaintedMarker);
    // Idle before ON-LINE, as a person looks at the window first: what
    // the window does after its first paint is done by then.
    bench::PumpUntil([] { return false; }, 300);
    bench::PrintMarker(bench::kOfflineMarker);
    bench::WaitForGo();

    TMultiImageButton *power = window.Front().power;
    Click(power);
    const bool online = bench::PumpUntil(
        [&] {
            return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled()
                && !window.Waiting().Delay_Message_Visible();
        },
        30000);
    if (!online) {
        bench::PrintMarker(bench::kFailedMarker);
        window.Session().Stop();
        return 1;
    }
    for (TMultiImageButton *page : window.Front().pageKeys)
        Click(page);
    Click(window.Front().menuKey);
    for (TMultiImageButton *side : window.Side().menuKeys)
        Click(side);
    Click(window.Front().menuKey);
    bench::PumpUntil([] { return false; }, 200);
    bench::PrintMarker(bench::kReadyMarker);
    bench::WaitForParent();
    window.Session().Stop();
    usb.Close();
    return 0;
}
