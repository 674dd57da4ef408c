// Seven-card evaluation speed: the table path on card codes, Holdem::RoleStrength
// on Card lists (the table path behind the checks every caller gets), and the
// plain per-call counting evaluator, all over the same 10 million random hands.
// items_per_second is hands per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "RandomHands.h"
#include "core/Holdem.h"
#include "core/HoldemTables.h"

namespace {

using namespace pushfold;

const std::vector<std::array<uint8_t, 7>>& Hands() { return pushfold::bench::RandomSevenCardHands(); }

const std::array<Card, 52>& Deck() {
    static const std::array<Card, 52> deck = [] {
        std::array<Card, 52> made;
        for (uint8_t code = 0; code < 52; ++code) {
            made[code] = HoldemTables::CardOf(code);
        }
        return made;
    }();
    return deck;
}

void BM_TablePath(benchmark::State& state) {
    const auto& hands = Hands();
    const HoldemTables& tables = HoldemTables::Get();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& hand : hands) {
            sum += tables.Strength7(hand.data());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hands.size()));
}
BENCHMARK(BM_TablePath)->Unit(benchmark::kMillisecond);

// Both Card-list benchmarks copy each hand into seven Card values first, as a
// caller holding codes would; the copy is part of the figure.
template <int32_t (*Evaluate)(Holdem::Cards)>
void CardListBench(benchmark::State& state) {
    const auto& hands = Hands();
    const auto& deck = Deck();
    (void)HoldemTables::Get();
    std::array<Card, 7> cards;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& hand : hands) {
            for (size_t i = 0; i < hand.size(); ++i) {
                cards[i] = deck[hand[i]];
            }
            sum += Evaluate(cards);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hands.size()));
}

int32_t CopyOnly(Holdem::Cards cards) {
    return cards[6].number;
}
int32_t ViaRoleStrength(Holdem::Cards cards) {
    return Holdem::RoleStrength(cards);
}
int32_t ViaReference(Holdem::Cards cards) {
    return Holdem::ReferenceRoleStrength(cards);
}

// What the copy alone costs, to read the two below by.
BENCHMARK(CardListBench<CopyOnly>)->Name("BM_CardCopyOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(CardListBench<ViaRoleStrength>)->Name("BM_RoleStrengthOnCards")->Unit(benchmark::kMillisecond);
BENCHMARK(CardListBench<ViaReference>)->Name("BM_Reference")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
