// Frame building, hex decoding of a full state reply, and how long a pushed
// command takes to reach a consumer blocked on the queue.

#include "core/commandqueue.h"
#include "core/frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

void BM_BuildParameterFrame(benchmark::State &state)
{
    const QString cls = QStringLiteral("A1");
    const QString value = QStringLiteral("A9430F05");
    for (auto _ : state)
        benchmark::DoNotOptimize(zel::BuildFrame(cls, value));
}
BENCHMARK(BM_BuildParameterFrame);

void BM_DecodeStateReply(benchmark::State &state)
{
    // A 1436-byte "B5" reply: frame around 1426 hex digits.
    QByteArray digits;
    for (int i = 0; i < 713; ++i)
        digits.append(zel::ByteToHex(quint8(i * 37)).toLatin1());
    const QByteArray reply = zel::BuildUploadFrame(digits).frame;
    for (auto _ : state) {
        const auto image = QByteArrayView(reply).sliced(7, reply.size() - 10);
        benchmark::DoNotOptimize(zel::HexToBytes(image));
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_DecodeStateReply);

void BM_SplitUpload(benchmark::State &state)
{
    const QByteArray upload = zel::BuildUploadFrame(QByteArray(1426, '7')).frame;
    for (auto _ : state)
        benchmark::DoNotOptimize(zel::SplitIntoPackets(upload));
}
BENCHMARK(BM_SplitUpload);

// Push-to-take latency across two threads: the consumer blocks in WaitTake;
// each iteration pushes one command and waits until it was taken. Reports the
// median and the 99th percentile of the individual latencies.
void BM_PushToTakeLatency(benchmark::State &state)
{
    zel::CommandQueue queue;
    std::atomic<qint64> takenAt {0};
    std::atomic<int> taken {0};
    std::thread consumer([&] {
        while (auto msg = queue.WaitTake()) {
            takenAt.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_release);
            taken.fetch_add(1, std::memory_order_acq_rel);
        }
    });
    std::vector<double> latenciesUs;
    latenciesUs.reserve(100000);
    for (auto _ : state) {
        const int before = taken.load(std::memory_order_acquire);
        const auto pushedAt = std::chrono::steady_clock::now();
        queue.Cmd_Push(QStringLiteral("A1"), QStringLiteral("AC0000"));
        while (taken.load(std::memory_order_acquire) == before) { }
        const auto when = std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(takenAt.load(std::memory_order_acquire)));
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(when - pushedAt).count());
    }
    queue.RequestStop();
    consumer.join();
    std::sort(latenciesUs.begin(), latenciesUs.end());
    if (!latenciesUs.empty()) {
        state.counters["median_us"] = latenciesUs[latenciesUs.size() / 2];
        state.counters["p99_us"] = latenciesUs[std::min(latenciesUs.size() - 1, latenciesUs.size() * 99 / 100)];
    }
}
BENCHMARK(BM_PushToTakeLatency)->Iterations(20000)->UseRealTime();

} // namespace
