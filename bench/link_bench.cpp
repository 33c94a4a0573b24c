// The ON-LINE load against the device simulator: wall time from the power
// press to the state image handed over, next to the waits the protocol
// itself demands (the "F1" acknowledgement wait, the two version waits and
// the status wait), and their ratio.

#include "benchsim.h"
#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/nulllinkui.h"
#include "core/link/portthread.h"
#include "core/linkstate.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using namespace zel;

// 7 ms after "F1", 77 ms after each version request, 7 + 577 ms after "F3".
constexpr double kProtocolWaitMs = 7 + 77 + 77 + 7 + 577;

void BM_OnLineLoad(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "link_bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    zel::bench::BenchSim sim("link");
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }

    NullConnectionUi ui; // nothing shown; the wait panel never holds up the next press
    CommandQueue queue;
    LinkState state;
    SteadyLinkClock clock;
    DriverTransport usb;
    TUSBPortThread port(queue, state, usb, ui, clock);
    port.Start();
    Connection connection(queue, state, usb, ui, clock, sim.Folder());

    bool ok = true;
    double totalMs = 0;
    for (auto _ : bench) {
        state.CmdTimerTag = 0;
        const auto start = std::chrono::steady_clock::now();
        connection.IM_UNT_PWRClick();
        const auto deadline = start + std::chrono::seconds(20);
        while (state.CmdTimerTag.load() != 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto end = std::chrono::steady_clock::now();
        ok = ok && state.CmdTimerTag.load() == 1 && state.RecvBuffer().size() == 1436;
        const double seconds = std::chrono::duration<double>(end - start).count();
        totalMs += 1000.0 * seconds;
        bench.SetIterationTime(seconds);
        connection.IM_UNT_PWRClick(); // OFF-LINE again for the next press
    }
    if (!ok)
        bench.SkipWithError("a load did not hand over a complete image");
    port.Terminate();
    USB_CloseDevice();
    sim.Stop();

    const double wallMs = bench.iterations() ? totalMs / double(bench.iterations()) : 0;
    bench.counters["wall_ms"] = wallMs;
    bench.counters["protocol_wait_ms"] = kProtocolWaitMs;
    bench.counters["ratio"] = wallMs / kProtocolWaitMs;
}
BENCHMARK(BM_OnLineLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
