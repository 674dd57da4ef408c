#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"

namespace pushfold {
namespace {

TEST(PushFoldRule, MPointIsCutToTwoDecimals) {
    struct Case {
        int32_t stack;
        int32_t middle;
        float mPoint;
    };
    const Case cases[] = {
        {10000, 2400, 4.16f},  // 416 hundredths
        {9500, 2400, 3.95f},  {12000, 2400, 5.0f},
        {23999, 2400, 9.99f},  // cut, not 10
        {0, 2400, 0.0f},      {99000, 1509, 65.6f},
        {1, 1500, 0.0f},      {std::numeric_limits<int32_t>::max(), 1, 2147483647.0f},  // no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PushFoldRule::MPoint(c.stack, c.middle), c.mPoint) << c.stack << "/" << c.middle;
    }
}

TEST(PushFoldRule, MPointNeedsChipsInTheMiddle) {
    EXPECT_THROW((void)PushFoldRule::MPoint(10000, 0), EmptyMiddleError);
    EXPECT_THROW((void)PushFoldRule::MPoint(10000, -2400), EmptyMiddleError);
}

TEST(PushFoldRule, MiddleIsBlindsPlusAntes) {
    EXPECT_EQ(PushFoldRule::Middle(9, 100), 2400);
    EXPECT_EQ(PushFoldRule::Middle(9, 0), 1500);
    EXPECT_EQ(PushFoldRule::Middle(9, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

TEST(PushFoldRule, VerdictsAtTheTable) {
    struct Case {
        int32_t stack;
        int32_t rest;
        const char* hand;
        Verdict verdict;
    };
    const Case cases[] = {
        // "CO", 10 BB after the ante: M 4.16, E 12.48.
        {10000, 3, "KTo", Verdict::AllIn},
        {10000, 3, "Q9o", Verdict::Fold},
        {10000, 3, "A2o", Verdict::AllIn},
        // Small blind: M 3.95, one player left.
        {9500, 1, "T4s", Verdict::AllIn},
        {9500, 1, "J3o", Verdict::Fold},
        // E exactly the power number of "A2o" (15) counts for All In.
        {12000, 3, "A2o", Verdict::AllIn},
        {12000, 3, "K9o", Verdict::Fold},
        // Below an effective M of 1 a power-0 hand is still a fold; only E 0 pushes it.
        {192, 1, "72o", Verdict::Fold},
        {192, 1, "T7s", Verdict::AllIn},
        // Big blind: nobody behind, E 0, every hand goes all in.
        {10000, 0, "72o", Verdict::AllIn},
        // The deepest stack the title allows: the 999 hands still go all in.
        {99000, 8, "AA", Verdict::AllIn},
        {99000, 8, "KQs", Verdict::AllIn},
        {99000, 8, "KJs", Verdict::Fold},
        // Power 999 means always: past an effective M of 999 too.
        {1000000, 9, "AA", Verdict::AllIn},
        {2500000, 1, "KK", Verdict::AllIn},
        {1000000, 9, "KQs", Verdict::AllIn},
        {1000000, 9, "KJs", Verdict::Fold},
    };
    for (const Case& c : cases) {
        float e = PushFoldRule::ActiveMPoint(PushFoldRule::MPoint(c.stack, 2400), c.rest);
        EXPECT_EQ(PushFoldRule::GetVerdict(c.hand, e), c.verdict) << c.hand << " at " << e;
        EXPECT_TRUE(PushFoldRule::IsCorrect(c.verdict, c.hand, e));
        Verdict other = c.verdict == Verdict::AllIn ? Verdict::Fold : Verdict::AllIn;
        EXPECT_FALSE(PushFoldRule::IsCorrect(other, c.hand, e));
    }
}

TEST(PushFoldRule, InfinityIsAllInAtEveryEffectiveMPoint) {
    for (float e : {999.0f, 999.5f, 1000.0f, 1200.0f, 4.0e9f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(PushFoldRule::GetVerdict("AA", e), Verdict::AllIn) << e;
        EXPECT_TRUE(PushFoldRule::IsAllIn(999, e)) << e;
        EXPECT_FALSE(PushFoldRule::IsAllIn(75, e)) << e;
    }
}

TEST(PushFoldRule, ActiveMPointIsTheSinglePrecisionProduct) {
    EXPECT_EQ(PushFoldRule::ActiveMPoint(4.16f, 3), 4.16f * 3.0f);
    EXPECT_EQ(PushFoldRule::ActiveMPoint(5.0f, 3), 15.0f);
    EXPECT_EQ(PushFoldRule::ActiveMPoint(4.16f, 0), 0.0f);
}

TEST(PushFoldRule, UnknownHandHasNoVerdict) {
    EXPECT_THROW((void)PushFoldRule::GetVerdict("KAo", 3.0f), UnknownHandError);
}

TEST(PushFoldRule, QuestionThresholdTruncates) {
    struct Case {
        float e;
        int32_t threshold;
    };
    const Case cases[] = {
        {12.48f, 12},
        {0.99f, 0},
        {15.0f, 15},
        {-0.5f, 0},
        {-1.5f, -1},
        {1e20f, std::numeric_limits<int32_t>::max()},
        {-1e20f, std::numeric_limits<int32_t>::min()},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PushFoldRule::QuestionThreshold(c.e), c.threshold) << c.e;
    }
}

}  // namespace
}  // namespace pushfold
