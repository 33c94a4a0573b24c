// One drag step of an output graph ball, as the OUT page runs it: the move
// snapped onto the value tables, stored, its commands queued, the curve
// recomputed and drawn and the ball placed. The anchor, in the same run, is
// the bare draw and copy of the graph with a curve computed beforehand. The
// page accepts a ball move every 47 ms; the step has to fit well inside.
#include "eq/outsection.h"
#include "state/store.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/outpage.h"
#include "ui/mainwindow/tfmain.h"

#include "core/link/linkclock.h"
#include "core/link/usbtransport.h"
#include "eq/graphaxes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zel;

class NoDevice : public UsbTransport
{
public:
    int Open() override { return 2; }
    void Close() override { }
    void Write(QByteArrayView) override { }
    QByteArray Read() override { return QByteArray(64, '\0'); }
};

QString Folder()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-outpage-XXXXXX"));
    return dir.path() + u'/';
}

struct Window
{
    Window()
    {
        window.show();
        QCoreApplication::processEvents();
    }
    ParameterStore store;
    NoDevice usb;
    SteadyLinkClock clock;
    TFmain window {store, usb, clock, {Folder(), false, 1.0}};
};

void BM_GraphCopy(benchmark::State &state)
{
    Window w;
    CurveGraph *graph = w.window.Out().Graph();
    std::vector<int> rows[2];
    for (int c = 0; c < kEqGraphWidth; ++c) {
        rows[0].push_back(114);
        rows[1].push_back(60 + c % 100);
    }
    int i = 0;
    for (auto _ : state) {
        graph->ShowCurve(rows[i++ % 2]);
        QCoreApplication::processEvents();
    }
}

void BM_OutBallDragStep(benchmark::State &state)
{
    Window w;
    w.store.P_iOUT_SEL = OutCenter; // bands and both filters in the curve
    w.store.OutChannel[OutCenter].HpfType = 1;
    w.store.OutChannel[OutCenter].LpfType = 2;
    // Two spots far apart, so every step changes frequency and gain.
    const OutGraphMove moves[] = {{OutCenter, 1, 300, 60, QString()}, {OutCenter, 1, 700, 200, QString()}};
    int i = 0;
    for (auto _ : state) {
        w.window.Out().Out_Graph_Move(moves[i++ % 2]);
        while (w.store.P_tCmd_Queue.TryTake()) { }
        QCoreApplication::processEvents();
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.benchmark_name().find("GraphCopy") != std::string::npos) {
                m_anchor = seconds;
            } else if (m_anchor > 0) {
                std::printf("ratio to the bare graph copy: %.2f\n", seconds / m_anchor);
                std::printf("share of the 47 ms between accepted ball moves: %.1f %%\n", seconds / 0.047 * 100.0);
            }
        }
    }

private:
    double m_anchor = 0;
};

} // namespace

BENCHMARK(BM_GraphCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutBallDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
