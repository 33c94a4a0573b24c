// Soak: a million parameter commands through the queue, the port thread,
// the driver library and the simulator's socket. Checks that none is lost
// or reordered (every written frame is the pushed one, in order, and the
// simulator's image holds the last row of every parameter), that memory
// stays flat, and measures each command's latency from the push to its
// write.
//
// The protocol waits 7 ms after every command; a million such waits are two
// hours, so the port thread runs with the wait taken from the settings file
// (ACK_WAIT_MS=0 in [LINK]). The 7 ms the protocol demands is printed beside
// the figures as the anchor. ZEL_SOAK_COMMANDS sets another count.

#include "benchprocess.h"
#include "benchsim.h"
#include "controls/scales.h"
#include "core/commandqueue.h"
#include "core/frame.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/nulllinkui.h"
#include "core/link/portthread.h"
#include "core/linkstate.h"
#include "core/usb/zel100_winusb.h"
#include "state/dsp3716.h"
#include "state/paramtable.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace zel;
using Clock = std::chrono::steady_clock;

constexpr double kProtocolWaitMs = 7.0;

// The driver transport, noting when each parameter frame went out and
// checking it is the one expected next.
class WatchedTransport : public DriverTransport
{
public:
    void Write(QByteArrayView bytes) override
    {
        if (bytes.size() > 7 && bytes[5] == 'A' && bytes[6] == '1') {
            const std::size_t k = m_written++;
            if (k < writeTimes.size()) {
                writeTimes[k] = Clock::now();
                if (k < expected.size() && expected[k] != bytes)
                    ++mismatches;
            }
        }
        DriverTransport::Write(bytes);
    }
    std::size_t Written() const { return m_written; }

    std::vector<Clock::time_point> writeTimes;
    std::vector<QByteArray> expected;
    std::size_t mismatches = 0;

private:
    std::size_t m_written = 0;
};

// Single-copy parameters with rows whose image code is the row's own code.
std::vector<const ParamDef *> SoakParameters()
{
    std::vector<const ParamDef *> defs;
    for (const ParamDef &def : ParamTable()) {
        if (def.scope == ParamScope::Single && HasRows(def) && def.code != ImageCode::InvertedGain
            && Scale_Of(def.scale).Rows() > 2)
            defs.push_back(&def);
    }
    return defs;
}

std::size_t SoakCount()
{
    bool ok = false;
    const qlonglong n = qEnvironmentVariable("ZEL_SOAK_COMMANDS").toLongLong(&ok);
    return ok && n > 0 ? std::size_t(n) : std::size_t(1'000'000);
}

void BM_SoakParameterCommands(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "soak_bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    zel::bench::BenchSim sim("soak", false);
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    if (!sim.WriteNoAckWaitSettings()) {
        bench.SkipWithError("cannot write the settings file");
        return;
    }
    const PortTimings timings = LoadPortTimings(sim.File(QStringLiteral("Setup_ZEL100.INI")));

    const std::vector<const ParamDef *> defs = SoakParameters();
    std::size_t count = SoakCount();
    // The commands, built before the clock runs; one frame each.
    std::vector<TCOMMAND_MSG> commands;
    commands.reserve(count);
    std::vector<int> lastRow(defs.size(), -1);
    for (std::size_t i = 0; commands.size() < count; ++i) {
        const std::size_t d = i % defs.size();
        const ParamDef &def = *defs[d];
        const int row = int((i / defs.size()) % std::size_t(Scale_Of(def.scale).Rows()));
        const CommandList rowCommands = BuildParamCommands(def, InputTarget::Music(), 0, row);
        // A row is whole or not sent: a parameter of two commands cut at the
        // end would leave the device between two rows.
        if (commands.size() + std::size_t(rowCommands.size()) > count)
            break;
        for (const TCOMMAND_MSG &c : rowCommands)
            commands.push_back(c);
        lastRow[d] = row;
    }

    count = commands.size();
    NullLinkUi ui;
    CommandQueue queue;
    LinkState state;
    SteadyLinkClock clock;
    WatchedTransport usb;
    usb.expected.reserve(count);
    for (const TCOMMAND_MSG &c : commands)
        usb.expected.push_back(BuildFrame(c.sCmd, c.sVal).frame);
    usb.writeTimes.resize(count);
    std::vector<Clock::time_point> pushTimes(count);
    if (usb.Open() != 0) {
        bench.SkipWithError("cannot open the simulator");
        return;
    }
    state.P_bUSB_OpenYn = true;
    TUSBPortThread port(queue, state, usb, ui, clock, timings);
    port.Start();
    const qint64 framesBefore = sim.Sim().Control(QStringLiteral("at 2000000000 silent")) == u"OK" ? 0 : -1;

    long rssEarly = 0;
    long rssLate = 0;
    double seconds = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        for (std::size_t k = 0; k < count; ++k) {
            pushTimes[k] = Clock::now();
            queue.Cmd_Push(commands[k].sCmd, commands[k].sVal);
            // One command at a time into an idle link, as a drag sends them:
            // what is measured is the link's own delay, not a queue's.
            if (!queue.WaitDone(queue.LastPushed(), std::chrono::seconds(10))) {
                bench.SkipWithError("a command was not carried out within 10 s");
                break;
            }
            if (k == count / 10)
                rssEarly = bench::ResidentKiB();
        }
        rssLate = bench::ResidentKiB();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The device's image at the end: read back through the same link.
    state.CmdTimerTag = 0;
    queue.Cmd_Push(QStringLiteral("B5"), QString());
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (state.CmdTimerTag.load() != 1 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString framesText = sim.Sim().Control(QStringLiteral("frames"));
    port.Terminate();
    usb.Close();
    sim.Stop();

    const ImageDecodeResult image = ImageFromHex(state.RecvBuffer().mid(7, kImageHexSize));
    int wrongParameters = 0;
    for (std::size_t d = 0; d < defs.size(); ++d) {
        const ParamDef &def = *defs[d];
        const Scale &scale = Scale_Of(def.scale);
        const int back = image.ok() ? ValueFromImage(def, image.image, 0) : -1;
        if (lastRow[d] >= 0 && (back < 0 || scale.Val(back) != scale.Val(lastRow[d])))
            ++wrongParameters;
    }
    // The simulator counted the frames since the fault was armed: the
    // commands and the final "B5".
    const qint64 framesSeen = framesText.startsWith(u"OK ") ? framesText.mid(3).toLongLong() : -1;

    std::vector<double> latencyUs;
    latencyUs.reserve(count);
    for (std::size_t k = 0; k < std::min(count, usb.Written()); ++k)
        latencyUs.push_back(std::chrono::duration<double, std::micro>(usb.writeTimes[k] - pushTimes[k]).count());
    std::sort(latencyUs.begin(), latencyUs.end());
    const auto at
        = [&](double q) { return latencyUs.empty() ? 0.0 : latencyUs[std::size_t(q * double(latencyUs.size() - 1))]; };

    bench.counters["commands"] = double(count);
    bench.counters["written"] = double(usb.Written());
    bench.counters["out_of_order"] = double(usb.mismatches);
    bench.counters["device_frames"] = double(framesBefore == 0 ? framesSeen : -1);
    bench.counters["image_wrong_params"] = image.ok() ? wrongParameters : -1;
    bench.counters["latency_p50_ms"] = at(0.50) / 1000.0;
    bench.counters["latency_p99_ms"] = at(0.99) / 1000.0;
    bench.counters["latency_max_ms"] = at(1.0) / 1000.0;
    bench.counters["protocol_wait_ms"] = kProtocolWaitMs;
    bench.counters["p50_over_wait"] = at(0.50) / 1000.0 / kProtocolWaitMs;
    bench.counters["commands_per_s"] = seconds > 0 ? double(count) / seconds : 0;
    bench.counters["rss_10pct_kib"] = double(rssEarly);
    bench.counters["rss_end_kib"] = double(rssLate);
    std::printf("soak: %zu commands in %.1f s with the per-command wait at %u ms (the protocol's is %.0f ms);\n"
                "      written %zu, out of order %zu, device frames %lld (commands + B5), image wrong in %d of %zu "
                "parameters;\n"
                "      latency push->write median %.3f ms, p99 %.3f ms, max %.3f ms (goal 0.2 / 1 ms, beside the 7 ms "
                "wait); resident memory %ld KiB at 10%%, %ld KiB at the end\n",
                count, seconds, unsigned(timings.ackWaitMs), kProtocolWaitMs, usb.Written(), usb.mismatches, framesSeen,
                wrongParameters, defs.size(), at(0.5) / 1000.0, at(0.99) / 1000.0, at(1.0) / 1000.0, rssEarly, rssLate);
}
BENCHMARK(BM_SoakParameterCommands)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
