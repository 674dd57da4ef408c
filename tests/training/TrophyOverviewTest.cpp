/*
 * Checks how stored trophy levels are read into one table per drill and summed up as a count, a
 * best level and a best score. A map serves as the store, and the reader handed to
 * TrophyOverview::Read answers 0, meaning no trophy, for a name it lacks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "training/TrophyOverview.h"

namespace pushfold {
namespace {

TrophyOverview ReadFrom(const std::map<std::string, int32_t>& stored, Reference reference) {
    return TrophyOverview::Read(reference, [&stored](std::string_view name) {
        const auto found = stored.find(std::string(name));
        return found == stored.end() ? 0 : found->second;
    });
}

TEST(TrophyOverviewTest, EachDrillReadsItsOwnKeysIntoTableOrder) {
    const std::map<std::string, int32_t> stored = {
        {"4_Fix_5BB", 1},           // UTG, first row and column
        {"2_Range_5BB15BB", 3},     // SB, the last seat row and stack column
        {"0_Fix_10BB", 2},          // the rotating seat, after the blinds
        {"4Answer_1_Fix_15BB", 4},  // the four-hand drill's BTN
        {"4_Fix_5BB_NashChip", 4},  // another reference's trophy
        {"3_Fix_5BB", 4},           // the big blind is no row
    };
    const TrophyOverview overview = ReadFrom(stored, Reference::kPowerNumber);
    EXPECT_EQ(overview.single[0][0], 1);
    // Keys begin with the seat number, but rows have their own order: seat 4 is row 0, seat 1 row
    // 6, seat 2 row 7 and the rotating seat 0 row 8.
    EXPECT_EQ(overview.single[7][4], 3);
    EXPECT_EQ(overview.single[8][1], 2);
    EXPECT_EQ(overview.four[6][2], 4);
    EXPECT_EQ(overview.single[6][2], 0);  // the four-hand trophy stays with its drill
    EXPECT_EQ(overview.four[0][0], 0);
    // Six entries are stored, but the NashChip one and the big blind one do not count.
    EXPECT_EQ(overview.EarnedCount(), 4);
    EXPECT_EQ(overview.BestLevel(), 4);
    EXPECT_EQ(overview.BestScorePercent(), 100);
}

TEST(TrophyOverviewTest, NashReadsTheSuffixedKeys) {
    const TrophyOverview overview =
        ReadFrom({{"4_Fix_5BB", 1}, {"4_Fix_5BB_NashChip", 3}, {"4Answer_4_Fix_5BB_NashChip", 2}},
                 Reference::kNashChip);
    // The plain key holds 1, so a 3 shows that the suffixed key was read.
    EXPECT_EQ(overview.single[0][0], 3);
    EXPECT_EQ(overview.four[0][0], 2);
    EXPECT_EQ(overview.BestScorePercent(), 95);
}

TEST(TrophyOverviewTest, LevelsOutOfRangeReadAsNone) {
    // Valid levels run from 0 to 4, so -1 and 5 are the nearest bad ones.
    for (const int32_t bad : {-1, 5, 99, INT32_MIN, INT32_MAX}) {
        const TrophyOverview overview =
            ReadFrom({{"4_Fix_5BB", bad}, {"5_Fix_5BB", 2}}, Reference::kPowerNumber);
        EXPECT_EQ(overview.single[0][0], 0) << bad;
        // The good trophy next to the bad one must still count.
        EXPECT_EQ(overview.BestLevel(), 2) << bad;
        EXPECT_EQ(overview.EarnedCount(), 1) << bad;
    }
}

TEST(TrophyOverviewTest, NothingStoredHasNoBestScore) {
    const TrophyOverview overview = ReadFrom({}, Reference::kPowerNumber);
    EXPECT_EQ(overview.BestLevel(), 0);
    EXPECT_EQ(overview.BestScorePercent(), 0);
    EXPECT_EQ(overview.EarnedCount(), 0);
}

}  // namespace
}  // namespace pushfold
