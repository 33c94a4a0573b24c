// The main window: time from creation to the first painted window, and the
// resident memory once ON-LINE has loaded the whole state from the device
// simulator.
#include "benchprocess.h"
#include "benchwindow.h"

#include "core/link/drivertransport.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Event filter that records whether any Paint event has passed through it. Once `seen` is true it
// stays true, and the filter never consumes the event.
class PaintSeen : public QObject
{
public:
    bool seen = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        seen = seen || e->type() == QEvent::Paint;
        return false;
    }
};

using zel::bench::NoDevice;
using zel::bench::ProgramFolder;

// Each of the five iterations builds a new store and window over NoDevice. It times construction,
// show and the event loop until anything in the application paints. A window with no paint after
// 10 s ends the benchmark with an error.
void BM_StartUpToFirstPaint(benchmark::State &state)
{
    NoDevice usb;
    zel::SteadyLinkClock clock;
    for (auto _ : state) {
        zel::ParameterStore store;
        zel::TFmain window(store, usb, clock, {ProgramFolder("mainwindow"), false});
        PaintSeen paint;
        qApp->installEventFilter(&paint); // any widget of the window painting
        window.show();
        QElapsedTimer t;
        t.start();
        while (!paint.seen && t.elapsed() < 10000)
            QCoreApplication::processEvents();
        // The filter is removed before `paint` goes out of scope at the end of the iteration, so
        // the application never keeps a pointer to a destroyed object.
        qApp->removeEventFilter(&paint);
        window.hide();
        if (!paint.seen)
            state.SkipWithError("no paint");
    }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// Starts the simulator program on a socket in this benchmark's folder and waits up to about 5 s
// (500 × 10 ms) for the socket file to appear. It then points the driver at it through the
// environment and USB_Configure, before the single iteration.
void BM_ResidentAfterOnLine(benchmark::State &state)
{
    const QString sock = ProgramFolder("mainwindow") + QStringLiteral("dev.sock");
    QProcess sim;
    sim.start(QStringLiteral(ZEL_DEVSIM_EXE), {QStringLiteral("--socket"), sock});
    for (int i = 0; i < 500 && !QFileInfo::exists(sock); ++i)
        QTest::qWait(10);
    qputenv("ZEL100_USB_BACKEND", "sim");
    qputenv("ZEL100_SIM_SOCKET", sock.toUtf8());
    USB_Configure(QDir::cleanPath(ProgramFolder("mainwindow")).toUtf8().constData());
    for (auto _ : state) {
        zel::ParameterStore store;
        zel::DriverTransport usb;
        zel::SteadyLinkClock clock;
        zel::TFmain window(store, usb, clock, {ProgramFolder("mainwindow"), false});
        window.Session().Start();
        window.show();
        zel::TMultiImageButton *power = window.Front().power;
        // The click on the power button starts the ON-LINE load. The loop then waits up to 30 s,
        // in 10 ms slices, for the link to report OnLine with the button enabled.
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        QElapsedTimer t;
        t.start();
        while (!(window.Link().State() == zel::ConnectionStateKind::OnLine && power->isEnabled())
               && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // `loaded` is 1 only if OnLine was reached. `load_ms` is about 30000 on a timeout.
        // `rss_MiB` is the resident memory of the whole process, and 0 when /proc cannot be read.
        state.counters["loaded"] = window.Link().State() == zel::ConnectionStateKind::OnLine ? 1 : 0;
        state.counters["load_ms"] = double(t.elapsed());
        state.counters["rss_MiB"] = zel::bench::ResidentKiB() / 1024.0;
        // The session and transport are stopped while the window still exists.
        window.Session().Stop();
        usb.Close();
    }
    // The simulator gets up to 3 s to exit after the terminate request.
    sim.terminate();
    sim.waitForFinished(3000);
}
BENCHMARK(BM_ResidentAfterOnLine)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen with a configuration file, unless QT_QPA_PLATFORM is already set; the console
    // reporter is used.
    return zel::bench::RunBenchmarks(argc, argv, nullptr, "offscreen:configfile=" ZEL_OFFSCREEN_JSON);
}
