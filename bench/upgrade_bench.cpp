// A whole firmware image written to the device simulator through the driver
// library, next to the floor the protocol demands: the fixed 7 ms pause
// after every block (and after the checksum request). The floor is measured
// in the same run as the same number of pauses of the transfer's own clock,
// and also given as the bare figure.

#include "benchsim.h"
#include "core/link/drivertransport.h"
#include "core/linkstate.h"
#include "upgrade/firmwareframes.h"
#include "upgrade/firmwareupgrade.h"
#include "upgrade/preciseclock.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace zel;

class QuietReport : public UpgradeReport
{
public:
    void Log(const QString &) override { }
    void Progress(FirmwareKind, qint64, qint64) override { }
};

// 256 KiB of data after the header: 257 blocks, the last carrying the 16
// header bytes' worth of remainder.
constexpr qsizetype kImageBytes = 256 * 1024 + 16;
constexpr double kBlockWaitMs = 7;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_FirmwareImage(benchmark::State &bench)
{
    int argc = 1;
    char name[] = "upgrade_bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    zel::bench::BenchSim sim("upgrade");
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }

    QByteArray image = QByteArrayLiteral("ZELBENCH") + QByteArrayLiteral("9.99    ");
    for (qsizetype i = image.size(); i < kImageBytes; ++i)
        image += char((i * 131) & 0xFF);
    const QString file = sim.File(QStringLiteral("ZEL100.BIN"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size()) {
        bench.SkipWithError("cannot write the image");
        return;
    }
    out.close();

    LinkState state;
    DriverTransport usb;
    PreciseLinkClock clock;
    QuietReport report;
    FirmwareUpgrader upgrader(usb, state, clock, report);
    if (usb.Open() != 0) {
        bench.SkipWithError("cannot open the simulated device");
        return;
    }
    state.P_bUSB_OpenYn = true;

    // One pause per block and one after the checksum request.
    const qsizetype pauses = PlanFirmwareBlocks(image.size()).size() + 1;
    bool ok = true;
    double transferSeconds = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        ok = upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), file) && ok;
        const double seconds = Seconds(start);
        transferSeconds += seconds;
        bench.SetIterationTime(seconds);
    }
    // The anchor: the same pauses, nothing else.
    const auto anchorStart = std::chrono::steady_clock::now();
    for (qsizetype i = 0; i < pauses; ++i)
        clock.Sleep(quint32(kBlockWaitMs));
    const double anchorMs = 1000.0 * Seconds(anchorStart);
    usb.Close();
    sim.Stop();
    if (!ok)
        bench.SkipWithError("the device did not confirm a transfer");

    const double transferMs = bench.iterations() ? 1000.0 * transferSeconds / double(bench.iterations()) : 0;
    const double floorMs = kBlockWaitMs * double(pauses);
    bench.counters["blocks"] = double(pauses - 1);
    bench.counters["transfer_ms"] = transferMs;
    bench.counters["floor_ms"] = floorMs;
    bench.counters["measured_floor_ms"] = anchorMs;
    bench.counters["ratio_to_floor"] = transferMs / floorMs;
    bench.counters["ratio_to_measured_floor"] = transferMs / anchorMs;
}
BENCHMARK(BM_FirmwareImage)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
