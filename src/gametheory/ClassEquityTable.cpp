#include <cstdint>
#include <stdexcept>
#include <string>

#include "gametheory/PreflopEquity.h"

namespace pushfold::gametheory {

namespace {

// Wins and ties of the first class for each pair of classes a <= b, a's row
// first; written by pushfold-equitygen (tools/equitygen).
constexpr uint32_t kCounts[] = {
#include "gametheory/ClassEquityData.inc"
};

constexpr size_t kPairs = kClassCount * (kClassCount + 1) / 2;

size_t PairIndex(int low, int high) {
    // Rows 0 .. low-1 hold 169, 168, … entries.
    const size_t row = static_cast<size_t>(low);
    return row * kClassCount - row * (row - 1) / 2 + static_cast<size_t>(high - low);
}

}  // namespace

const ClassEquityTable& ClassEquityTable::Get() {
    static const ClassEquityTable table;
    return table;
}

ClassEquityTable::ClassEquityTable() {
    if (std::size(kCounts) != 2 * kPairs) {
        throw std::logic_error("the class equity data holds " + std::to_string(std::size(kCounts)) +
                               " numbers instead of " + std::to_string(2 * kPairs) +
                               "; run pushfold-equitygen");
    }
    for (int hero = 0; hero < kClassCount; ++hero) {
        for (int villain = hero; villain < kClassCount; ++villain) {
            int pairings = 0;
            for (const HoleCards& a : CombosOf(hero)) {
                for (const HoleCards& b : CombosOf(villain)) {
                    pairings += (a.Mask() & b.Mask()) == 0 ? 1 : 0;
                }
            }
            pairings_[Index(hero, villain)] = static_cast<uint8_t>(pairings);
            pairings_[Index(villain, hero)] = static_cast<uint8_t>(pairings);
            const ShowdownCounts counts = Counts(hero, villain);
            equity_[Index(hero, villain)] = counts.Equity();
            equity_[Index(villain, hero)] = counts.Swapped().Equity();
        }
    }
}

size_t ClassEquityTable::Index(int hero, int villain) {
    if (hero < 0 || hero >= kClassCount || villain < 0 || villain >= kClassCount) {
        throw std::out_of_range("no hand class has index " +
                                std::to_string(hero < 0 || hero >= kClassCount ? hero : villain));
    }
    return static_cast<size_t>(hero * kClassCount + villain);
}

ShowdownCounts ClassEquityTable::Counts(int hero, int villain) const {
    const bool swapped = hero > villain;
    const int low = swapped ? villain : hero;
    const int high = swapped ? hero : villain;
    const size_t at = PairIndex(low, high);
    const uint64_t boards = pairings_[Index(hero, villain)] * kBoardsHeadsUp;
    const ShowdownCounts counts{kCounts[2 * at], kCounts[2 * at + 1],
                                boards - kCounts[2 * at] - kCounts[2 * at + 1]};
    return swapped ? counts.Swapped() : counts;
}

double ClassVsRangeEquity(int hero, std::span<const double, kClassCount> classWeights) {
    if (hero < 0 || hero >= kClassCount) {
        throw CardTextError("no hand class " + std::to_string(hero));
    }
    const ClassEquityTable& table = ClassEquityTable::Get();
    double pairs = 0;
    double won = 0;
    for (int villain = 0; villain < kClassCount; ++villain) {
        const double weight = classWeights[static_cast<size_t>(villain)];
        if (!(weight >= 0)) {
            throw CardTextError("a range weight is negative or not a number (" + ClassName(villain) + ")");
        }
        const double paired = weight * table.Pairings(hero, villain);
        pairs += paired;
        won += paired * table.Equity(hero, villain);
    }
    return pairs > 0 ? won / pairs : 0;
}

}  // namespace pushfold::gametheory
