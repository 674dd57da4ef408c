#include "tablerules/RunKeeper.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

struct RunKeeperTest : ::testing::Test {
    RunKeeper keeper;

    static KeptRun Run(const char* layout) { return KeptRun{layout, RunTally{12, 9}, {"AKo", "72o"}, 3}; }
};

TEST_F(RunKeeperTest, ItsOwnGameTakesTheRunBackOnce) {
    EXPECT_EQ(keeper.Kept(), nullptr);
    keeper.Keep(Run("Layout_Game"));
    ASSERT_NE(keeper.Kept(), nullptr);
    EXPECT_EQ(keeper.Kept()->layoutName, "Layout_Game");

    std::optional<KeptRun> run = keeper.Take("Layout_Game");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->tally.handCount, 12);
    EXPECT_EQ(run->tally.correctCount, 9);
    EXPECT_EQ(run->alreadyHand, (std::vector<std::string>{"AKo", "72o"}));
    EXPECT_EQ(run->buttonPosition, 3);
    EXPECT_EQ(keeper.Kept(), nullptr);
    EXPECT_FALSE(keeper.Take("Layout_Game")) << "a run is taken back once";
}

TEST_F(RunKeeperTest, AnotherGameOrTheTitleEndsTheRun) {
    keeper.Keep(Run("Layout_4Answer"));
    EXPECT_FALSE(keeper.Take("Layout_Game"));
    EXPECT_EQ(keeper.Kept(), nullptr) << "the other game starts a new run, so the kept one is gone";

    keeper.Keep(Run("Layout_Game"));
    keeper.Keep(Run("Layout_4Answer"));
    EXPECT_EQ(keeper.Kept()->layoutName, "Layout_4Answer") << "the newest run replaces the older";
    keeper.Clear();
    EXPECT_FALSE(keeper.Take("Layout_4Answer"));
}

}  // namespace
}  // namespace pushfold
