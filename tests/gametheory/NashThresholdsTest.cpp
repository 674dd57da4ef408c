#include "gametheory/NashThresholds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gametheory/HandClass.h"
#include "gametheory/PushFoldSolver.h"

namespace pushfold::gametheory {
namespace {

constexpr int kSmallBlindSeat = kFullTable - 2;

double Largest(ThresholdFace face, int seat, double ante, std::string_view hand) {
    return LargestStack(face, seat, ante, ParseClass(hand)).value();
}

// The table against live solves of the small blind's spot (one caller, so a
// solve is cheap): each class is played at its threshold and folded a tenth
// above it, for the push and for the big blind's call, at two antes.
TEST(NashThresholds, AgreeWithLiveSolvesAtTheirEdges) {
    struct Case {
        ThresholdFace face;
        double ante;
        const char* hand;
    };
    const Case cases[] = {
        {ThresholdFace::kPush, 0.1, "T7o"},         {ThresholdFace::kPush, 0.1, "Q4o"},
        {ThresholdFace::kPush, 0.5, "94o"},         {ThresholdFace::kBigBlindCall, 0.1, "Q8o"},
        {ThresholdFace::kBigBlindCall, 0.1, "J7o"}, {ThresholdFace::kBigBlindCall, 0.5, "T5o"},
    };
    for (const Case& c : cases) {
        const double largest = Largest(c.face, kSmallBlindSeat, c.ante, c.hand);
        ASSERT_GT(largest, 1.0) << c.hand;
        ASSERT_LT(largest, kThresholdCapTenths / 10.0) << c.hand;
        const int tenths = static_cast<int>(largest * 10 + 0.5);
        for (int at : {tenths, tenths + 1}) {
            const PushFoldSpot spot = ThresholdSpot(kSmallBlindSeat, at, c.ante);
            const PushFoldSolution solution = SolvePushFold(spot);
            const size_t handClass = static_cast<size_t>(ParseClass(c.hand));
            const double played = c.face == ThresholdFace::kPush ? solution.push[handClass]
                                                                 : solution.CallRange(spot.Behind(), 0)[handClass];
            EXPECT_EQ(played >= 0.5, at == tenths) << c.hand << " at " << at / 10.0 << " BB, ante " << c.ante
                                                    << ": played " << played;
        }
    }
}

TEST(NashThresholds, ShapeOfTheTable) {
    // Aces are pushed and called at every stack, at every seat and ante.
    for (int seat = 0; seat < kThresholdSeats; ++seat) {
        for (double ante : kThresholdAntes) {
            EXPECT_DOUBLE_EQ(Largest(ThresholdFace::kPush, seat, ante, "AA"), 25.0) << seat << " " << ante;
            EXPECT_DOUBLE_EQ(Largest(ThresholdFace::kBigBlindCall, seat, ante, "AA"), 25.0) << seat << " " << ante;
        }
    }
    // The worst hand is never pushed first in from under the gun, and is
    // pushed from the small blind at a short stack.
    EXPECT_DOUBLE_EQ(Largest(ThresholdFace::kPush, 0, 0.1, "72o"), 0.0);
    EXPECT_GT(Largest(ThresholdFace::kPush, kSmallBlindSeat, 0.1, "72o"), 1.0);
    // Later seats push wider: few classes are pushed to a larger stack from
    // under the gun than from the button.
    int tighter = 0;
    for (int c = 0; c < kClassCount; ++c) {
        tighter += *LargestStack(ThresholdFace::kPush, 0, 0.1, c) > *LargestStack(ThresholdFace::kPush, 6, 0.1, c);
    }
    EXPECT_LE(tighter, 3);
}

TEST(NashThresholds, AntesBetweenTheGridAreWeighedAndOutsideItClamped) {
    const int k9o = ParseClass("K9o");
    const double none = *LargestStack(ThresholdFace::kPush, 6, 0, k9o);
    const double tenth = *LargestStack(ThresholdFace::kPush, 6, 0.1, k9o);
    EXPECT_NEAR(*LargestStack(ThresholdFace::kPush, 6, 0.05, k9o), (none + tenth) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(*LargestStack(ThresholdFace::kPush, 6, -1, k9o), none);
    EXPECT_DOUBLE_EQ(*LargestStack(ThresholdFace::kPush, 6, 5, k9o),
                     *LargestStack(ThresholdFace::kPush, 6, 0.999, k9o));

    // Never pushed at one ante and pushed at the next: the nearer one's answer, never a stack under 1 BB.
    for (int seat = 0; seat < kThresholdSeats; ++seat) {
        for (int c = 0; c < kClassCount; ++c) {
            const double between = *LargestStack(ThresholdFace::kPush, seat, 0.111, c);
            EXPECT_TRUE(between == 0 || between >= 1) << seat << " " << ClassName(c) << " " << between;
        }
    }
    EXPECT_FALSE(LargestStack(ThresholdFace::kPush, -1, 0.1, k9o));
    EXPECT_FALSE(LargestStack(ThresholdFace::kPush, kThresholdSeats, 0.1, k9o));  // the big blind
    EXPECT_FALSE(LargestStack(ThresholdFace::kPush, 0, 0.1, kClassCount));
    EXPECT_FALSE(LargestStack(ThresholdFace::kPush, 0, std::nan(""), k9o));
    EXPECT_FALSE(LargestStacks(ThresholdFace::kPush, 8, 0.1));
    EXPECT_EQ(LargestStacks(ThresholdFace::kPush, 0, 0.1)->at(static_cast<size_t>(k9o)),
              *LargestStack(ThresholdFace::kPush, 0, 0.1, k9o));
}

// The solve behind an entry: the shown stack plus what the seat posted.
TEST(NashThresholds, TheSpotOfAnEntry) {
    const PushFoldSpot utg = ThresholdSpot(0, 100, 0.1);
    EXPECT_EQ(utg.players, kFullTable);
    EXPECT_EQ(utg.pusher, 0);
    EXPECT_DOUBLE_EQ(utg.stack, 10.1);
    EXPECT_DOUBLE_EQ(ThresholdSpot(kSmallBlindSeat, 100, 0.1).stack, 10.6);
}

}  // namespace
}  // namespace pushfold::gametheory
