#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "gametheory/Icm.h"

namespace pushfold::gametheory {
namespace {

TEST(Icm, SmallCasesWorkedByHand) {
    struct Case {
        std::vector<double> stacks;
        std::vector<double> prizes;
        std::vector<double> expected;
    };
    const Case cases[] = {
        // 1/4 first, then 1/3 second: 0.125 + 0.1 + 0.2 * 5/12.
        {{1, 1, 2}, {0.5, 0.3, 0.2}, {37.0 / 120, 37.0 / 120, 46.0 / 120}},
        // Winner takes all: the chip share.
        {{1, 3, 6}, {1}, {0.1, 0.3, 0.6}},
        // Equal stacks share equally.
        {{5, 5, 5, 5}, {0.5, 0.3, 0.2}, {0.25, 0.25, 0.25, 0.25}},
        // The busted share the places below the rest: (0.2 + 0) / 2.
        {{0, 4, 0, 4}, {0.5, 0.3, 0.2}, {0.1, 0.4, 0.1, 0.4}},
        // Fewer prizes than players; more prizes than players are never paid.
        {{2, 1}, {0.6, 0.3, 0.1}, {0.6 * 2 / 3 + 0.3 / 3, 0.6 / 3 + 0.3 * 2 / 3}},
    };
    for (const Case& c : cases) {
        const std::vector<double> equity = IcmEquities(c.stacks, c.prizes);
        ASSERT_EQ(equity.size(), c.expected.size());
        for (size_t i = 0; i < equity.size(); ++i) {
            EXPECT_NEAR(equity[i], c.expected[i], 1e-12) << "player " << i;
        }
    }
}

TEST(Icm, TenPlayersPayTheWholePoolAndOrderByStack) {
    const std::vector<double> stacks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (Payout payout : {Payout::kFinalTable, Payout::kBubble, Payout::kSatellite}) {
        const std::vector<double> prizes = Prizes(payout);
        EXPECT_NEAR(std::accumulate(prizes.begin(), prizes.end(), 0.0), 1.0, 1e-12);
        const std::vector<double> equity = IcmEquities(stacks, prizes);
        EXPECT_NEAR(std::accumulate(equity.begin(), equity.end(), 0.0), 1.0, 1e-12);
        for (size_t i = 1; i < equity.size(); ++i) {
            EXPECT_GT(equity[i], equity[i - 1]);
            // Prize equity grows slower than chips.
            EXPECT_LT(equity[i] / stacks[i], equity[i - 1] / stacks[i - 1]);
        }
    }
}

TEST(Icm, RefusesStacksAndPrizesItCannotTake) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(IcmEquities(std::vector<double>{1, -1}, std::vector<double>{1}), IcmError);
    EXPECT_THROW(IcmEquities(std::vector<double>{1, nan}, std::vector<double>{1}), IcmError);
    EXPECT_THROW(IcmEquities(std::vector<double>{1, 1}, std::vector<double>{-0.5}), IcmError);
    EXPECT_THROW(IcmEquities(std::vector<double>(kIcmMaxPlayers + 1, 1.0), std::vector<double>{1}), IcmError);
    // Players with no chips cost nothing.
    std::vector<double> many(3, 1.0);
    many.insert(many.end(), kIcmMaxPlayers, 0.0);
    EXPECT_NO_THROW(IcmEquities(many, std::vector<double>{1}));
}

TEST(Icm, PayoutNames) {
    for (Payout payout :
         {Payout::kChip, Payout::kWinnerTakesAll, Payout::kFinalTable, Payout::kBubble, Payout::kSatellite}) {
        EXPECT_EQ(ParsePayout(PayoutName(payout)), payout);
    }
    EXPECT_EQ(ParsePayout("icm"), std::nullopt);
    EXPECT_EQ(PlayersLeft(Payout::kFinalTable), 9);
    EXPECT_EQ(PlayersLeft(Payout::kBubble), 10);
    EXPECT_EQ(Prizes(Payout::kSatellite), std::vector<double>(5, 0.2));
}

}  // namespace
}  // namespace pushfold::gametheory
