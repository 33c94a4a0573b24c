// Cost of one EQ curve redraw: the microphone/music curve (15 bands and the
// two input filters) and an output channel's curve (3 bands, and the HPF and
// LPF of CENTER), over the whole axis. A drag redraws on every step, so both
// must stay far below a millisecond and allocate nothing.

#include "eq/curves.h"
#include "eq/graphaxes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts every call of the global operator new below; relaxed ordering is enough since only the
// total is read.
std::atomic<long> g_allocations {0};

} // namespace

// Replacing the global new lets the benchmarks count any allocation made while a curve is
// computed. A request of 0 bytes asks malloc for 1, because new must not return null on success.
void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both deletes hand it back to free.
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace zel;

// Centre frequencies of the 15 microphone/music bands, one per band index.
constexpr std::array<float, 15> kFreq {40.9F, 64.4F, 101,  160,  252,   412,   626,  1022,
                                       1611,  2540,  4003, 6310, 10299, 16233, 20026};

// Allocations per iteration; for example, 30 new calls over 10000 iterations report 0.003, and the
// goal is 0.
void ReportAllocations(benchmark::State &state, long before)
{
    state.counters["allocs_per_curve"]
        = benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}

void BM_MicCurve(benchmark::State &state)
{
    std::array<PeqBandSetting, 15> bands;
    // Q rises by 0.4 a band and gain steps by 2.5 dB: band 0 gets Q 1.0 and -7.5 dB, band 3 gets 0
    // dB, band 6 gets +7.5 dB, then band 7 starts over at -7.5 dB.
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = PeqBandSetting {kFreq[i], 1.0F + 0.4F * float(i), float(int(i % 7) - 3) * 2.5F};
    const TFILTER_PARAM hpf {98.6F, kGraphFilterQ, kGraphSampleRate, 0};
    const TFILTER_PARAM lpf {9890.0F, kGraphFilterQ, kGraphSampleRate, kFilterLowPass};
    std::array<int, kAxisPositions> rows {};
    const long before = g_allocations.load();
    // Preparing the terms inside the loop measures them as part of each redraw, not only the curve
    // pass.
    for (auto _ : state) {
        std::array<PeqTerm, 15> terms;
        for (std::size_t i = 0; i < bands.size(); ++i)
            terms[i] = PreparePeqBand(bands[i]);
        const std::array<FilterTerm, 2> filters {PrepareFilter(lpf), PrepareFilter(hpf)};
        EqCurveRows(terms, filters, 0, rows);
        // These calls keep the optimiser from dropping the computed rows as unused.
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_MicCurve)->Unit(benchmark::kMicrosecond);

void BM_OutCurve(benchmark::State &state)
{
    const std::array<PeqBandSetting, 3> bands {{{125.0F, 3.0F, 4.5F}, {1022.0F, 2.0F, -6.0F}, {12269.0F, 5.0F, 3.0F}}};
    std::array<int, kAxisPositions> rows {};
    const long before = g_allocations.load();
    for (auto _ : state) {
        std::array<PeqTerm, 3> terms;
        for (std::size_t i = 0; i < bands.size(); ++i)
            terms[i] = PreparePeqBand(bands[i]);
        std::array<FilterTerm, 2> filters;
        // Fills as many filter terms as CENTER's settings give and returns their count n; only the
        // first n are passed on.
        const int n = OutFilterTerms(kOutCenter, 2, 80.0F, 2, 8000.0F, filters);
        EqCurveRows(terms, std::span<const FilterTerm>(filters).first(std::size_t(n)), 0, rows);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OutCurve)->Unit(benchmark::kMicrosecond);

} // namespace
