// Start-up against its anchor: a bare Qt window of the editor's size and the
// editor itself, started alternately as child processes in the same run.
// Time is from the process start to the PAINTED marker its first paint
// prints; memory is the child's peak resident set (VmHWM), read once the
// bare window has painted and once the editor is ON-LINE against the device
// simulator and has shown every page. Medians of the pairs, and the ratios.
#include "startupchild.h"

#include "benchsim.h"

#include <QCoreApplication>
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
    if (ok)
        figures.paintPeakMiB = PeakResidentMiB(child.processId());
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
    qputenv("ASAN_OPTIONS", "detect_leaks=0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEL_OFFSCREEN_JSON);

    std::vector<double> barePaint, editorPaint, bareMem, editorMem, editorPaintMem;
    for (auto _ : bench) {
        const auto bare = RunChild(QStringLiteral(ZEL_BARE_CHILD));
        const auto editor = RunChild(QStringLiteral(ZEL_EDITOR_CHILD));
        if (!bare || !editor) {
            bench.SkipWithError("a child did not paint or did not get ready");
            break;
        }
        barePaint.push_back(bare->paintMs);
        editorPaint.push_back(editor->paintMs);
        bareMem.push_back(bare->peakMiB);
        editorMem.push_back(editor->peakMiB);
        editorPaintMem.push_back(editor->paintPeakMiB);
        bench.SetIterationTime(editor->paintMs / 1000.0);
    }
    sim.Stop();
    if (barePaint.empty())
        return;
    const double bp = Median(barePaint), ep = Median(editorPaint);
    const double bm = Median(bareMem), em = Median(editorMem);
    bench.counters["bare_paint_ms"] = bp;
    bench.counters["editor_paint_ms"] = ep;
    bench.counters["paint_ratio"] = ep / bp;
    bench.counters["bare_peak_MiB"] = bm;
    bench.counters["editor_peak_MiB"] = em;
    bench.counters["editor_peak_at_paint_MiB"] = Median(editorPaintMem);
    bench.counters["memory_ratio"] = em / bm;
}
BENCHMARK(BM_StartUpAgainstBareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
