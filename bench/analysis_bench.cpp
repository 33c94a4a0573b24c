// B5_Analyze of a full image: the store, the ball placement of every
// output and the dump file; the window's redraw routines are empty here.

#include "state/analysis.h"
#include "state/nullanalysisui.h"
#include "state/store.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace zel;

stDSP3716 SomeImage()
{
    std::mt19937 rng(5);
    QByteArray bytes(kImageSize, '\0');
    for (char &b : bytes)
        b = char(rng() % 128);
    stDSP3716 image {};
    ImageFromBytes(bytes, &image);
    return image;
}

void BM_B5_Analyze(benchmark::State &state)
{
    // The dump goes under the build tree (the benchmark's working folder).
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-analysis-XXXXXX"));
    ParameterStore store;
    store.P_sPath = dir.path() + u'/';
    store.P_eMain_Mode = MainMode::Mic;
    store.P_eECH_REV = EffectMode::Echo;
    DeviceStatus status;
    status.Status_Text = QStringLiteral("INPUT:BGM EF:ON MI:ON MU:OFF VOL(MI:10F000 20F000 EF:00F000 00F000)");
    store.Link.SetStatus(status);
    NullAnalysisUi ui(state.range(0) != 0); // no settle wait: it is not the analysis' work
    const stDSP3716 image = SomeImage();
    for (auto _ : state) {
        B5_Analyze(store, ui, image, true);
        while (store.P_tCmd_Queue.TryTake()) { }
    }
    state.SetLabel(state.range(0) ? "detail log on" : "detail log off");
}
BENCHMARK(BM_B5_Analyze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
