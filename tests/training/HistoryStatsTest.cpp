#include "training/HistoryStats.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

constexpr int64_t kNow = 1800000000;

HistoryRow Row(bool correct, int32_t stackTenths = 99, int32_t effectiveM = 3328,
               std::string position = "UTG", std::string hand = "K9o", int64_t time = kNow) {
    HistoryRow row;
    row.correct = correct;
    row.stackTenths = stackTenths;
    row.effectiveMHundredths = effectiveM;
    row.position = std::move(position);
    row.hand = std::move(hand);
    row.time = time;
    return row;
}

TEST(HistoryStats, StackAndEffectiveMBucketsAtTheirEdges) {
    const struct {
        int32_t stackTenths;
        size_t bucket;
    } stacks[] = {{0, 0},   {49, 0},  {50, 0},  {51, 1},  {99, 1},
                  {100, 1}, {101, 2}, {150, 2}, {151, 3}, {990, 3}};
    for (const auto& c : stacks) {
        EXPECT_EQ(HistoryStats::StackBucket(c.stackTenths), c.bucket) << c.stackTenths;
    }
    // Half a big blind past each limit lands in the row whose label names it.
    const struct {
        int32_t stackTenths;
        std::string_view label;
    } labelled[] = {{50, "≤5BB"}, {55, "5.1–10BB"}, {100, "5.1–10BB"}, {105, "10.1–15BB"},
                    {150, "10.1–15BB"}, {155, ">15BB"}};
    for (const auto& c : labelled) {
        EXPECT_EQ(HistoryStats::kStackLabels[HistoryStats::StackBucket(c.stackTenths)], c.label) << c.stackTenths;
    }
    const struct {
        int32_t hundredths;
        size_t bucket;
    } bands[] = {{0, 0}, {499, 0}, {500, 1}, {999, 1}, {1000, 2}, {1999, 2}, {2000, 3}, {3999, 3}, {4000, 4}};
    for (const auto& c : bands) {
        EXPECT_EQ(HistoryStats::EffectiveMBucket(c.hundredths), c.bucket) << c.hundredths;
    }
}

TEST(HistoryStats, CountsAllTheWeekPositionsAndCells) {
    std::vector<HistoryRow> rows = {
        Row(true, 99, 3328, "UTG", "K9o", kNow - HistoryStats::kWeekSeconds),  // exactly a week ago: out
        Row(false, 49, 400, "BTN", "K9o", kNow - 60), Row(true, 149, 1200, "SB", "AA", kNow),
        Row(false, 200, 500, "XX", "AA", kNow),  // a position the 9-seat table does not name follows
    };
    HistoryStats stats = HistoryStats::Compute(rows, kNow);
    EXPECT_EQ(stats.all, (StatTally{4, 2}));
    EXPECT_EQ(stats.all.AccuracyPercent(), 50);
    EXPECT_EQ(stats.lastWeek, (StatTally{3, 1}));
    EXPECT_EQ(stats.byStack, (std::array<StatTally, 4>{{{1, 0}, {1, 1}, {1, 1}, {1, 0}}}));
    EXPECT_EQ(stats.byEffectiveM, (std::array<StatTally, 5>{{{1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 0}}}));
    ASSERT_EQ(stats.byPosition.size(), 9u);
    EXPECT_EQ(stats.byPosition.front().first, "UTG");
    EXPECT_EQ(stats.byPosition.front().second, (StatTally{1, 1}));
    EXPECT_EQ(stats.byPosition[6].first, "BTN");
    EXPECT_EQ(stats.byPosition[7].first, "SB");
    EXPECT_EQ(stats.byPosition.back(), (std::pair<std::string, StatTally>{"XX", {1, 0}}));
    EXPECT_EQ(stats.byHand.at("K9o"), (StatTally{2, 1}));
    EXPECT_EQ(stats.byHand.at("AA").mistakes(), 1);
    EXPECT_FALSE(stats.byHand.contains("72o"));
}

TEST(HistoryStats, BlocksOfFiftyOldestFirstWithAPartialLast) {
    const struct {
        int hands;
        size_t blocks;
        int32_t lastAsked;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {50, 1, 50}, {51, 2, 1}, {120, 3, 20}};
    for (const auto& c : cases) {
        std::vector<HistoryRow> rows;
        for (int i = 0; i < c.hands; ++i) {
            rows.push_back(Row(i < 50));  // the first block all right, the rest all wrong
        }
        HistoryStats stats = HistoryStats::Compute(rows, kNow);
        ASSERT_EQ(stats.blocks.size(), c.blocks) << c.hands;
        if (c.blocks > 0) {
            EXPECT_EQ(stats.blocks.back().asked, c.lastAsked) << c.hands;
            EXPECT_EQ(stats.blocks.front().AccuracyPercent(), 100) << c.hands;
        }
        if (c.blocks > 1) {
            EXPECT_EQ(stats.blocks[1].AccuracyPercent(), 0) << c.hands;
        }
    }
}

}  // namespace
}  // namespace pushfold
