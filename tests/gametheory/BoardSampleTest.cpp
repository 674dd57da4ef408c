#include <gtest/gtest.h>

#include <cmath>

#include "gametheory/BoardSample.h"
#include "gametheory/PreflopEquity.h"

namespace pushfold::gametheory {
namespace {

// The sample's chance that a holding of `hero` beats one of `first` and one
// of `second` (a tie counting half against each), each board weighed by the
// holdings it leaves, as the solver reads it.
double SampledThreeWay(const BoardSample& sample, int hero, int first, int second) {
    double won = 0;
    double weight = 0;
    for (const BoardSample::Board& board : sample.Boards()) {
        auto beat = [&](int villain) {
            int at = 0;
            while (board.order[static_cast<size_t>(at)] != villain) {
                ++at;
            }
            const int below = board.below[static_cast<size_t>(hero)];
            return at < below ? 1.0 : at < below + board.tied[static_cast<size_t>(hero)] ? 0.5 : 0.0;
        };
        const double w = static_cast<double>(board.free[static_cast<size_t>(hero)]) *
                         board.free[static_cast<size_t>(first)] * board.free[static_cast<size_t>(second)];
        if (w > 0) {
            won += w * beat(first) * beat(second);
            weight += w;
        }
    }
    return won / weight;
}

TEST(BoardSample, ThreeWayEquitiesAgreeWithExactCounts) {
    // One class against two, the hardest case: a range averages many.
    const char* triples[][3] = {
        {"AA", "KK", "QQ"},
        {"72o", "AKs", "QJs"},
        {"KJo", "A9s", "TT"},
        {"J8s", "K9o", "Q7s"},
    };
    const BoardSample& sample = BoardSample::Get();
    double total = 0;
    for (const auto& triple : triples) {
        const int hero = ParseClass(triple[0]);
        const int first = ParseClass(triple[1]);
        const int second = ParseClass(triple[2]);
        const double exact = ThreeHandLists(CombosOf(hero), CombosOf(first), CombosOf(second)).Equity(0);
        const double sampled = SampledThreeWay(sample, hero, first, second);
        // About 1.6 % standard error per class; three of them is a fault.
        EXPECT_NEAR(sampled, exact, 0.05) << triple[0] << " " << triple[1] << " " << triple[2];
        total += std::abs(sampled - exact);
    }
    EXPECT_LT(total / std::size(triples), 0.02);
}

TEST(BoardSample, SameSeedSameSample) {
    const BoardSample a(20, 7);
    const BoardSample b(20, 7);
    const BoardSample c(20, 8);
    ASSERT_EQ(a.Boards().size(), 20u);
    EXPECT_EQ(a.Boards()[19].order, b.Boards()[19].order);
    EXPECT_NE(a.Boards()[19].order, c.Boards()[19].order);
    for (const BoardSample::Board& board : a.Boards()) {
        for (size_t c = 0; c < kClassCount; ++c) {
            EXPECT_LE(board.free[c], ComboCountOf(static_cast<int>(c)));
            EXPECT_LE(board.below[c] + board.tied[c], kClassCount);
        }
    }
}

}  // namespace
}  // namespace pushfold::gametheory
