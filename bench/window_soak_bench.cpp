// A long show through the window: the real main window against the device
// simulator, driven by mouse events as a person drags and clicks: 200,000
// edits spread over the knobs, the faders, the EQ balls and the switch keys,
// a device preset loaded through the MEMORY panel every 1,000 edits and the
// device unplugged and plugged in again (and ON-LINE pressed) every 20,000.
// Printed: resident memory at 10 % of the edits and at the end (goal: within
// 5 MiB; also from when the log first fills, as the log grows until then),
// the log window's time to append a line at the start and at the
// end (goal: end/start <= 1.2), and the edits lost: the device's state read
// back at the end against the editor's store, field by field (goal: none).
//
// The drag clock moves 50 ms at every reading, so no step is thinned away,
// and the link waits no 7 ms after each command (ACK_WAIT_MS=0): the
// simulator needs no pause. ZEL_SOAK_EDITS sets another count for a quick
// run (the figures are then of that count).
#include "benchprocess.h"
#include "benchsim.h"
#include "benchwindow.h"

#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "state/readback.h"
#include "state/store.h"
#include "ui/controls/fadercontrol.h"
#include "ui/controls/knobcontrol.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/closequestion.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/sidecolumn.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace zel;
using bench::PumpUntil;
using bench::ResidentKiB;
using bench::ThreadCpuMicroseconds;

constexpr int kEditsPerLoad = 1000;
constexpr int kEditsPerReplug = 20000;
constexpr int kProbeLines = 1000;

// The drag clock of a person who never drags faster than the thinning;
// read by the window and the port thread alike.
class SoakClock : public LinkClock
{
public:
    qint64 NowMs() override { return m_now.fetch_add(50) + 50; }
    void Sleep(quint32) override { }

private:
    std::atomic<qint64> m_now {0};
};

void Mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Drag(QWidget *w, QPoint from, QPoint to)
{
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void Click(QWidget *w)
{
    const QPoint at = w->rect().center();
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

class Soak
{
public:
    Soak(const QString &folder)
        : window(store, usb, clock, {folder + u'/', true})
    {
        window.Closing().SetEndProcess([](int) {});
        // Every question is answered YES, every notice OK.
        window.Dialogs().SetShowHook([](ZelDialog &dialog) {
            if (auto *box = qobject_cast<TFmsg *>(&dialog))
                (box->p_iButton_Cnt == 1 ? box->BT_OK : box->BT_YES)->click();
            if (dialog.isVisible())
                dialog.reject();
        });
        window.Session().Start();
        window.show();
        window.Log().show(); // the log as a person keeps it open beside
        PumpUntil([] { return false; }, 300);
        knobs = window.findChildren<KnobControl *>();
        faders = window.findChildren<FaderControl *>();
        for (int b = 1; b <= 15; ++b)
            balls.append(
                window.findChild<TMultiImageButton *>(QStringLiteral("BT_MIC_BAL_%1").arg(b, 2, 10, QLatin1Char('0'))));
        for (const char *name : {"BT_UNT_EFT_LGH", "BT_UNT_MIC_LGH", "BT_UNT_MSC_LGH"})
            switches.append(window.findChild<TMultiImageButton *>(QString::fromLatin1(name)));
    }
    ~Soak()
    {
        window.Session().Stop();
        usb.Close();
    }

    bool Idle()
    {
        return window.Front().power->isEnabled() && !window.Waiting().Delay_Message_Visible()
            && store.P_tCmd_Queue.Count() == 0 && store.Link.PowerButtonTag.load() == FollowUpNone;
    }
    bool OnLine()
    {
        Click(window.Front().power);
        return PumpUntil([&] { return window.Link().State() == ConnectionStateKind::OnLine && Idle(); }, 30000);
    }

    // One edit by the control kind k of the rotation; the i-th visit of
    // that kind swings between two places, so every edit changes a value.
    void Edit(int i)
    {
        const int kind = i % 4;
        const qsizetype visit = i / 4;
        // The control's own visits alternate between its two places.
        const auto second = [visit](qsizetype n) { return (visit / n) % 2 == 1; };
        switch (kind) {
        case 0: {
            QWidget *knob = knobs[visit % knobs.size()]->Button();
            Drag(knob, {knob->width() / 2, 2},
                 second(knobs.size()) ? QPoint(2, knob->height() / 2) : QPoint(knob->width() - 2, knob->height() / 2));
            break;
        }
        case 1: {
            FaderControl *f = faders[visit % faders.size()];
            const int grip = f->Kind() == FaderControl::Family::Big ? 37 : 27;
            const int p = f->First() + (f->Last() - f->First()) * (second(faders.size()) ? 3 : 1) / 4;
            QWidget *w = f->Button();
            const auto at = [&](int along) {
                return f->Orientation() == Qt::Horizontal ? QPoint(along, w->height() / 2)
                                                          : QPoint(w->width() / 2, along);
            };
            Drag(w, at(f->Position() + grip), at(p + grip));
            break;
        }
        case 2: {
            TMultiImageButton *ball = balls[visit % balls.size()];
            const QPoint c = ball->rect().center();
            Drag(ball, c, QPoint(c.x(), c.y() + (second(balls.size()) ? 40 : -40)));
            window.Eq().TM_GRPTimer();
            break;
        }
        default:
            Click(switches[visit % switches.size()]);
            break;
        }
        QCoreApplication::processEvents();
        // At drag rate the link keeps up; a burst never outgrows the queue.
        if (store.P_tCmd_Queue.Count() > 200)
            PumpUntil([&] { return store.P_tCmd_Queue.Count() == 0; }, 30000);
    }

    bool LoadPreset(int n)
    {
        Click(window.Front().menuKey);
        Click(window.Side().menuKeys[1]);
        PresetPanel &memory = window.Presets();
        Click(memory.dots[0]);
        Click(memory.plates[std::size_t(n % 5)]);
        const std::uint32_t loads = store.StateLoads;
        Click(memory.load);
        const bool done = PumpUntil([&] { return store.StateLoads != loads && !store.StateLoading && Idle(); }, 30000);
        Click(window.Front().menuKey);
        return done;
    }

    bool Replug(test::SimDevice &sim)
    {
        PumpUntil([&] { return Idle(); }, 30000);
        if (sim.Control(QStringLiteral("unplug")) != u"OK")
            return false;
        if (!PumpUntil([&] { return window.Link().State() != ConnectionStateKind::OnLine && Idle(); }, 30000))
            return false;
        if (sim.Control(QStringLiteral("replug")) != u"OK")
            return false;
        PumpUntil([] { return false; }, 200);
        return OnLine();
    }

    // Microseconds of the window thread's processor time per line, as the
    // window's own code writes them: the median of five rounds of
    // kProbeLines lines (processor time, so that other work on the machine
    // does not count).
    double AppendMicroseconds()
    {
        std::vector<double> rounds;
        for (int r = 0; r < 5; ++r) {
            const double start = ThreadCpuMicroseconds();
            for (int i = 0; i < kProbeLines; ++i)
                window.Log().Memo_Add(QStringLiteral("A1-A96CF000 probe %1").arg(i));
            rounds.push_back((ThreadCpuMicroseconds() - start) / kProbeLines);
            QCoreApplication::processEvents();
        }
        std::sort(rounds.begin(), rounds.end());
        return rounds[rounds.size() / 2];
    }

    // The fields the device holds otherwise than the store: -1 when the
    // read-back did not come.
    int EditsLost()
    {
        if (!PumpUntil([&] { return Idle(); }, 30000))
            return -1;
        RequestReadbackOfStore(store, QStringLiteral("SOAK"));
        const QString head = QStringLiteral("READBACK : SOAK");
        int lost = -1;
        PumpUntil(
            [&] {
                for (const QString &line : window.Log().Lines()) {
                    const QString text = line.mid(line.indexOf(u']') + 1);
                    if (text.startsWith(head)) {
                        lost = text.endsWith(QStringLiteral("- OK")) ? 0 : text.section(u' ', 4, 4).toInt();
                        return true;
                    }
                }
                return false;
            },
            30000);
        return lost;
    }

    ParameterStore store;
    DriverTransport usb;
    SoakClock clock;
    TFmain window;
    QList<KnobControl *> knobs;
    QList<FaderControl *> faders;
    QList<TMultiImageButton *> balls;
    QList<TMultiImageButton *> switches;
};

int SoakEdits()
{
    bool ok = false;
    const int n = qEnvironmentVariable("ZEL_SOAK_EDITS").toInt(&ok);
    return ok && n > 0 ? n : 200'000;
}

void BM_LongShowThroughTheWindow(benchmark::State &bench)
{
    bench::BenchSim sim("winsoak", false);
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    if (!sim.WriteNoAckWaitSettings()) {
        bench.SkipWithError("cannot write the settings file");
        return;
    }
    const int edits = SoakEdits();
    Soak soak(sim.Folder());
    if (!soak.OnLine()) {
        bench.SkipWithError("the window did not come ON-LINE");
        return;
    }
    if (soak.knobs.isEmpty() || soak.faders.isEmpty() || soak.balls.contains(nullptr)
        || soak.switches.contains(nullptr)) {
        bench.SkipWithError("a control of the rotation is missing");
        return;
    }

    long rssTenth = 0, rssEnd = 0, rssLogFull = 0;
    int editsAtLogFull = 0;
    const qsizetype logFull = soak.window.Log().Settings().maxLines * 99 / 100;
    double appendStartUs = 0, appendEndUs = 0, seconds = 0;
    qsizetype linesTenth = 0;
    int loads = 0, loadsFailed = 0, replugs = 0, replugsFailed = 0;
    for (auto _ : bench) {
        appendStartUs = soak.AppendMicroseconds();
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= edits; ++i) {
            soak.Edit(i);
            if (i % kEditsPerReplug == 0) {
                ++replugs;
                replugsFailed += soak.Replug(sim.Sim()) ? 0 : 1;
            } else if (i % kEditsPerLoad == 0) {
                ++loads;
                loadsFailed += soak.LoadPreset(loads) ? 0 : 1;
            }
            if (i == edits / 10) {
                rssTenth = ResidentKiB();
                linesTenth = soak.window.Log().LineCount();
            }
            // From here on the log drops as much as it takes in.
            if (editsAtLogFull == 0 && soak.window.Log().LineCount() > logFull) {
                editsAtLogFull = i;
                rssLogFull = ResidentKiB();
            }
        }
        seconds = double(t.nsecsElapsed()) / 1e9;
        rssEnd = ResidentKiB();
        appendEndUs = soak.AppendMicroseconds();
    }
    // A shorter run leaves the log short of its limit: filled up, the
    // append time of a full log as well.
    const qsizetype limit = soak.window.Log().Settings().maxLines;
    while (soak.window.Log().LineCount() < limit)
        soak.window.Log().Memo_Add(QStringLiteral("A1-A96CF000 fill"));
    const double appendFullUs = soak.AppendMicroseconds();
    const int lost = soak.EditsLost();
    const qsizetype linesEnd = soak.window.Log().LineCount();
    sim.Stop();

    bench.counters["edits"] = edits;
    bench.counters["rss_10pct_MiB"] = double(rssTenth) / 1024;
    bench.counters["rss_end_MiB"] = double(rssEnd) / 1024;
    bench.counters["rss_growth_MiB"] = double(rssEnd - rssTenth) / 1024;
    bench.counters["rss_growth_from_log_full_MiB"] = rssLogFull > 0 ? double(rssEnd - rssLogFull) / 1024 : 0;
    bench.counters["append_start_us"] = appendStartUs;
    bench.counters["append_end_us"] = appendEndUs;
    bench.counters["append_ratio"] = appendStartUs > 0 ? appendEndUs / appendStartUs : 0;
    bench.counters["append_full_us"] = appendFullUs;
    bench.counters["edits_lost"] = lost;
    std::printf("long show: %d edits in %.0f s, %d preset loads (%d failed), %d unplug/replug (%d failed)\n"
                "  resident memory %.1f MiB at 10%% (log %lld lines), %.1f MiB at the end (log %lld lines): "
                "%+.1f MiB (goal within 5 MiB)\n"
                "  resident memory %.1f MiB when the log first dropped lines (edit %d): %+.1f MiB to the end\n"
                "  log append %.1f us/line at the start, %.1f us/line at the end: ratio %.2f (goal <= 1.2); "
                "%.1f us/line in a full log (%lld lines): ratio %.2f\n"
                "  edits lost (device state against the store at the end): %d (goal 0; -1: no read-back)\n",
                edits, seconds, loads, loadsFailed, replugs, replugsFailed, double(rssTenth) / 1024,
                static_cast<long long>(linesTenth), double(rssEnd) / 1024, static_cast<long long>(linesEnd),
                double(rssEnd - rssTenth) / 1024, double(rssLogFull) / 1024, editsAtLogFull,
                rssLogFull > 0 ? double(rssEnd - rssLogFull) / 1024 : 0.0, appendStartUs, appendEndUs,
                appendStartUs > 0 ? appendEndUs / appendStartUs : 0.0, appendFullUs, static_cast<long long>(limit),
                appendStartUs > 0 ? appendFullUs / appendStartUs : 0.0, lost);
}
BENCHMARK(BM_LongShowThroughTheWindow)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return zel::bench::RunBenchmarks(argc, argv, nullptr, "offscreen:configfile=" ZEL_OFFSCREEN_JSON);
}
