// Quiet when idle: how often the editor wakes and how much processor time
// it takes while nobody touches it, OFF-LINE and then ON-LINE against the
// device simulator, against a bare Qt window of its size in the same run.
// Each program runs as a child process (the start-up benchmark's children)
// with its event loop running; the figures are the growth of the context
// switches (voluntary and not) and of the processor time, summed over all
// its threads from /proc, over a quiet period of 20 s each
// (ZEL_IDLE_SECONDS sets another). Goals: OFF-LINE as quiet as the bare
// window, ON-LINE at most 2 wake-ups a second.
#include "benchsim.h"
#include "childprocess.h"
#include "startupchild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace zel::bench;

struct Quiet
{
    double wakeUpsPerSecond = -1;
    double cpuPercent = -1;
};

int QuietSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariable("ZEL_IDLE_SECONDS").toInt(&ok);
    return ok && s > 0 ? s : 20;
}

// A second to settle (what the last step left queued), then the quiet
// period itself.
Quiet MeasureQuiet(qint64 pid, int seconds)
{
    QThread::sleep(1);
    const double switches = ContextSwitches(pid);
    const double cpu = CpuMs(pid);
    QThread::sleep(seconds);
    return {(ContextSwitches(pid) - switches) / seconds, (CpuMs(pid) - cpu) / (seconds * 10.0)};
}

class Child
{
public:
    Child(const QString &program, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {});
        m_ok = m_process.waitForStarted(10000);
    }
    ~Child()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    bool Wait(const char *marker, int deadlineMs)
    {
        m_ok = m_ok && WaitForMarker(m_process, marker, m_pending, deadlineMs);
        return m_ok;
    }
    bool Go()
    {
        m_ok = m_ok && m_process.write("\n") == 1 && m_process.waitForBytesWritten(10000);
        return m_ok;
    }
    qint64 Pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_pending;
    bool m_ok = false;
};

void BM_IdleAgainstBareWindow(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "bench_idle";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    BenchSim sim("idle", false); // the children inherit its environment
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    qputenv("ZEL100_HOME", sim.Folder().toUtf8());
    qputenv("XDG_CACHE_HOME", (sim.Folder() + QStringLiteral("/cache")).toUtf8());
    qputenv("ASAN_OPTIONS", "detect_leaks=0");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=" ZEL_OFFSCREEN_JSON));

    const int seconds = QuietSeconds();
    Quiet bare, offline, online;
    for (auto _ : bench) {
        {
            Child child(QStringLiteral(ZEL_BARE_CHILD), environment);
            if (!child.Wait(kReadyMarker, 10000)) {
                bench.SkipWithError("the bare window did not get ready");
                return;
            }
            bare = MeasureQuiet(child.Pid(), seconds);
        }
        Child editor(QStringLiteral(ZEL_EDITOR_CHILD), environment);
        if (!editor.Wait(kOfflineMarker, 20000)) {
            bench.SkipWithError("the editor did not get ready OFF-LINE");
            return;
        }
        offline = MeasureQuiet(editor.Pid(), seconds);
        if (!editor.Go() || !editor.Wait(kReadyMarker, 60000)) {
            bench.SkipWithError("the editor did not get ON-LINE");
            return;
        }
        online = MeasureQuiet(editor.Pid(), seconds);
    }
    sim.Stop();

    const auto ratio = [&](double v) { return bare.wakeUpsPerSecond > 0 ? v / bare.wakeUpsPerSecond : -1; };
    bench.counters["bare_wakeups_per_s"] = bare.wakeUpsPerSecond;
    bench.counters["offline_wakeups_per_s"] = offline.wakeUpsPerSecond;
    bench.counters["online_wakeups_per_s"] = online.wakeUpsPerSecond;
    bench.counters["bare_cpu_pct"] = bare.cpuPercent;
    bench.counters["offline_cpu_pct"] = offline.cpuPercent;
    bench.counters["online_cpu_pct"] = online.cpuPercent;
    std::printf(
        "idle over %d s each (wake-ups = context switches of all threads, per second; processor time as %% of "
        "one core):\n"
        "  bare Qt window   %7.2f wake-ups/s  %6.3f %%\n"
        "  editor OFF-LINE  %7.2f wake-ups/s  %6.3f %%   %+.2f wake-ups/s over the bare window, ratio %s "
        "(goal: as quiet)\n"
        "  editor ON-LINE   %7.2f wake-ups/s  %6.3f %%   %+.2f wake-ups/s over the bare window, ratio %s "
        "(goal <= 2 wake-ups/s)\n",
        seconds, bare.wakeUpsPerSecond, bare.cpuPercent, offline.wakeUpsPerSecond, offline.cpuPercent,
        offline.wakeUpsPerSecond - bare.wakeUpsPerSecond,
        ratio(offline.wakeUpsPerSecond) < 0 ? "n/a (bare 0)"
                                            : qPrintable(QString::number(ratio(offline.wakeUpsPerSecond), 'f', 2)),
        online.wakeUpsPerSecond, online.cpuPercent, online.wakeUpsPerSecond - bare.wakeUpsPerSecond,
        ratio(online.wakeUpsPerSecond) < 0 ? "n/a (bare 0)"
                                           : qPrintable(QString::number(ratio(online.wakeUpsPerSecond), 'f', 2)));
}
BENCHMARK(BM_IdleAgainstBareWindow)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
