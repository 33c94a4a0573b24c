// The ON-LINE road through the main window against the device simulator:
// from the press of ON-LINE to the window ON-LINE again (state loaded, wait
// panel gone, keys enabled), next to the floor the protocol itself sets in
// the same run: every wait the link takes, the time the device needs for
// each open, write and read, and the settling wait the analysis keeps
// before it enables the panels. Window work on the way is the difference.
#include "benchprocess.h"
#include "benchsim.h"
#include "benchwindow.h"

#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "state/analysis.h"
#include "state/store.h"
#include "ui/mainwindow/closequestion.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

using namespace zel;

// Wall time spent inside the protocol's own steps, from any thread.
class FloorMeter
{
public:
    template<typename F>
    auto Time(F &&step)
    {
        const auto start = std::chrono::steady_clock::now();
        struct Add
        {
            FloorMeter &m;
            std::chrono::steady_clock::time_point start;
            ~Add()
            {
                m.m_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                              .count();
            }
        } add {*this, start};
        return step();
    }
    void Reset() { m_ns = 0; }
    double Ms() const { return double(m_ns.load()) / 1e6; }

private:
    std::atomic<qint64> m_ns {0};
};

class MeteredClock : public LinkClock
{
public:
    explicit MeteredClock(FloorMeter &m)
        : m_meter(m)
    { }
    qint64 NowMs() override { return m_clock.NowMs(); }
    void Sleep(quint32 ms) override
    {
        m_meter.Time([&] { m_clock.Sleep(ms); });
    }

private:
    FloorMeter &m_meter;
    SteadyLinkClock m_clock;
};

class MeteredTransport : public UsbTransport
{
public:
    explicit MeteredTransport(FloorMeter &m)
        : m_meter(m)
    { }
    int Open() override
    {
        return m_meter.Time([&] { return m_usb.Open(); });
    }
    void Close() override { m_usb.Close(); }
    void Write(QByteArrayView bytes) override
    {
        m_meter.Time([&] { m_usb.Write(bytes); });
    }
    QByteArray Read() override
    {
        return m_meter.Time([&] { return m_usb.Read(); });
    }

private:
    FloorMeter &m_meter;
    DriverTransport m_usb;
};

void BM_OnLineThroughTheWindow(benchmark::State &bench)
{
    zel::bench::BenchSim sim("online");
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }

    FloorMeter meter;
    ParameterStore store;
    MeteredTransport usb(meter);
    MeteredClock clock(meter);
    TFmain window(store, usb, clock, {sim.Folder() + u'/', false});
    window.Closing().SetEndProcess([](int) {});
    window.Session().Start();
    window.show();
    bench::PumpUntil([] { return false; }, 300, 1);

    TMultiImageButton *power = window.Front().power;
    auto onLine = [&] {
        return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled()
            && !window.Waiting().Delay_Message_Visible();
    };
    double wallMs = 0, floorMs = 0;
    bool ok = true;
    for (auto _ : bench) {
        meter.Reset();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        ok = bench::PumpUntil(onLine, 20000, 1) && ok;
        const double ms = double(t.nsecsElapsed()) / 1e6;
        wallMs += ms;
        floorMs += meter.Ms() + kAnalysisSettleMs;
        bench.SetIterationTime(ms / 1000.0);
        // OFF-LINE again for the next press, outside the measured road.
        QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
        bench::PumpUntil([&] { return window.Link().State() != ConnectionStateKind::OnLine && power->isEnabled(); },
                         5000, 1);
        bench::PumpUntil([] { return false; }, 100, 1);
    }
    window.Session().Stop();
    usb.Close();
    sim.Stop();
    if (!ok)
        bench.SkipWithError("the window did not come ON-LINE");
    const double n = bench.iterations() ? double(bench.iterations()) : 1;
    bench.counters["road_ms"] = wallMs / n;
    bench.counters["floor_ms"] = floorMs / n;
    bench.counters["ratio"] = floorMs > 0 ? wallMs / floorMs : 0;
}
BENCHMARK(BM_OnLineThroughTheWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return zel::bench::RunBenchmarks(argc, argv, nullptr, "offscreen:configfile=" ZEL_OFFSCREEN_JSON);
}
