// A full state image into the store and onto the panels: the analysis with
// the window's observers redrawing every control whose parameter changed
// and the page coming up again, against the analysis into a store that
// nobody watches (the anchor), in the same run. Two images alternate so
// that every parameter changes each time. The 277 ms settle wait is the
// protocol's, not the redraw's, and is left out of both.
#include "benchwindow.h"

#include <QCoreApplication>

#include <random>

#include <cstdio>

namespace {

using namespace zel;
using namespace zel::bench;

stDSP3716 Image(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray bytes(kImageSize, '\0');
    for (char &b : bytes)
        b = char(rng() % 128);
    stDSP3716 image {};
    ImageFromBytes(bytes, &image);
    return image;
}

void Analyse(benchmark::State &state, ParameterStore &store, AnalysisUi &ui)
{
    const stDSP3716 images[] = {Image(5), Image(6)};
    int i = 0;
    for (auto _ : state) {
        B5_Analyze(store, ui, images[i++ % 2], true);
        while (store.P_tCmd_Queue.TryTake()) { }
        QCoreApplication::processEvents(); // the repaints the redraw asked for
    }
}

void BM_AnalysisIntoTheStore(benchmark::State &state)
{
    ParameterStore store;
    store.P_sPath = ProgramFolder("redraw");
    SetStartValues(store);
    QuietAnalysisUi ui;
    Analyse(state, store, ui);
}

void BM_AnalysisOntoThePanels(benchmark::State &state)
{
    BenchWindow w("redraw");
    QuietAnalysisUi ui(&w.window);
    Analyse(state, w.store, ui);
}

} // namespace

BENCHMARK(BM_AnalysisIntoTheStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisOntoThePanels)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    using namespace zel::bench;
    // The panels' figure as a ratio of the store-only one.
    AnchorReporter reporter("IntoTheStore", [](const AnchorReporter::Run &r, double anchor) {
        std::printf("ratio to the store-only analysis: %.2f\n", Seconds(r) / anchor);
    });
    return RunBenchmarks(argc, argv, &reporter);
}
