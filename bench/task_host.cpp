// Timed tasks on the frame clock: the per-frame cost of running eased
// animations (one curve evaluation and one callback each), and what adding a
// task with default callbacks costs in time and heap allocations.
// Target: 1,000 running animations in well under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/Vek_TaskHost.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every heap allocation of the program, to show what one task takes.
// The replacements pair malloc with free, which g++ cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pushfold {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_RunningAnimationsPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    std::vector<Vek_TaskHost*> hosts;
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        auto* host = scene.Root().CreateChild("Host" + std::to_string(i))->AddComponent<Vek_TaskHost>();
        host->AddAnimationTask("Move", 1e9f, 0, 0, 0, 100, Vek_Easing::QuinticOut, {}, {},
                               [&sink](float v) { sink += v; });
        hosts.push_back(host);
    }
    for (auto _ : state) {
        scene.AdvanceFrame(kFrame);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RunningAnimationsPerFrame)->Arg(100)->Arg(1000);

void BM_AddAnimationTaskWithDefaults(benchmark::State& state) {
    Scene scene;
    auto* host = scene.Root().CreateChild("Host")->AddComponent<Vek_TaskHost>();
    host->AddWaitTask("A", 0);  // the tag's map entries exist from here on
    host->TaskCancel("A");
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        host->AddAnimationTask("A", 1);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        host->TaskCancel("A");
        scene.AdvanceFrame(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_add"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AddAnimationTaskWithDefaults);

void BM_QueuedWaitsOneTagPerFrame(benchmark::State& state) {
    // A queue of zero-second waits: each frame one finishes and starts the next.
    Scene scene;
    auto* host = scene.Root().CreateChild("Host")->AddComponent<Vek_TaskHost>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 64; ++i) {
            host->AddWaitTask("Q", 0);
        }
        state.ResumeTiming();
        for (int i = 0; i < 64; ++i) {
            scene.AdvanceFrame(kFrame);
        }
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_QueuedWaitsOneTagPerFrame);

}  // namespace
}  // namespace pushfold
