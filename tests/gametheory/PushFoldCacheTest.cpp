#include <gtest/gtest.h>

#include "gametheory/PushFoldCache.h"

namespace pushfold::gametheory {
namespace {

TEST(PushFoldCache, KeepsWhatItSolved) {
    PushFoldCache cache;
    const PushFoldSpot spot = HeadsUpSpot(8, 0.1);
    EXPECT_EQ(cache.Find(spot), nullptr);
    const PushFoldSolution& solved = cache.Solve(spot);
    EXPECT_EQ(cache.Find(spot), &solved);
    // The same spot to a thousandth of a big blind.
    PushFoldSpot near = spot;
    near.stack = 8.0001;
    EXPECT_EQ(cache.Find(near), &solved);
    near.stack = 8.002;
    EXPECT_EQ(cache.Find(near), nullptr);
    PushFoldSpot icm = spot;
    icm.payout = Payout::kBubble;
    EXPECT_EQ(cache.Find(icm), nullptr);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_THROW(cache.Find(HeadsUpSpot(0.5)), SpotError);
}

TEST(PushFoldCache, AdvancesInSlicesToTheSameSolution) {
    PushFoldCache cache;
    const PushFoldSpot spot = HeadsUpSpot(11);
    int slices = 1;
    const PushFoldSolution* done = nullptr;
    while ((done = cache.Advance(spot, 5)) == nullptr) {
        ++slices;
        // Another spot asked for in between sets this one aside.
        if (slices == 3) {
            EXPECT_EQ(cache.Advance(HeadsUpSpot(12), 1), nullptr);
        }
    }
    EXPECT_GT(slices, 3);
    EXPECT_EQ(cache.Find(spot), done);
    const PushFoldSolution whole = SolvePushFold(spot);
    EXPECT_EQ(done->iterations, whole.iterations);
    EXPECT_EQ(done->push, whole.push);
}

TEST(PushFoldCache, DropsTheLeastRecentlyUsed) {
    PushFoldCache cache(2);
    const PushFoldSolution& first = cache.Solve(HeadsUpSpot(3));
    cache.Solve(HeadsUpSpot(4));
    EXPECT_EQ(cache.Find(HeadsUpSpot(3)), &first);  // now the most recent
    cache.Solve(HeadsUpSpot(5));
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_NE(cache.Find(HeadsUpSpot(3)), nullptr);
    EXPECT_EQ(cache.Find(HeadsUpSpot(4)), nullptr);
}

}  // namespace
}  // namespace pushfold::gametheory
