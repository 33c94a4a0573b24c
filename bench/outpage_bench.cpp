// One drag step of an output graph ball, as the OUT page runs it: the move
// snapped onto the value tables, stored, its commands queued, the curve
// recomputed and drawn and the ball placed. The anchor, in the same run, is
// the bare draw and copy of the graph with a curve computed beforehand. The
// page accepts a ball move every 47 ms; the step has to fit well inside.
#include "benchwindow.h"

#include "eq/graphaxes.h"
#include "sections/outsection.h"
#include "ui/controls/curvegraph.h"
#include "ui/mainwindow/outpage.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace zel;
using namespace zel::bench;

void BM_GraphCopy(benchmark::State &state)
{
    BenchWindow w("outpage");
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
    BenchWindow w("outpage");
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

} // namespace

BENCHMARK(BM_GraphCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutBallDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    using namespace zel::bench;
    AnchorReporter reporter("GraphCopy", [](const AnchorReporter::Run &r, double anchor) {
        std::printf("ratio to the bare graph copy: %.2f\n", Seconds(r) / anchor);
        std::printf("share of the 47 ms between accepted ball moves: %.1f %%\n", Seconds(r) / 0.047 * 100.0);
    });
    return RunBenchmarks(argc, argv, &reporter);
}
