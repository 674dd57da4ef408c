// The push-or-fold solver's speed and accuracy. Each solve runs to the
// solver's default targets; the counters give the largest player's
// exploitability (BB a hand) and, at nine seats, the share of pushes on which
// a caller more than modelled would have called. BM_HeadsUpChart compares the
// heads-up thresholds with the published chart: how many classes lie within
// 0.05, 0.1 and 0.5 BB of it, the threshold being the largest stack (on a
// 0.05 BB grid up to 20) at which the class is played at least half the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/gametheory/PublishedHeadsUp.h"
#include "gametheory/PreflopEquity.h"
#include "gametheory/PushFoldSolver.h"

namespace {

using namespace pushfold::gametheory;

// The tables every solve reads are built once, outside the timing.
void Warm() {
    ClassEquityTable::Get();
    BoardSample::Get();
}

void Report(benchmark::State& state, const PushFoldSolution& solution) {
    state.counters["exploitability"] = solution.Exploitability();
    state.counters["truncation"] = solution.truncation;
    state.counters["iterations"] = solution.iterations;
    state.counters["callers"] = solution.maxCallers;
}

// Heads-up at stack / 10 BB.
void BM_HeadsUpSolve(benchmark::State& state) {
    Warm();
    const PushFoldSpot spot = HeadsUpSpot(static_cast<double>(state.range(0)) / 10);
    PushFoldSolution solution;
    for (auto _ : state) {
        solution = SolvePushFold(spot);
        benchmark::DoNotOptimize(solution.push.data());
    }
    Report(state, solution);
}
BENCHMARK(BM_HeadsUpSolve)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Nine seats, ante 0.1: pusher seat, stack / 10 BB, payout.
void BM_NineSeatSolve(benchmark::State& state) {
    Warm();
    const PushFoldSpot spot{kFullTable, static_cast<int>(state.range(0)),
                            static_cast<double>(state.range(1)) / 10, 0.1,
                            static_cast<Payout>(state.range(2))};
    state.SetLabel(std::string(SeatName(spot.players, spot.pusher)) + " " +
                   std::string(PayoutName(spot.payout)));
    PushFoldSolution solution;
    for (auto _ : state) {
        solution = SolvePushFold(spot);
        benchmark::DoNotOptimize(solution.push.data());
    }
    Report(state, solution);
}
BENCHMARK(BM_NineSeatSolve)
    ->ArgsProduct({{0}, {20, 40, 70, 100, 150, 300}, {0}})
    ->Args({3, 100, 0})
    ->Args({6, 100, 0})
    ->Args({7, 100, 0})
    ->Args({0, 100, 1})
    ->ArgsProduct({{0, 6}, {100}, {2, 3, 4}})
    ->Args({0, 10, 0})
    ->Unit(benchmark::kMillisecond);

// The board sample the solver builds on first use.
void BM_BuildBoardSample(benchmark::State& state) {
    for (auto _ : state) {
        BoardSample sample(kDefaultSampleBoards, 20270101);
        benchmark::DoNotOptimize(sample.Boards().data());
    }
}
BENCHMARK(BM_BuildBoardSample)->Unit(benchmark::kMillisecond);

void BM_HeadsUpChart(benchmark::State& state) {
    Warm();
    constexpr int kSteps = 381;  // 1.0 to 20.0 BB
    for (auto _ : state) {
        std::vector<PushFoldSolution> solutions;
        for (int step = 0; step < kSteps; ++step) {
            solutions.push_back(SolvePushFold(HeadsUpSpot(1.0 + 0.05 * step)));
        }
        auto compare = [&](const auto& chart, bool calls, const char* name) {
            int within[3] = {0, 0, 0};
            int count = 0;
            for (const pushfold::test::PublishedThreshold& entry : chart) {
                const int c = ParseClass(entry.hand);
                double ours = 0.95;  // below the grid
                for (int step = 0; step < kSteps; ++step) {
                    const ClassFrequencies& range = calls ? solutions[static_cast<size_t>(step)].CallRange(1)
                                                          : solutions[static_cast<size_t>(step)].push;
                    if (range[static_cast<size_t>(c)] >= 0.5) {
                        ours = 1.0 + 0.05 * step;
                    }
                }
                const double gap = entry.orMore ? std::max(0.0, 20 - ours) : std::abs(ours - entry.stack);
                ++count;
                within[0] += gap <= 0.05 + 1e-9;
                within[1] += gap <= 0.1 + 1e-9;
                within[2] += gap <= 0.5 + 1e-9;
            }
            state.counters[std::string(name) + "_hands"] = count;
            state.counters[std::string(name) + "_0.05"] = within[0];
            state.counters[std::string(name) + "_0.1"] = within[1];
            state.counters[std::string(name) + "_0.5"] = within[2];
        };
        compare(pushfold::test::kPublishedPushes, false, "push");
        compare(pushfold::test::kPublishedCalls, true, "call");
    }
}
BENCHMARK(BM_HeadsUpChart)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
