/*
 * Exercises the seeded generator through its static interface: bounds, spread, refusal of empty
 * ranges and repeatability.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Log.h"
#include "platform/Random.h"

namespace pushfold {
namespace {

TEST(Random, RangeStaysInHalfOpenInterval) {
    Random::Seed(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // Five values are possible, -2 to 2; the fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, ExtremeRangeDoesNotOverflow) {
    // The width here is 4294967295, which does not fit in int32_t.
    int32_t v = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
}

TEST(Random, EmptyRangeIsReportedNotUndefined) {
    EXPECT_THROW(Random::Range(3, 3), EmptyRangeError);
    EXPECT_THROW(Random::Range(4, 1), EmptyRangeError);
    // Besides throwing, each refusal logs one line.
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
}

TEST(Random, SeedRepeatsTheSequence) {
    Random::Seed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000));
    // The Guid follows ten draws, so the replay must make those same ten first.
    Guid g1 = Random::NewGuid();
    Random::Seed(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
    EXPECT_EQ(Random::NewGuid(), g1);
    EXPECT_EQ(g1.ToString().size(), 32u);
}

}  // namespace
}  // namespace pushfold
