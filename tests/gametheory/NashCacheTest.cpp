#include "gametheory/NashCache.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "gametheory/HandClass.h"

namespace pushfold::gametheory {
namespace {

using std::chrono::milliseconds;

// Heads-up solves in a few steps even under the sanitizers.
SolverOptions Quick() {
    SolverOptions options;
    options.maxIterations = 6;
    options.checkEvery = 3;
    return options;
}

TEST(NashCache, InStepsASpotIsSolvedOnlyByPumping) {
    NashCache cache(SolveMode::kInSteps, Quick());
    cache.SolveInSteps(2);
    const PushFoldSpot spot = HeadsUpSpot(8);
    EXPECT_EQ(cache.Find(spot), nullptr);
    EXPECT_TRUE(cache.Busy());
    int pumps = 0;
    std::shared_ptr<const SolvedSpot> solved;
    while (!(solved = cache.Find(spot)) && pumps < 10) {
        cache.Pump(milliseconds(0));
        ++pumps;
    }
    ASSERT_NE(solved, nullptr);
    EXPECT_EQ(pumps, 3);  // six iterations, two a pump
    EXPECT_FALSE(cache.Busy());
    EXPECT_EQ(solved->spot, spot);
    EXPECT_GT(solved->push[static_cast<size_t>(ParseClass("AA"))], 0.9);
    ASSERT_EQ(solved->call.size(), 1u);
    EXPECT_GT(solved->CallRange(1)[static_cast<size_t>(ParseClass("AA"))], 0.9);
    EXPECT_EQ(solved->CallRange(2)[static_cast<size_t>(ParseClass("AA"))], 0);
    // Met again, it is answered at once and never queued.
    EXPECT_EQ(cache.Find(spot), solved);
    EXPECT_FALSE(cache.Busy());
}

TEST(NashCache, ABudgetIsSpentInSlicesOfAnIteration) {
    NashCache cache(SolveMode::kInSteps, Quick());
    // Two behind the button: pots of three, read board by board.
    const PushFoldSpot spot{9, 6, 4, 0.1, Payout::kChip};
    cache.Request(spot);
    int pumps = 0;
    std::shared_ptr<const SolvedSpot> solved;
    while (!(solved = cache.Find(spot)) && pumps < 1000) {
        cache.Pump(milliseconds(0));  // no time to spare: one slice
        ++pumps;
    }
    ASSERT_NE(solved, nullptr);
    EXPECT_GT(pumps, Quick().maxIterations + 1);
    EXPECT_EQ(solved->push, SolvePushFold(spot, Quick()).push);
}

TEST(NashCache, TheSpotAskedForLastIsSolvedFirst) {
    NashCache cache(SolveMode::kInSteps, Quick());
    cache.SolveInSteps(6);
    const PushFoldSpot first = HeadsUpSpot(5);
    const PushFoldSpot second = HeadsUpSpot(12, 0.1);
    cache.Request(first);
    cache.Request(second);
    cache.Pump(milliseconds(0));
    EXPECT_NE(cache.Find(second), nullptr);
    EXPECT_EQ(cache.Find(first), nullptr);
    // Asking for the first again moves it up, and it is next.
    cache.Request(HeadsUpSpot(20));
    cache.Request(first);
    cache.Pump(milliseconds(0));
    EXPECT_NE(cache.Find(first), nullptr);
}

TEST(NashCache, ABadSpotThrowsAndQueuesNothing) {
    NashCache cache(SolveMode::kInSteps, Quick());
    PushFoldSpot spot = HeadsUpSpot(8);
    spot.pusher = 1;  // the big blind is never first in
    EXPECT_THROW(cache.Find(spot), SpotError);
    PushFoldSpot six = spot;
    six.players = 6;
    six.pusher = 0;
    EXPECT_THROW(cache.Find(six), SpotError);
    EXPECT_FALSE(cache.Busy());
}

TEST(NashCache, PutAnswersWithoutSolving) {
    NashCache cache(SolveMode::kInSteps, Quick());
    SolvedSpot solved;
    solved.spot = PushFoldSpot{9, 3, 10.1, 0.1, Payout::kBubble};
    solved.push[0] = 0.5;
    cache.Request(solved.spot);
    cache.Put(solved);
    EXPECT_FALSE(cache.Busy());
    std::shared_ptr<const SolvedSpot> found = cache.Find(PushFoldSpot{9, 3, 10.1, 0.1, Payout::kBubble});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->push[0], 0.5);
    // Another payout is another spot.
    EXPECT_EQ(cache.Find(PushFoldSpot{9, 3, 10.1, 0.1, Payout::kChip}), nullptr);
}

TEST(NashCache, OnlyTheNewestSpotsAreKept) {
    NashCache cache(SolveMode::kInSteps, Quick());
    for (size_t i = 0; i <= NashCache::kKept; ++i) {
        SolvedSpot solved;
        solved.spot = HeadsUpSpot(1 + static_cast<double>(i) / 10);
        cache.Put(solved);
    }
    EXPECT_EQ(cache.Find(HeadsUpSpot(1)), nullptr);
    EXPECT_NE(cache.Find(HeadsUpSpot(1.1)), nullptr);
}

TEST(NashCache, SolveKeepsWhatItSolvedToAThousandthOfABigBlind) {
    NashCache cache(SolveMode::kInSteps);
    const PushFoldSpot spot = HeadsUpSpot(8, 0.1);
    EXPECT_EQ(cache.Find(spot), nullptr);
    const std::shared_ptr<const SolvedSpot> solved = cache.Solve(spot);
    ASSERT_NE(solved, nullptr);
    EXPECT_FALSE(cache.Busy());  // the queued request is answered too
    EXPECT_EQ(cache.Find(spot), solved);
    EXPECT_EQ(cache.Solve(spot), solved);
    PushFoldSpot near = spot;
    near.stack = 8.0001;
    EXPECT_EQ(cache.Find(near), solved);
    near.stack = 8.002;
    EXPECT_EQ(cache.Find(near), nullptr);
    PushFoldSpot icm = spot;
    icm.payout = Payout::kBubble;
    EXPECT_EQ(cache.Find(icm), nullptr);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_THROW(cache.Solve(HeadsUpSpot(0.5)), SpotError);
}

TEST(NashCache, ASolveSetAsideResumesAndEndsAsAWholeSolve) {
    NashCache cache(SolveMode::kInSteps);
    cache.SolveInSteps(5);
    const PushFoldSpot spot = HeadsUpSpot(11);
    const PushFoldSpot other = HeadsUpSpot(12);
    int pumps = 0;
    std::shared_ptr<const SolvedSpot> done;
    while (!(done = cache.Find(spot)) && pumps < 200) {
        // Another spot asked for in between takes the next pump.
        if (pumps == 2) {
            cache.Request(other);
            cache.Pump(milliseconds(0));
            EXPECT_EQ(cache.Find(other), nullptr);
            cache.Request(spot);
        }
        cache.Pump(milliseconds(0));
        ++pumps;
    }
    ASSERT_NE(done, nullptr);
    const PushFoldSolution whole = SolvePushFold(spot);
    // Not a step lost to the interruption.
    EXPECT_EQ(pumps, (whole.iterations + 4) / 5);
    EXPECT_EQ(done->push, whole.push);
    EXPECT_DOUBLE_EQ(done->exploitability, whole.Exploitability());
    // The other one waits with its five steps done, and goes on from them.
    EXPECT_TRUE(cache.Busy());
    std::shared_ptr<const SolvedSpot> second;
    int morePumps = 0;
    while (!(second = cache.Find(other)) && morePumps < 200) {
        cache.Pump(milliseconds(0));
        ++morePumps;
    }
    ASSERT_NE(second, nullptr);
    const PushFoldSolution otherWhole = SolvePushFold(other);
    EXPECT_EQ(second->push, otherWhole.push);
    EXPECT_EQ(morePumps, (otherWhole.iterations + 4) / 5 - 1);
}

TEST(NashCache, DropsTheLeastRecentlyAskedFor) {
    NashCache cache(SolveMode::kInSteps, Quick(), 2);
    auto put = [&](double stack) {
        SolvedSpot solved;
        solved.spot = HeadsUpSpot(stack);
        cache.Put(solved);
    };
    put(3);
    put(4);
    EXPECT_NE(cache.Find(HeadsUpSpot(3)), nullptr);  // now the most recent
    put(5);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_NE(cache.Find(HeadsUpSpot(3)), nullptr);
    EXPECT_NE(cache.Find(HeadsUpSpot(5)), nullptr);
    EXPECT_EQ(cache.Find(HeadsUpSpot(4)), nullptr);
}

TEST(NashCache, InTheBackgroundTheFrameNeverWaits) {
    if (DefaultSolveMode() == SolveMode::kInSteps) {
        GTEST_SKIP() << "a build of one thread";
    }
    NashCache cache(SolveMode::kBackground, Quick());
    const PushFoldSpot spot = HeadsUpSpot(8);
    EXPECT_EQ(cache.Find(spot), nullptr);
    std::shared_ptr<const SolvedSpot> solved;
    for (int i = 0; i < 2000 && !(solved = cache.Find(spot)); ++i) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_NE(solved, nullptr);
    EXPECT_GT(solved->push[static_cast<size_t>(ParseClass("AA"))], 0.9);
}

TEST(NashCache, ClosingWhileSolvingStopsTheWorker) {
    if (DefaultSolveMode() == SolveMode::kInSteps) {
        GTEST_SKIP() << "a build of one thread";
    }
    NashCache cache(SolveMode::kBackground);
    cache.Request(PushFoldSpot{9, 0, 10, 0.1, Payout::kChip});
    // Leaving the scope joins the worker between two steps.
}

}  // namespace
}  // namespace pushfold::gametheory
