#include <gtest/gtest.h>

#include <set>

#include "core/Card.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(7);
        Log::ClearCaptured();
    }

    Setting setting;

    std::set<int32_t> DrawStacks(int draws) const {
        std::set<int32_t> seen;
        for (int i = 0; i < draws; ++i) {
            seen.insert(setting.GetHeroStack());
        }
        return seen;
    }
};

TEST_F(SettingTest, StartUpValues) {
    EXPECT_EQ(setting.selectMode, Drill::Single);
    EXPECT_TRUE(setting.chipViewBBMode);
    EXPECT_EQ(setting.playerCount, 9);
    EXPECT_EQ(setting.buttonPosition, 1);
    EXPECT_EQ(setting.fixButtonPosition, 0);
    EXPECT_EQ(setting.antePercent, 0);
    EXPECT_EQ(setting.minStackBB, 10);
    EXPECT_EQ(setting.maxStackBB, 10);
    EXPECT_EQ(setting.trophyName, "");
    EXPECT_EQ(Setting::bigBlind, 1000);
    EXPECT_EQ(Setting::smallBlind, 500);
}

TEST_F(SettingTest, FixedStackIsAlwaysTheSame) {
    setting.antePercent = 100;
    EXPECT_EQ(DrawStacks(50), std::set<int32_t>{10100});
}

TEST_F(SettingTest, RangedStackCoversEveryHalfBigBlindBetweenTheBounds) {
    setting.antePercent = 100;
    setting.minStackBB = 5;
    setting.maxStackBB = 15;
    std::set<int32_t> expected;
    for (int32_t chips = 5100; chips <= 15100; chips += 500) {
        expected.insert(chips);
    }
    ASSERT_EQ(expected.size(), 21u);
    EXPECT_EQ(DrawStacks(2000), expected);  // never 4600 nor 15600
}

TEST_F(SettingTest, WithoutAnteTheStackIsAPlainMultipleOfHalfABigBlind) {
    setting.minStackBB = 5;
    setting.maxStackBB = 10;
    EXPECT_EQ(setting.GetAnte(), 0);
    for (int32_t stack : DrawStacks(500)) {
        EXPECT_EQ(stack % 500, 0) << stack;
    }
}

TEST_F(SettingTest, ReversedRangeDrawsBetweenTheBoundsAndKeepsThem) {
    setting.antePercent = 100;
    setting.minStackBB = 8;
    setting.maxStackBB = 6;
    EXPECT_EQ(DrawStacks(500), (std::set<int32_t>{6100, 6600, 7100, 7600, 8100}));
    EXPECT_EQ(setting.minStackBB, 8);
    EXPECT_EQ(setting.maxStackBB, 6);
    auto lines = Log::TakeCaptured();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, LogLevel::Warning);
}

TEST_F(SettingTest, HugeStoredBoundsDoNotOverflow) {
    setting.antePercent = 999;
    struct Case {
        int32_t min;
        int32_t max;
    };
    const int32_t most = std::numeric_limits<int32_t>::max();
    const Case cases[] = {{1, most}, {most - 1, most}, {most, most - 1}, {-most, most}};
    for (const Case& c : cases) {
        setting.minStackBB = c.min;
        setting.maxStackBB = c.max;
        for (int i = 0; i < 20; ++i) {
            (void)setting.GetHeroStack();  // neither overflows nor throws
        }
    }
    setting.minStackBB = setting.maxStackBB = most;
    EXPECT_EQ(setting.GetHeroStack(), most);
}

TEST_F(SettingTest, AnteIsAntePercentInChips) {
    for (int32_t percent : {0, 1, 100, 999}) {
        setting.antePercent = percent;
        EXPECT_EQ(setting.GetAnte(), percent);
    }
}

TEST_F(SettingTest, ChipCountStrings) {
    struct Case {
        int32_t chips;
        const char* bigBlinds;
        const char* chipsText;
    };
    const Case cases[] = {
        {10000, "10BB", "10,000"},   {10500, "10.5BB", "10,500"}, {10549, "10.5BB", "10,549"},
        {10100, "10.1BB", "10,100"}, {999, "0.9BB", "999"},       {500, "0.5BB", "500"},
        {100, "0.1BB", "100"},       {1050, "1BB", "1,050"},      {0, "0BB", "0"},
        {-1500, "-1.5BB", "-1,500"}, {-1, "0BB", "-1"},           {12345, "12.3BB", "12,345"},
    };
    for (const Case& c : cases) {
        setting.chipViewBBMode = true;
        EXPECT_EQ(setting.GetChipCountString(c.chips), c.bigBlinds) << c.chips;
        setting.chipViewBBMode = false;
        EXPECT_EQ(setting.GetChipCountString(c.chips), c.chipsText) << c.chips;
    }
}

int listenerCalls = 0;
void CountCall() {
    ++listenerCalls;
}

TEST_F(SettingTest, ChangeChipViewModeFlipsAndTellsEachListenerOnce) {
    listenerCalls = 0;
    setting.AddChipViewListener(&listenerCalls, CountCall);
    setting.AddChipViewListener(&listenerCalls, CountCall);
    setting.AddChipViewListener(&setting, nullptr);
    setting.ChangeChipViewMode();
    EXPECT_FALSE(setting.chipViewBBMode);
    EXPECT_EQ(listenerCalls, 1);
    setting.ChangeChipViewMode();
    EXPECT_TRUE(setting.chipViewBBMode);
    EXPECT_EQ(listenerCalls, 2);
}

TEST_F(SettingTest, StackChoices) {
    const StackChoice* range = Setting::FindStackChoice("Range_5BB15BB");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->minStackBB, 5);
    EXPECT_EQ(range->maxStackBB, 15);
    EXPECT_EQ(range->antePercent, 100);
    EXPECT_EQ(Setting::FindStackChoice("Fix_10BB")->minStackBB, 10);
    EXPECT_EQ(Setting::FindStackChoice("Custom"), nullptr);
}

TEST_F(SettingTest, PositionNames) {
    EXPECT_EQ(Setting::positionName.at(9).at(4), "UTG");
    EXPECT_EQ(Setting::positionName.at(9).at(9), "CO");
    EXPECT_EQ(Setting::positionName.at(9).at(0), "Unfixed");
    EXPECT_EQ(Setting::positionName.at(2).at(2), "BB");
    EXPECT_EQ(Setting::positionName.at(6).at(6), "CO");
    for (const auto& [seats, names] : Setting::positionName.at(2)) {
        EXPECT_NE(names, "SB") << seats;
    }
}

TEST_F(SettingTest, LayoutTablesHaveOneEntryPerSeat) {
    for (const Setting::SeatTable* table :
         {&Setting::playerPosition, &Setting::buttonImagePosition, &Setting::betAmountPosition}) {
        for (int32_t seats : {2, 3, 6, 9}) {
            const auto& bySeat = table->at(seats);
            ASSERT_EQ(bySeat.size(), static_cast<size_t>(seats));
            EXPECT_EQ(bySeat.begin()->first, 1);
            EXPECT_EQ(bySeat.rbegin()->first, seats);
        }
    }
    EXPECT_EQ(Setting::playerPosition.at(9).at(1), (TablePoint{0, -210}));
    EXPECT_EQ(Setting::buttonImagePosition.at(9).at(1), (TablePoint{-92, -82}));
    EXPECT_EQ(Setting::betAmountPosition.at(9).at(1), (TablePoint{0, 140}));
    EXPECT_EQ(Setting::playerPosition.at(9).at(3), (TablePoint{-510, -50}));
    EXPECT_EQ(Setting::buttonImagePosition.at(6).at(6), (TablePoint{300, -80}));
    EXPECT_EQ(Setting::betAmountPosition.at(9).at(7), (TablePoint{-127, -55}));
}

TEST(PowerNumberChart, KnownValues) {
    struct Case {
        const char* hand;
        int32_t power;
    };
    const Case cases[] = {
        {"AA", 999}, {"AKo", 999}, {"KQs", 999}, {"ATs", 999}, {"99", 999}, {"88", 66},  {"22", 28},
        {"A2o", 15}, {"72o", 0},   {"92s", 0},   {"A5s", 31},  {"A6s", 28}, {"KTo", 19}, {"Q9o", 9},
        {"T4s", 7},  {"J3o", 3},   {"KJs", 75},  {"QJs", 75},  {"K9o", 12}, {"32s", 0},  {"A9s", 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Setting::powerNumber.at(c.hand), c.power) << c.hand;
    }
}

TEST(PowerNumberChart, UnknownNamesAreRejected) {
    for (const char* name : {"", "A", "AAs", "KAs", "AKx", "AK", "XX", "AKso", "1Ks", "akS"}) {
        EXPECT_THROW((void)Setting::powerNumber.at(name), UnknownHandError) << name;
        EXPECT_FALSE(Setting::powerNumber.contains(name)) << name;
        EXPECT_FALSE(Setting::powerNumber.Find(name).has_value()) << name;
    }
    EXPECT_THROW((void)Setting::powerNumber.Cell(13, 0), std::out_of_range);
    EXPECT_THROW((void)PowerNumberChart::HandNameAt(0, -1), std::out_of_range);
}

TEST(PowerNumberChart, GridOrderCoversEveryClassOnce) {
    const PowerNumberChart& chart = Setting::powerNumber;
    ASSERT_EQ(chart.size(), 169u);
    EXPECT_EQ(chart.begin()->handName, "AA");
    EXPECT_EQ((chart.begin() + 1)->handName, "AKs");
    EXPECT_EQ((chart.begin() + 13)->handName, "AKo");
    EXPECT_EQ((chart.end() - 1)->handName, "22");
    EXPECT_EQ(chart.Cell(12, 0).handName, "A2o");
    EXPECT_EQ(chart.Cell(0, 12).handName, "A2s");

    std::set<std::string> names;
    int pairs = 0;
    int suited = 0;
    Random::Seed(3);
    for (const auto& entry : chart) {
        names.emplace(entry.handName);
        EXPECT_EQ(chart.at(entry.handName), entry.power);
        EXPECT_GE(entry.power, 0);
        pairs += entry.handName.size() == 2;
        suited += entry.handName.size() == 3 && entry.handName[2] == 's';
        // Every chart key turns into two cards that name it again.
        EXPECT_EQ(GetHandName(Card::HandNameToHand(entry.handName)), entry.handName);
    }
    EXPECT_EQ(names.size(), 169u);
    EXPECT_EQ(pairs, 13);
    EXPECT_EQ(suited, 78);
}

}  // namespace
}  // namespace pushfold
