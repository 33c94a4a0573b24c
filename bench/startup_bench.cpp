// Start-up against its anchor: a bare Qt window of the editor's size and the
// editor itself, started alternately as child processes in the same run.
// Time is from the process start to the PAINTED marker its first paint
// prints; memory is the child's peak resident set (VmHWM), read once the
// bare window has painted and once the editor is ON-LINE against the device
// simulator and has shown every page. The editor's resident set is read as
// well, idle before it goes ON-LINE and at the end, to show what the pages
// leave behind. The editor keeps its skin pictures in the user's cache
// folder (here under the build tree): each round starts it once with that
// folder emptied (cold: every picture drawn) and once more with what the
// cold start kept (warm). Medians of the rounds, and the
// ratios of each against the bare window; the processor time up to the
// first paint as well, since the time alone varies with what else the
// machine is doing.
//
// Each round runs on two platforms. On an X display (a private Xvfb, "x_"
// figures) as a person starts the program: connecting to the server and
// mapping the window are part of any window's start. Offscreen
// ("offscreen_" figures) measures the processor's work alone, where a bare
// window costs little more than loading Qt, so its ratios are the harder
// ones. Without Xvfb only the offscreen figures are printed.
#include "startupchild.h"

#include "benchsim.h"
#include "childprocess.h"
#include "xvfb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ChildFigures
{
    double paintMs = 0;
    double paintCpuMs = 0; // processor time of all its threads up to the first paint
    double paintPeakMiB = 0; // when the first paint was seen
    double peakMiB = 0; // when ready: the editor ON-LINE with every page shown
    // The editor's resident set, not its peak: idle before going ON-LINE,
    // and once ready.
    double offlineResidentMiB = 0;
    double readyResidentMiB = 0;
};

using zel::bench::CpuMs;
using zel::bench::MemoryMiB;
using zel::bench::WaitForMarker;

double PeakResidentMiB(qint64 pid)
{
    return MemoryMiB(pid, "VmHWM");
}

// Busy and total jiffies of all processors since boot.
std::pair<double, double> ProcessorJiffies()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {0, 0};
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    double total = 0, idle = 0;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        total += fields[i].toDouble();
        if (i == 4 || i == 5) // idle, iowait
            idle += fields[i].toDouble();
    }
    return {total - idle, total};
}

// A child's end leaves work behind for a while (the kernel freeing its
// memory, the X server dropping its window) that would slow the next start:
// each child starts only once the processors have been nearly idle for a
// tenth of a second, or after two seconds whatever they do.
void WaitForQuietProcessors()
{
    constexpr int kStepMs = 20, kQuietSteps = 5, kDeadlineMs = 2000;
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    auto [busy, total] = ProcessorJiffies();
    while (quiet < kQuietSteps && t.elapsed() < kDeadlineMs) {
        QThread::msleep(kStepMs);
        const auto [busyNow, totalNow] = ProcessorJiffies();
        const double share = totalNow > total ? (busyNow - busy) / (totalNow - total) : 1.0;
        quiet = share <= 0.1 ? quiet + 1 : 0;
        busy = busyNow;
        total = totalNow;
    }
}

// editor: the child stops idle before going ON-LINE (the offline marker)
// until the parent has read its memory.
std::optional<ChildFigures> RunChild(const QString &program, const QProcessEnvironment &environment, bool editor)
{
    WaitForQuietProcessors();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray pending;
    QElapsedTimer t;
    t.start();
    child.start(program, {});
    ChildFigures figures;
    bool ok = child.waitForStarted(10000) && WaitForMarker(child, zel::bench::kPaintedMarker, pending, 10000);
    figures.paintMs = double(t.nsecsElapsed()) / 1e6;
    if (ok) {
        figures.paintCpuMs = CpuMs(child.processId());
        figures.paintPeakMiB = PeakResidentMiB(child.processId());
    }
    if (ok && editor) {
        ok = WaitForMarker(child, zel::bench::kOfflineMarker, pending, 10000);
        if (ok) {
            figures.offlineResidentMiB = MemoryMiB(child.processId(), "VmRSS");
            child.write("\n");
            ok = child.waitForBytesWritten(10000);
        }
    }
    ok = ok && WaitForMarker(child, zel::bench::kReadyMarker, pending, 60000);
    if (ok) {
        figures.peakMiB = PeakResidentMiB(child.processId());
        figures.readyResidentMiB = MemoryMiB(child.processId(), "VmRSS");
    }
    child.closeWriteChannel();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(3000);
    }
    if (!ok || figures.peakMiB <= 0)
        return std::nullopt;
    return figures;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The figures of one platform's rounds.
struct PlatformRuns
{
    const char *prefix = "";
    QProcessEnvironment environment;
    std::vector<double> barePaint, coldPaint, warmPaint, bareCpu, coldCpu, warmCpu, bareMem, coldMem, warmMem,
        warmPaintMem, warmOffline, warmReady;

    // One round: the bare window, the editor cold, the editor warm. False
    // when a child failed.
    bool Round(QDir &cache)
    {
        const auto bare = RunChild(QStringLiteral(ZEL_BARE_CHILD), environment, false);
        cache.removeRecursively();
        const auto cold = RunChild(QStringLiteral(ZEL_EDITOR_CHILD), environment, true);
        const auto warm = RunChild(QStringLiteral(ZEL_EDITOR_CHILD), environment, true);
        if (!bare || !cold || !warm)
            return false;
        barePaint.push_back(bare->paintMs);
        coldPaint.push_back(cold->paintMs);
        warmPaint.push_back(warm->paintMs);
        bareCpu.push_back(bare->paintCpuMs);
        coldCpu.push_back(cold->paintCpuMs);
        warmCpu.push_back(warm->paintCpuMs);
        bareMem.push_back(bare->peakMiB);
        coldMem.push_back(cold->peakMiB);
        warmMem.push_back(warm->peakMiB);
        warmPaintMem.push_back(warm->paintPeakMiB);
        warmOffline.push_back(warm->offlineResidentMiB);
        warmReady.push_back(warm->readyResidentMiB);
        return true;
    }

    void Report(benchmark::State &bench) const
    {
        if (barePaint.empty())
            return;
        const auto counter
            = [&](const char *name, double value) { bench.counters[std::string(prefix) + name] = value; };
        const double bp = Median(barePaint), cp = Median(coldPaint), wp = Median(warmPaint);
        const double bm = Median(bareMem), cm = Median(coldMem), wm = Median(warmMem);
        const double bc = Median(bareCpu);
        counter("bare_paint_ms", bp);
        counter("cold_paint_ms", cp);
        counter("warm_paint_ms", wp);
        counter("cold_paint_ratio", cp / bp);
        counter("warm_paint_ratio", wp / bp);
        counter("cold_cpu_ratio", Median(coldCpu) / bc);
        counter("warm_cpu_ratio", Median(warmCpu) / bc);
        counter("bare_peak_MiB", bm);
        counter("cold_peak_MiB", cm);
        counter("warm_peak_MiB", wm);
        counter("warm_peak_at_paint_MiB", Median(warmPaintMem));
        counter("warm_resident_offline_MiB", Median(warmOffline));
        counter("warm_resident_ready_MiB", Median(warmReady));
        counter("cold_memory_ratio", cm / bm);
        counter("warm_memory_ratio", wm / bm);
    }
};

void BM_StartUpAgainstBareWindow(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "bench_startup";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    zel::bench::BenchSim sim("startup"); // the children inherit its environment
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    qputenv("ZEL100_HOME", sim.Folder().toUtf8());
    QDir cache(sim.Folder() + QStringLiteral("/cache"));
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    qputenv("ASAN_OPTIONS", "detect_leaks=0");

    std::vector<PlatformRuns> platforms;
    const zel::bench::Xvfb x;
    if (!x.Display().isEmpty()) {
        PlatformRuns &onX = platforms.emplace_back();
        onX.prefix = "x_";
        onX.environment = QProcessEnvironment::systemEnvironment();
        onX.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        onX.environment.insert(QStringLiteral("DISPLAY"), x.Display());
    }
    PlatformRuns &offscreen = platforms.emplace_back();
    offscreen.prefix = "offscreen_";
    offscreen.environment = QProcessEnvironment::systemEnvironment();
    offscreen.environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                                 QStringLiteral("offscreen:configfile=" ZEL_OFFSCREEN_JSON));

    for (auto _ : bench) {
        for (PlatformRuns &platform : platforms) {
            if (!platform.Round(cache)) {
                bench.SkipWithError("a child did not paint or did not get ready");
                sim.Stop();
                return;
            }
        }
        // The first platform's warm start: on a display when there is one.
        bench.SetIterationTime(platforms.front().warmPaint.back() / 1000.0);
    }
    sim.Stop();
    for (const PlatformRuns &platform : platforms)
        platform.Report(bench);
}
BENCHMARK(BM_StartUpAgainstBareWindow)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
