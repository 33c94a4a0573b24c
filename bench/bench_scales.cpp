// Nearest-entry searches (run on every accepted mouse move) and building
// the tables, each on its first use: all of them together must stay well
// under a millisecond.

#include "controls/nearfind.h"
#include "controls/pixeltables.h"
#include "controls/scales.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zel;

// Positions swept over the whole table and a little beyond both ends, so
// the loop sees early, late, tie and out-of-range positions alike.
void BM_NearFindInt(benchmark::State &state)
{
    const std::vector<int> &t = Pixel_Table(static_cast<PixelTableId>(state.range(0)));
    const int n = static_cast<int>(t.size()) - 1;
    int position = t.front() - 5;
    for (auto _ : state) {
        int index = 0;
        benchmark::DoNotOptimize(Near_Find_Value_Int(position, t, index, n));
        benchmark::DoNotOptimize(index);
        position = position > t.back() + 5 ? t.front() - 5 : position + 1;
    }
}
BENCHMARK(BM_NearFindInt)
    ->Arg(int(PixelTableId::Ratio))
    ->Arg(int(PixelTableId::Threshold))
    ->Arg(int(PixelTableId::LpfBig));

void BM_NearFindPointX(benchmark::State &state)
{
    std::vector<QPoint> points;
    for (int x : Pixel_Table(PixelTableId::Threshold))
        points.emplace_back(x, 0);
    int position = 0;
    for (auto _ : state) {
        int index = 0;
        benchmark::DoNotOptimize(Near_Find_Value_Point_X(position, points, index, 42));
        benchmark::DoNotOptimize(index);
        position = position > 180 ? 0 : position + 1;
    }
}
BENCHMARK(BM_NearFindPointX);

void BM_NearFindFloat(benchmark::State &state)
{
    const std::vector<float> &hz = Scales::PeqFreq().Num_Column();
    float value = 15.0f;
    for (auto _ : state) {
        int index = 0;
        benchmark::DoNotOptimize(Near_Find_Value(hz, 199, index, value));
        benchmark::DoNotOptimize(index);
        value = value > 25000.0f ? 15.0f : value * 1.01f;
    }
}
BENCHMARK(BM_NearFindFloat);

void BM_BuildPixelTables(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_Pixel_Tables());
}
BENCHMARK(BM_BuildPixelTables)->Unit(benchmark::kMicrosecond);

void BM_BuildScales(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_Scales());
}
BENCHMARK(BM_BuildScales)->Unit(benchmark::kMicrosecond);

// Every scale and every pixel table: what their first uses cost in all.
void BM_BuildAllTables(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Build_Scales());
        benchmark::DoNotOptimize(Build_Pixel_Tables());
    }
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMicrosecond);

} // namespace
