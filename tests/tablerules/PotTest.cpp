#include "tablerules/Pot.h"

#include <gtest/gtest.h>

#include <climits>

namespace pushfold {
namespace {

class PotTest : public ::testing::Test {
protected:
    void SetUp() override { Pot::Initialize(); }
};

TEST_F(PotTest, NineAntesMakeTheTotal) {
    for (int i = 0; i < 9; ++i) {
        Pot::Ante(100);
    }
    EXPECT_EQ(Pot::totalPotSize(), 900);
    EXPECT_EQ(Pot::potAmountList(), (Pot::AmountList{{1, 900}}));
}

TEST_F(PotTest, InitializeStartsAFreshMainPot) {
    Pot::MakePot({{1, 300}, {2, 1000}}, {1, 2}, {1});
    Pot::Initialize();
    EXPECT_EQ(Pot::potAmountList(), (Pot::AmountList{{1, 0}}));
    EXPECT_EQ(Pot::potRightHolderList(), (Pot::HolderList{{1, {}}}));
}

TEST_F(PotTest, MakePotSplitsAtEachAllInLevel) {
    struct Case {
        const char* name;
        Pot::BetList bets;
        std::vector<int32_t> active;
        std::vector<int32_t> allIn;
        Pot::AmountList amounts;
        Pot::HolderList holders;
    };
    const Case cases[] = {
        {"short all-in opens a side pot",
         {{1, 300}, {2, 1000}, {3, 1000}},
         {1, 2, 3},
         {1},
         {{1, 900}, {2, 1400}},
         {{1, {1, 2, 3}}, {2, {2, 3}}}},
        {"all-in with the largest bet leaves an empty side pot",
         {{1, 1000}, {2, 500}},
         {1, 2},
         {1},
         {{1, 1500}, {2, 0}},
         {{1, {1, 2}}, {2, {}}}},
        {"two all-in levels",
         {{1, 200}, {2, 500}, {3, 900}, {4, 900}},
         {1, 2, 3, 4},
         {2, 1},
         {{1, 800}, {2, 900}, {3, 800}},
         {{1, {1, 2, 3, 4}}, {2, {2, 3, 4}}, {3, {3, 4}}}},
        {"no all-in is a plain collection",
         {{1, 1000}, {2, 1000}},
         {2, 1, 2},
         {},
         {{1, 2000}},
         {{1, {2, 1}}}},
    };
    for (const Case& c : cases) {
        Pot::Initialize();
        Pot::MakePot(c.bets, c.active, c.allIn);
        EXPECT_EQ(Pot::potAmountList(), c.amounts) << c.name;
        EXPECT_EQ(Pot::potRightHolderList(), c.holders) << c.name;
    }
}

TEST_F(PotTest, IntoPotFillsTheOpenPotWithoutDuplicateHolders) {
    Pot::SetPotAmountList({{1, 500}, {2, 100}});
    Pot::SetPotRightHolderList({{1, {1, 2}}, {2, {2}}});
    Pot::IntoPot({{2, 50}, {3, 50}}, {3, 2});
    EXPECT_EQ(Pot::potAmountList(), (Pot::AmountList{{1, 500}, {2, 200}}));
    EXPECT_EQ(Pot::potRightHolderList(), (Pot::HolderList{{1, {1, 2}}, {2, {2, 3}}}));
    EXPECT_EQ(Pot::totalPotSize(), 700);
}

TEST_F(PotTest, BrokenStateFailsWithoutTouchingThePot) {
    // A replaced list without the open pot.
    Pot::SetPotAmountList({{2, 100}});
    EXPECT_THROW(Pot::IntoPot({{1, 10}}, {1}), PotError);
    EXPECT_THROW(Pot::Ante(100), PotError);
    EXPECT_EQ(Pot::potAmountList(), (Pot::AmountList{{2, 100}}));

    // An all-in player who made no bet.
    Pot::Initialize();
    EXPECT_THROW(Pot::MakePot({{1, 100}}, {1, 2}, {2}), PotError);
    EXPECT_EQ(Pot::potAmountList(), (Pot::AmountList{{1, 0}}));

    // Chips past the 32-bit range.
    Pot::Initialize();
    Pot::Ante(INT32_MAX);
    EXPECT_THROW(Pot::Ante(1), PotError);
    EXPECT_THROW(Pot::IntoPot({{1, 1}}, {1}), PotError);
    EXPECT_EQ(Pot::totalPotSize(), INT32_MAX);
}

}  // namespace
}  // namespace pushfold
