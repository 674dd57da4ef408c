// Showdown ranks and exact equities. items_per_second is hands per second
// for the rank benches; the equity benches time one enumeration each.
//   bench_gametheory --benchmark_filter=Rank      random seven-card hands
//   bench_gametheory --benchmark_filter=HandVsHand
//   bench_gametheory --benchmark_filter=ClassTable  the whole 169 x 169 table
//   bench_gametheory --benchmark_filter=VsRange     the call drill's equity against a push
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "RandomHands.h"
#include "gametheory/HandClass.h"
#include "gametheory/HandRange.h"
#include "gametheory/HandRank.h"
#include "gametheory/PreflopEquity.h"

namespace {

using namespace pushfold::gametheory;

constexpr size_t kHands = 10'000'000;

const std::vector<std::array<uint8_t, 7>>& Hands() { return pushfold::bench::RandomSevenCardHands(); }

// Seven card indices to a rank, the keys summed per hand.
void BM_RankRandomSeven(benchmark::State& state) {
    const auto& hands = Hands();
    const HandRanker& ranker = HandRanker::Get();
    static constexpr auto kCards = [] {
        std::array<PartialHand, 52> cards{};
        for (int card = 0; card < 52; ++card) {
            cards[static_cast<size_t>(card)] = PartialHand().Plus(card);
        }
        return cards;
    }();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& hand : hands) {
            PartialHand sevens = kCards[hand[0]];
            for (size_t i = 1; i < 7; ++i) {
                sevens = sevens + kCards[hand[i]];
            }
            sum += ranker.Rank(sevens);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHands));
}
BENCHMARK(BM_RankRandomSeven)->Unit(benchmark::kMillisecond);

// A board walk: five cards added to a kept hole-card part.
void BM_RankEveryBoard(benchmark::State& state) {
    const HandRanker& ranker = HandRanker::Get();
    const PartialHand hole = PartialHand::Of(ParseHoleCards("AcAd").Mask());
    const CardMask dead = ParseHoleCards("AcAd").Mask();
    int64_t hands = 0;
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int a = 0; a < 52; ++a) {
            if (dead >> a & 1)
                continue;
            const PartialHand h1 = hole.Plus(a);
            for (int b = a + 1; b < 52; ++b) {
                if (dead >> b & 1)
                    continue;
                const PartialHand h2 = h1.Plus(b);
                for (int c = b + 1; c < 52; ++c) {
                    if (dead >> c & 1)
                        continue;
                    const PartialHand h3 = h2.Plus(c);
                    for (int d = c + 1; d < 52; ++d) {
                        if (dead >> d & 1)
                            continue;
                        const PartialHand h4 = h3.Plus(d);
                        for (int e = d + 1; e < 52; ++e) {
                            if (dead >> e & 1)
                                continue;
                            sum += ranker.Rank(h4.Plus(e));
                            ++hands;
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_RankEveryBoard)->Unit(benchmark::kMillisecond);

void BM_HandVsHand(benchmark::State& state) {
    const HoleCards aces = ParseHoleCards("AcAd");
    const HoleCards kings = ParseHoleCards("KhKs");
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandVsHand(aces, kings));
    }
}
BENCHMARK(BM_HandVsHand)->Unit(benchmark::kMicrosecond);

void BM_HandVsHandSuited(benchmark::State& state) {
    const HoleCards hero = ParseHoleCards("AhKh");
    const HoleCards villain = ParseHoleCards("QhJh");
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandVsHand(hero, villain));
    }
}
BENCHMARK(BM_HandVsHandSuited)->Unit(benchmark::kMicrosecond);

void BM_ThreeHands(benchmark::State& state) {
    const HoleCards a = ParseHoleCards("AhKh");
    const HoleCards b = ParseHoleCards("QsQc");
    const HoleCards c = ParseHoleCards("JdTd");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThreeHands(a, b, c));
    }
}
BENCHMARK(BM_ThreeHands)->Unit(benchmark::kMicrosecond);

// A class against a 14 % push range from the class table, as the call
// drill's why-line needs it after each answer (the table read beforehand);
// beside it the same by every board of one holding, which it replaces.
void BM_ClassVsRange(benchmark::State& state) {
    const ClassFrequencies range = ParseRange("66+, A9s+, KTs+, QJs, ATo+, KQo");
    const int hero = ParseClass("KJo");
    benchmark::DoNotOptimize(ClassEquity(0, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClassVsRangeEquity(hero, range));
    }
}
BENCHMARK(BM_ClassVsRange)->Unit(benchmark::kMicrosecond);

void BM_HandVsRangeEveryBoard(benchmark::State& state) {
    const ClassFrequencies range = ParseRange("66+, A9s+, KTs+, QJs, ATo+, KQo");
    std::vector<double> combos(kComboCount, 0.0);
    for (int c = 0; c < kClassCount; ++c) {
        for (const HoleCards hand : CombosOf(c)) {
            combos[static_cast<size_t>(ComboIndex(hand))] = range[static_cast<size_t>(c)];
        }
    }
    const HoleCards hero = ParseHoleCards("KsJh");
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandVsRange(hero, combos));
    }
}
BENCHMARK(BM_HandVsRangeEveryBoard)->Unit(benchmark::kMillisecond);

// The whole table as pushfold-equitygen makes it, on range(0) threads.
void BM_ClassTable(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::atomic<uint64_t> boards{0};
        std::vector<std::thread> workers;
        for (unsigned w = 0; w < threads; ++w) {
            workers.emplace_back([&] {
                uint64_t local = 0;
                for (int pair; (pair = next++) < kClassCount * kClassCount;) {
                    const int hero = pair / kClassCount;
                    const int villain = pair % kClassCount;
                    if (hero <= villain) {
                        local += ClassVsClass(hero, villain).Boards();
                    }
                }
                boards += local;
            });
        }
        for (auto& worker : workers) {
            worker.join();
        }
        benchmark::DoNotOptimize(boards.load());
    }
}
BENCHMARK(BM_ClassTable)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
