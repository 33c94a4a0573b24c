// The OSC surface through the editor's window against the device simulator,
// each road next to its anchor measured in the same run:
// - OSC set -> USB write: from a client's datagram "/zel100/field/mic_vol
//   i ROW" to the start of the port thread's USB write of its "A1" frame,
//   against the port thread's own time for that write. Each set waits for
//   the one before to be written, so the 27 ms send spacing never holds a
//   value back: this is the road, not the spacing.
// - knob -> subscriber: from a wheel notch on the microphone master to the
//   subscriber's datagram (the goal: within 50 ms), against a bare loopback
//   datagram from one socket to another.
#include "benchprocess.h"
#include "benchsim.h"
#include "benchwindow.h"

#include "../tests/remote/loclient.h"

#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "state/store.h"
#include "ui/controls/knobcontrol.h"
#include "ui/mainwindow/closequestion.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/remotesurface.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/mainwindow/waitpanel.h"
#include "ui/multiimagebutton.h"

#include "remote/udpendpoint.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace zel;
using Clock = std::chrono::steady_clock;

// Notes when each "A1" write starts and how long it takes.
class TimedTransport : public UsbTransport
{
public:
    int Open() override { return m_usb.Open(); }
    void Close() override { m_usb.Close(); }
    void Write(QByteArrayView bytes) override
    {
        const auto start = Clock::now();
        m_usb.Write(bytes);
        const auto end = Clock::now();
        if (QByteArrayView(bytes).indexOf("A1") >= 0) {
            std::lock_guard lock(m_mutex);
            m_writes.push_back({start, end});
        }
    }
    QByteArray Read() override { return m_usb.Read(); }

    struct WriteTime
    {
        Clock::time_point start, end;
    };
    std::optional<WriteTime> Take()
    {
        std::lock_guard lock(m_mutex);
        if (m_writes.empty())
            return std::nullopt;
        const WriteTime w = m_writes.front();
        m_writes.erase(m_writes.begin());
        return w;
    }
    void Forget()
    {
        std::lock_guard lock(m_mutex);
        m_writes.clear();
    }

private:
    DriverTransport m_usb;
    std::mutex m_mutex;
    std::vector<WriteTime> m_writes;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The road's median and p99 beside its anchor's, measured in the same run,
// and their ratios.
void ReportAgainstAnchor(benchmark::State &bench, const std::vector<double> &roadMs,
                         const std::vector<double> &anchorMs, const std::string &anchor)
{
    const double median = Percentile(roadMs, 0.5), p99 = Percentile(roadMs, 0.99);
    const double anchorMedian = Percentile(anchorMs, 0.5), anchorP99 = Percentile(anchorMs, 0.99);
    bench.counters["road_median_ms"] = median;
    bench.counters["road_p99_ms"] = p99;
    bench.counters[anchor + "_median_ms"] = anchorMedian;
    bench.counters[anchor + "_p99_ms"] = anchorP99;
    bench.counters["ratio_median"] = anchorMedian > 0 ? median / anchorMedian : 0;
    bench.counters["ratio_p99"] = anchorP99 > 0 ? p99 / anchorP99 : 0;
}

void BM_OscSetToUsbWrite(benchmark::State &bench)
{
    zel::bench::BenchSim sim("remote");
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    ParameterStore store;
    TimedTransport usb;
    SteadyLinkClock clock;
    TFmain window(store, usb, clock, {sim.Folder() + u'/', false});
    window.Closing().SetEndProcess([](int) {});
    window.Session().Start();
    window.show();
    TMultiImageButton *power = window.Front().power;
    QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
    if (!bench::PumpUntil(
            [&] {
                return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled()
                    && !window.Waiting().Delay_Message_Visible();
            },
            20000, 1)) {
        bench.SkipWithError("the window did not come ON-LINE");
        window.Session().Stop();
        return;
    }
    RemoteSettings settings;
    settings.oscPort = test::FreeUdpPort();
    settings.allow = {*ParseAllowedNet(QStringLiteral("127.0.0.1"))};
    RemoteSurface remote(window, clock, settings, QString()); // no phone page: no settings file
    test::LoClient client(remote.Osc().Port());
    usb.Forget();

    std::vector<double> roadMs, writeMs;
    int row = 10;
    bool ok = true;
    for (auto _ : bench) {
        row = row == 10 ? 11 : 10;
        const auto sent = Clock::now();
        client.Send({QStringLiteral("/zel100/field/mic_vol"), {OscArg {'i', row, 0.0F, {}}}});
        std::optional<TimedTransport::WriteTime> written;
        ok = bench::PumpUntil([&] { return (written = usb.Take()).has_value(); }, 5000, 0) && ok;
        if (!written)
            break;
        const double road = std::chrono::duration<double, std::milli>(written->start - sent).count();
        roadMs.push_back(road);
        writeMs.push_back(std::chrono::duration<double, std::milli>(written->end - written->start).count());
        bench.SetIterationTime(road / 1000.0);
        // Past the send spacing before the next set, outside the measure.
        bench::PumpUntil([] { return false; }, 30, 1);
    }
    window.Session().Stop();
    usb.Close();
    sim.Stop();
    if (!ok)
        bench.SkipWithError("a set never reached the USB write");
    ReportAgainstAnchor(bench, roadMs, writeMs, "write");
}
// Brings a window ON-LINE over the simulator; false when it does not come.
bool OnLine(TFmain &window)
{
    TMultiImageButton *power = window.Front().power;
    QTest::mouseClick(power, Qt::LeftButton, {}, power->rect().center());
    return bench::PumpUntil(
        [&] {
            return window.Link().State() == ConnectionStateKind::OnLine && power->isEnabled()
                && !window.Waiting().Delay_Message_Visible();
        },
        20000, 1);
}

void BM_KnobToSubscriber(benchmark::State &bench)
{
    zel::bench::BenchSim sim("remote_follow");
    if (!sim.Started()) {
        bench.SkipWithError("the simulator did not start");
        return;
    }
    ParameterStore store;
    DriverTransport usb;
    SteadyLinkClock clock;
    TFmain window(store, usb, clock, {sim.Folder() + u'/', false});
    window.Closing().SetEndProcess([](int) {});
    window.Session().Start();
    window.show();
    if (!OnLine(window)) {
        bench.SkipWithError("the window did not come ON-LINE");
        window.Session().Stop();
        return;
    }
    RemoteSettings settings;
    settings.oscPort = test::FreeUdpPort();
    settings.allow = {*ParseAllowedNet(QStringLiteral("127.0.0.1"))};
    RemoteSurface remote(window, clock, settings, QString()); // no phone page: no settings file
    test::LoClient client(remote.Osc().Port());
    client.Send({QStringLiteral("/zel100/subscribe"), {}});
    client.Send({QStringLiteral("/zel100/state"), {}});
    (void)client.Next();

    // The anchor: one datagram from one loopback socket to another.
    UdpEndpoint a, b;
    QString error;
    a.Bind(QStringLiteral("127.0.0.1"), 0, &error);
    b.Bind(QStringLiteral("127.0.0.1"), 0, &error);
    const QByteArray ping = OscBytesOf({QStringLiteral("/ping"), {}});

    QWidget *knob = window.Front().micVolume->Button();
    QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
    std::vector<double> roadMs, floorMs;
    bool up = store.MicVolume == 0;
    bool ok = true;
    for (auto _ : bench) {
        const QPointF at = knob->rect().center();
        QWheelEvent notch(at, knob->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        up = !up;
        const auto start = Clock::now();
        QApplication::sendEvent(knob, &notch);
        const std::optional<OscMessage> change = client.Next();
        const double road = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ok = change.has_value() && ok;
        roadMs.push_back(road);
        bench.SetIterationTime(road / 1000.0);

        const auto sent = Clock::now();
        a.Send(QStringLiteral("127.0.0.1"), QString::number(b.Port()), ping);
        while (!b.Receive(kMaxOscPacketBytes)) { }
        floorMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        // Past the 20 ms gap of a field's messages, outside the measure.
        bench::PumpUntil([] { return false; }, 30, 1);
    }
    window.Session().Stop();
    usb.Close();
    sim.Stop();
    if (!ok)
        bench.SkipWithError("a knob move never reached the subscriber");
    ReportAgainstAnchor(bench, roadMs, floorMs, "datagram");
}
BENCHMARK(BM_KnobToSubscriber)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OscSetToUsbWrite)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return zel::bench::RunBenchmarks(argc, argv, nullptr, "offscreen:configfile=" ZEL_OFFSCREEN_JSON);
}
