#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include <random>

#include "gametheory/HandRank.h"
#include "gametheory/PublishedHeadsUp.h"
#include "gametheory/PushFoldSolver.h"

namespace pushfold::gametheory {
namespace {

double At(const ClassFrequencies& range, std::string_view name) {
    return range[static_cast<size_t>(ParseClass(name))];
}

// Nine-seat solves here read a small board sample: the same game, noisier
// equities for pots of three or more, and fast under the sanitizers.
SolverOptions Quick() {
    static const BoardSample sample(120, 5);
    SolverOptions options;
    options.boards = &sample;
    return options;
}

// The largest gap between two solutions' frequencies.
double Distance(const ClassFrequencies& a, const ClassFrequencies& b) {
    double most = 0;
    for (size_t c = 0; c < a.size(); ++c) {
        most = std::max(most, std::abs(a[c] - b[c]));
    }
    return most;
}

TEST(PushFoldSpot, ValuesOfTheEndsOfAHand) {
    // Heads-up, 10 BB, ante 0.1: folding the small blind costs 0.6, a pot of
    // two is 20, winning alone takes the big blind's 1.1.
    const SpotValues chips = SpotValues::Of(HeadsUpSpot(10, 0.1));
    EXPECT_DOUBLE_EQ(chips.pusherFolds, -0.6);
    EXPECT_DOUBLE_EQ(chips.pot[2][3], 20);
    EXPECT_DOUBLE_EQ(chips.winner[2][3], 10);
    EXPECT_DOUBLE_EQ(chips.busted[2][3], -10);
    EXPECT_DOUBLE_EQ(chips.winner[1][1], 1.1);
    EXPECT_DOUBLE_EQ(chips.folder[SpotValues::kBigBlindFolds][1][1], -1.1);

    // Nine seats, UTG and the small blind all in: the big blind and six
    // others fold what they posted.
    const SpotValues table = SpotValues::Of(PushFoldSpot{9, 0, 10, 0.2, Payout::kChip});
    EXPECT_NEAR(table.pot[2][1], 20 + 6 * 0.2 + 1.2, 1e-12);
    EXPECT_NEAR(table.folder[SpotValues::kPlain][2][1], -0.2, 1e-12);

    // A big blind whose ante and blind are all he has is all in by posting.
    const SpotValues shortest = SpotValues::Of(HeadsUpSpot(1, 0.5));
    EXPECT_DOUBLE_EQ(Posted(HeadsUpSpot(1, 0.5), 1), 1);
    EXPECT_DOUBLE_EQ(shortest.folder[SpotValues::kBigBlindFolds][1][1], -1);
}

TEST(PushFoldSpot, WinnerTakesAllIsChipEvThroughTheModel) {
    for (const PushFoldSpot& spot : {HeadsUpSpot(7, 0.25), PushFoldSpot{9, 3, 6, 0.1, Payout::kChip}}) {
        PushFoldSpot icm = spot;
        icm.payout = Payout::kWinnerTakesAll;
        const SpotValues chips = SpotValues::Of(spot);
        const SpotValues prize = SpotValues::Of(icm);
        EXPECT_NEAR(prize.pusherFolds, chips.pusherFolds, 1e-9);
        for (size_t end = 1; end < chips.pot.size(); ++end) {
            for (size_t blinds = 0; blinds < 4; ++blinds) {
                EXPECT_NEAR(prize.winner[end][blinds], chips.winner[end][blinds], 1e-9);
                EXPECT_NEAR(prize.busted[end][blinds], chips.busted[end][blinds], 1e-9);
                for (size_t kind = 0; kind < 3; ++kind) {
                    EXPECT_NEAR(prize.folder[kind][end][blinds], chips.folder[kind][end][blinds], 1e-9);
                }
            }
        }
    }
}

TEST(PushFoldSpot, RefusesSpotsItCannotSolve) {
    const PushFoldSpot bad[] = {
        {9, 8, 10, 0, Payout::kChip},                                   // the big blind is never first in
        {9, -1, 10, 0, Payout::kChip},   {6, 0, 10, 0, Payout::kChip},  // six seats
        {9, 0, 0.5, 0, Payout::kChip},                                  // under 1 BB
        {9, 0, 101, 0, Payout::kChip},   {9, 0, 10, 1, Payout::kChip},  // an ante of a big blind
        {9, 0, 10, -0.1, Payout::kChip}, {9, 0, std::nan(""), 0, Payout::kChip},
    };
    for (const PushFoldSpot& spot : bad) {
        EXPECT_THROW(CheckSpot(spot), SpotError) << spot.pusher << " " << spot.stack;
    }
    EXPECT_EQ(FindSeat(9, "UTG+2"), 2);
    EXPECT_EQ(FindSeat(9, "BTN"), 6);
    EXPECT_EQ(FindSeat(2, "SB"), 0);
    EXPECT_EQ(FindSeat(9, "LJ"), std::nullopt);
    EXPECT_EQ(SeatName(9, 8), "BB");
}

TEST(PushFoldSolver, HeadsUpReachesItsBoundAndMatchesThePublishedChart) {
    // At each stack, every charted class whose threshold lies more than
    // 0.1 BB away must be pushed (called) when above it and folded below.
    int checked = 0;
    int agreed = 0;
    for (double stack : {1.5, 2.5, 4.0, 6.0, 8.0, 10.0, 13.0, 17.0, 20.0}) {
        const PushFoldSolution solution = SolvePushFold(HeadsUpSpot(stack));
        EXPECT_LT(solution.Exploitability(), 0.001) << stack;
        ASSERT_EQ(solution.exploitability.size(), 2u);
        auto compare = [&](const auto& chart, const ClassFrequencies& range) {
            for (const test::PublishedThreshold& entry : chart) {
                const bool plays = entry.stack - stack > 0.1 || (entry.orMore && stack <= 20);
                const bool folds = stack - entry.stack > 0.1 && !entry.orMore;
                if (!plays && !folds) {
                    continue;
                }
                ++checked;
                agreed += (At(range, entry.hand) >= 0.5) == plays;
            }
        };
        compare(test::kPublishedPushes, solution.push);
        compare(test::kPublishedCalls, solution.CallRange(1));
    }
    EXPECT_GT(checked, 2000);
    EXPECT_GE(agreed, checked * 99 / 100) << agreed << " of " << checked;
}

TEST(PushFoldSolver, HeadsUpExamplesFromTheChart) {
    // T3s is pushed up to 7.7 BB (mixed from 7.3), Q2o called up to 5.6 BB.
    EXPECT_GT(At(SolvePushFold(HeadsUpSpot(7.1)).push, "T3s"), 0.9);
    EXPECT_GT(At(SolvePushFold(HeadsUpSpot(7.6)).push, "T3s"), 0.1);
    EXPECT_LT(At(SolvePushFold(HeadsUpSpot(8.1)).push, "T3s"), 0.1);
    EXPECT_GT(At(SolvePushFold(HeadsUpSpot(5.4)).CallRange(1), "Q2o"), 0.9);
    EXPECT_LT(At(SolvePushFold(HeadsUpSpot(5.9)).CallRange(1), "Q2o"), 0.1);
}

TEST(PushFoldSolver, WinnerTakesAllSolvesAsChipEv) {
    for (const PushFoldSpot& spot : {HeadsUpSpot(9, 0.1), PushFoldSpot{9, 6, 8, 0.1, Payout::kChip}}) {
        PushFoldSpot icm = spot;
        icm.payout = Payout::kWinnerTakesAll;
        const PushFoldSolution chips = SolvePushFold(spot, Quick());
        const PushFoldSolution prize = SolvePushFold(icm, Quick());
        EXPECT_LT(Distance(chips.push, prize.push), 1e-3);
        for (int behind = 1; behind <= spot.Behind(); ++behind) {
            EXPECT_LT(Distance(chips.CallRange(behind), prize.CallRange(behind)), 1e-3);
        }
    }
}

TEST(PushFoldSolver, PrizeEquityTightensTheCalls) {
    // A call that busts costs more prize equity than a double-up wins, most
    // of all on the money bubble: the big blind calls less than at chip EV.
    for (const PushFoldSpot& chip : {HeadsUpSpot(10, 0.1), PushFoldSpot{9, 6, 10, 0.1, Payout::kChip}}) {
        const double chipCalls = RangeShare(SolvePushFold(chip, Quick()).CallRange(chip.Behind()));
        for (Payout payout : {Payout::kFinalTable, Payout::kBubble, Payout::kSatellite}) {
            PushFoldSpot spot = chip;
            spot.payout = payout;
            const PushFoldSolution solution = SolvePushFold(spot, Quick());
            EXPECT_LT(RangeShare(solution.CallRange(spot.Behind())), chipCalls * 0.85) << PayoutName(payout);
            EXPECT_LT(solution.Exploitability(), 0.01) << PayoutName(payout);
        }
    }
}

TEST(PushFoldSolver, ButtonPushReachesItsBoundWithOvercalls) {
    // Two behind, so the big blind may overcall the small blind's call.
    const PushFoldSolution solution = SolvePushFold(PushFoldSpot{9, 6, 4, 0.1, Payout::kChip}, Quick());
    ASSERT_EQ(solution.exploitability.size(), 3u);
    EXPECT_LT(solution.Exploitability(), 0.003);
    EXPECT_EQ(solution.truncation, 0);
    ASSERT_EQ(solution.call[1].size(), 2u);
    // An overcall needs a stronger hand than a first call.
    EXPECT_LT(RangeShare(solution.CallRange(2, 1)), RangeShare(solution.CallRange(2, 0)));
    EXPECT_GT(At(solution.CallRange(2, 1), "AA"), 0.99);
    EXPECT_LT(At(solution.CallRange(2, 1), "72o"), 0.01);
}

TEST(PushFoldSolver, StepsReachTheSameSolution) {
    const PushFoldSpot spot = HeadsUpSpot(12, 0.125);
    PushFoldSolver solver(spot);
    int steps = 0;
    while (!solver.Step(3)) {
        ++steps;
    }
    EXPECT_GT(steps, 1);
    EXPECT_TRUE(solver.Done());
    const PushFoldSolution stepped = solver.Solution();
    const PushFoldSolution whole = SolvePushFold(spot);
    EXPECT_EQ(stepped.iterations, whole.iterations);
    EXPECT_LT(Distance(stepped.push, whole.push), 1e-6);
}

TEST(PushFoldSolver, SlicesOfAnIterationReachTheSameSolution) {
    // Pots of three and more, so that iterations read boards and split.
    const PushFoldSpot spot{9, 6, 4, 0.1, Payout::kChip};
    PushFoldSolver solver(spot, Quick());
    int slices = 1;
    // No time to spare: one slice a call.
    while (!solver.StepFor(std::chrono::steady_clock::duration::zero())) {
        ++slices;
    }
    const PushFoldSolution sliced = solver.Solution();
    const PushFoldSolution whole = SolvePushFold(spot, Quick());
    EXPECT_EQ(sliced.iterations, whole.iterations);
    // More slices than iterations and checks: the board parts were split.
    EXPECT_GT(slices, whole.iterations + whole.iterations / 20);
    // The same sums in the same order.
    EXPECT_EQ(sliced.push, whole.push);
    EXPECT_EQ(sliced.call, whole.call);
    EXPECT_EQ(sliced.exploitability, whole.exploitability);
}

TEST(PushFoldSolver, ACapOnCallersReportsWhatItCuts) {
    SolverOptions options = Quick();
    options.maxCallers = 1;
    options.maxIterations = 60;
    const PushFoldSolution capped = SolvePushFold(PushFoldSpot{9, 5, 2, 0.5, Payout::kChip}, options);
    EXPECT_EQ(capped.maxCallers, 1);
    EXPECT_EQ(capped.call[1].size(), 1u);
    // At 2 BB with big antes a second caller is common.
    EXPECT_GT(capped.truncation, 0.05);
    EXPECT_LE(capped.truncation, 1);
}

TEST(PushFoldSolver, SmallBlindAtNineSeatsWithoutAntesIsTheHeadsUpGame) {
    // The seven who folded posted nothing: the same game, the same solve.
    SolverOptions options;
    options.target = 0.0002;
    const PushFoldSolution table = SolvePushFold(PushFoldSpot{9, 7, 6.5, 0, Payout::kChip}, options);
    const PushFoldSolution headsUp = SolvePushFold(HeadsUpSpot(6.5), options);
    EXPECT_LT(Distance(table.push, headsUp.push), 1e-5);
    EXPECT_LT(Distance(table.CallRange(1), headsUp.CallRange(1)), 1e-5);
    EXPECT_NEAR(table.pushGain[0], headsUp.pushGain[0], 1e-5);
}

// Deals the hand out with the solution's strategies, the pusher holding a
// holding of `handClass`, and returns the mean of push less fold.
double DealtPushGain(const PushFoldSolution& solution, int handClass, int deals, uint64_t seed) {
    const PushFoldSpot& spot = solution.spot;
    const SpotValues values = SpotValues::Of(spot);
    std::mt19937_64 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    auto chance = [&random] { return static_cast<double>(random() >> 11) / 9007199254740992.0; };
    const auto combos = CombosOf(handClass);
    double total = 0;
    for (int deal = 0; deal < deals; ++deal) {
        const HoleCards mine = combos[static_cast<size_t>(below(static_cast<int>(combos.size())))];
        CardMask used = mine.Mask();
        auto draw = [&] {
            for (;;) {
                const CardIndex card = below(kCardCount);
                if ((used & MaskOf(card)) == 0) {
                    used |= MaskOf(card);
                    return card;
                }
            }
        };
        std::vector<CardMask> callers;
        int blinds = spot.pusher == spot.players - 2 ? 1 : 0;
        for (int behind = 1; behind <= spot.Behind(); ++behind) {
            const CardIndex a = draw();
            const CardIndex b = draw();
            const int c = ClassOf(HoleCards(a, b));
            const auto& range = solution.CallRange(behind, static_cast<int>(callers.size()));
            if (chance() < range[static_cast<size_t>(c)]) {
                callers.push_back(MaskOf(a) | MaskOf(b));
                const int seat = spot.pusher + behind;
                blinds |= seat == spot.players - 2 ? 1 : seat == spot.players - 1 ? 2 : 0;
            }
        }
        const size_t allIn = callers.size() + 1;
        double result = values.winner[1][static_cast<size_t>(blinds)];
        if (!callers.empty()) {
            CardMask board = 0;
            for (int i = 0; i < 5; ++i) {
                board |= MaskOf(draw());
            }
            const HandRank me = RankSeven(board | mine.Mask());
            int tied = 1;
            bool beaten = false;
            for (CardMask hand : callers) {
                const HandRank them = RankSeven(board | hand);
                beaten |= them > me;
                tied += them == me;
            }
            const double pot = values.pot[allIn][static_cast<size_t>(blinds)];
            result = beaten ? -spot.stack : pot / tied - spot.stack;
        }
        total += result - values.pusherFolds;
    }
    return total / deals;
}

TEST(PushFoldSolver, PushGainsAgreeWithDealingTheHandOut) {
    // Three behind at 5 BB: pots of three and four are common. Dealing out
    // whole hands (card removal among everyone, every board) checks the
    // solver's paths, pots and its board sample at once; heads-up, where
    // every pot is valued exactly, the two agree to the deals' error.
    const PushFoldSolution solution = SolvePushFold(PushFoldSpot{9, 5, 5, 0.1, Payout::kChip}, Quick());
    ASSERT_EQ(solution.maxCallers, 3);
    const PushFoldSolution headsUp = SolvePushFold(PushFoldSpot{9, 7, 5, 0.1, Payout::kChip});
    for (const char* hand : {"QQ", "K8s", "72o"}) {
        const int c = ParseClass(hand);
        EXPECT_NEAR(headsUp.pushGain[static_cast<size_t>(c)], DealtPushGain(headsUp, c, 60000, 3), 0.06)
            << hand;
    }
    for (const char* hand : {"KK", "A5o", "T9s", "72o"}) {
        const int c = ParseClass(hand);
        const double dealt = DealtPushGain(solution, c, 60000, 11);
        // The deals' standard error is near 0.03 BB; the model's own error
        // (opponents independent of each other, the board sample) is up to
        // about 0.2 BB here, most for pairs. A wrong pot or path costs more.
        EXPECT_NEAR(solution.pushGain[static_cast<size_t>(c)], dealt, 0.3) << hand;
    }
}

}  // namespace
}  // namespace pushfold::gametheory
