// Start-up against its anchor: a bare Qt window of the editor's size and the
// editor itself, started alternately as child processes in the same run.
// Time is from the process start to the PAINTED marker its first paint
// prints; memory is the child's peak resident set (VmHWM), read once the
// bare window has painted and once the editor is ON-LINE against the device
// simulator and has shown every page. The editor keeps its skin pictures in
// the user's cache folder (here under the build tree): each round starts it
// once with that folder emptied (cold: every picture drawn) and once more
// with what the cold start kept (warm). Medians of the rounds, and the
// ratios of each against the bare window; the processor time up to the
// first paint as well, since the time alone varies with what else the
// machine is doing.
#include "startupchild.h"

#include "benchsim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct ChildFigures
{
    double paintMs = 0;
    double paintCpuMs = 0; // processor time of all its threads up to the first paint
    double paintPeakMiB = 0; // when the first paint was seen
    double peakMiB = 0; // when ready: the editor ON-LINE with every page shown
};

double PeakResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Processor time the child's living threads have had, from the scheduler's
// own accounting: on a busy machine it tells the work from the waiting.
double CpuMs(qint64 pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

// Reads lines until one equals the marker; false on a failure marker, an
// early exit or the deadline.
bool WaitForMarker(QProcess &child, const char *marker, QByteArray &pending, int deadlineMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        while (pending.contains('\n')) {
            const qsizetype end = pending.indexOf('\n');
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == marker)
                return true;
            if (line == zel::bench::kFailedMarker)
                return false;
        }
        const qint64 left = deadlineMs - t.elapsed();
        if (left <= 0 || child.state() == QProcess::NotRunning)
            return false;
        child.waitForReadyRead(int(std::min<qint64>(left, 100)));
        pending += child.readAllStandardOutput();
    }
}

std::optional<ChildFigures> RunChild(const QString &program)
{
    QProcess child;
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
    ok = ok && WaitForMarker(child, zel::bench::kReadyMarker, pending, 60000);
    if (ok)
        figures.peakMiB = PeakResidentMiB(child.processId());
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEL_OFFSCREEN_JSON);

    std::vector<double> barePaint, coldPaint, warmPaint, bareCpu, coldCpu, warmCpu, bareMem, coldMem, warmMem,
        warmPaintMem;
    for (auto _ : bench) {
        const auto bare = RunChild(QStringLiteral(ZEL_BARE_CHILD));
        cache.removeRecursively();
        const auto cold = RunChild(QStringLiteral(ZEL_EDITOR_CHILD));
        const auto warm = RunChild(QStringLiteral(ZEL_EDITOR_CHILD));
        if (!bare || !cold || !warm) {
            bench.SkipWithError("a child did not paint or did not get ready");
            break;
        }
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
        bench.SetIterationTime(warm->paintMs / 1000.0);
    }
    sim.Stop();
    if (barePaint.empty())
        return;
    const double bp = Median(barePaint), cp = Median(coldPaint), wp = Median(warmPaint);
    const double bm = Median(bareMem), cm = Median(coldMem), wm = Median(warmMem);
    bench.counters["bare_paint_ms"] = bp;
    bench.counters["cold_paint_ms"] = cp;
    bench.counters["warm_paint_ms"] = wp;
    bench.counters["cold_paint_ratio"] = cp / bp;
    bench.counters["warm_paint_ratio"] = wp / bp;
    const double bc = Median(bareCpu);
    bench.counters["cold_cpu_ratio"] = Median(coldCpu) / bc;
    bench.counters["warm_cpu_ratio"] = Median(warmCpu) / bc;
    bench.counters["bare_peak_MiB"] = bm;
    bench.counters["cold_peak_MiB"] = cm;
    bench.counters["warm_peak_MiB"] = wm;
    bench.counters["warm_peak_at_paint_MiB"] = Median(warmPaintMem);
    bench.counters["cold_memory_ratio"] = cm / bm;
    bench.counters["warm_memory_ratio"] = wm / bm;
}
BENCHMARK(BM_StartUpAgainstBareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
