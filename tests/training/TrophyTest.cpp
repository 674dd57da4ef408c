#include <gtest/gtest.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "training/Trophy.h"
#include "training/TrophyFlag.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

const char* const kName = "0_Fix_10BB";

class TrophyTest : public ::testing::Test {
protected:
    TrophyFlag flag;

    static std::vector<std::string> TrophyLines() {
        std::vector<std::string> lines;
        for (const LogLine& line : Log::TakeCaptured()) {
            lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(TrophyTest, RunsEarnTheLevelOfTheirRate) {
    struct Case {
        int32_t hands;
        int32_t correct;
        int32_t level;
    };
    const Case cases[] = {
        {49, 49, 0},                                                      // too short a run
        {50, 42, 0}, {50, 43, 1}, {50, 45, 2}, {50, 48, 3}, {50, 50, 4},  // 84, 86, 90, 96, 100 %
        {59, 56, 2},                                                      // 94.9 % cuts to 94
        {52, 52, 4},                                                      // the four-hand game's first check
    };
    for (const Case& c : cases) {
        Store::Install(std::make_unique<MemoryStore>());
        flag.getTrophy = 0;
        EXPECT_EQ(Trophy::TrophyCheck_PreFlopTraining(flag, kName, c.hands, c.correct), c.level)
            << c.hands << "/" << c.correct;
        EXPECT_EQ(UserData::GetTrophyLevel(kName), c.level) << c.hands << "/" << c.correct;
        EXPECT_EQ(flag.getTrophy, c.level) << c.hands << "/" << c.correct;
    }
}

TEST_F(TrophyTest, AJumpStoresEachLevelInTurn) {
    Trophy::TrophyCheck_PreFlopTraining(flag, kName, 60, 60);
    EXPECT_EQ(UserData::GetTrophyLevel(kName), 4);
    EXPECT_EQ(flag.getTrophy, 4);
    const std::string line = std::string("trophy earned: ") + kName;
    EXPECT_EQ(TrophyLines(), std::vector<std::string>(4, line));
}

TEST_F(TrophyTest, AStoredLevelNeverGoesDown) {
    UserData::SetTrophyLevel(kName, 3);
    EXPECT_EQ(Trophy::TrophyCheck_PreFlopTraining(flag, kName, 100, 86), 0) << "nothing new to announce";
    EXPECT_EQ(UserData::GetTrophyLevel(kName), 3);
    EXPECT_EQ(flag.getTrophy, 0);
    EXPECT_TRUE(TrophyLines().empty());

    EXPECT_EQ(Trophy::TrophyCheck_PreFlopTraining(flag, kName, 100, 100), 4);  // only level 4 is new
    EXPECT_EQ(UserData::GetTrophyLevel(kName), 4);
    EXPECT_EQ(TrophyLines().size(), 1u);
    EXPECT_EQ(UserData::GetTrophyLevel("4_Fix_10BB"), 0);  // other choices untouched
}

TEST_F(TrophyTest, TheFlagKeepsTheHighestNewLevel) {
    flag.getTrophy = 3;  // won earlier, not yet announced
    EXPECT_EQ(Trophy::TrophyCheck_PreFlopTraining(flag, "5_Fix_5BB", 50, 43), 1) << "this call's own level";
    EXPECT_EQ(UserData::GetTrophyLevel("5_Fix_5BB"), 1);
    EXPECT_EQ(flag.getTrophy, 3);
}

TEST_F(TrophyTest, NowRunningLevel) {
    struct Case {
        int32_t hands;
        int32_t correct;
        int32_t level;
    };
    const Case cases[] = {
        {0, 0, 4}, {10, 8, 0}, {20, 17, 1}, {3, 3, 4}, {10, 9, 2}, {20, 19, 3}, {59, 56, 2}, {-1, 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trophy::NowRunningLevel(c.hands, c.correct), c.level) << c.hands << "/" << c.correct;
    }
}

}  // namespace
}  // namespace pushfold
