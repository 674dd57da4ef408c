#include "tablerules/HandStart.h"

#include <gtest/gtest.h>

#include <array>

#include "tablerules/HeroSpot.h"
#include "tablerules/Pot.h"
#include "tablerules/TableRules.h"
#include "tablerules/TableTexts.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

// A 9-seat table, ante 100, the hero starting each hand with 10 BB plus the ante.
class HandStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        setting.antePercent = 100;
        setting.buttonPosition = 0;
        for (int32_t number = 1; number <= 9; ++number) {
            SeatState& seat = states[static_cast<size_t>(number - 1)];
            seat.Initialize(number, setting.buttonPosition, 9);
            seats[number] = &seat;
        }
    }

    HeroSpot PlayToHero() {
        for (SeatState& seat : states) {
            seat.SetChip(20000);
        }
        hero().SetChip(10100);
        HandStart::Run(setting, seats);
        return HeroSpot::Take(hero().chipCount, Pot::totalPotSize(),
                              TableRules::RestPlayerCount(setting.buttonPosition, 9), hero().positionNumber);
    }
    SeatState& hero() { return states[0]; }

    Setting setting;
    std::array<SeatState, 9> states;
    std::map<int32_t, SeatState*> seats;
};

TEST_F(HandStartTest, FirstHandOfARunPutsTheHeroOnTheButton) {
    HeroSpot spot = PlayToHero();
    EXPECT_EQ(setting.buttonPosition, 1);
    EXPECT_EQ(Pot::totalPotSize(), 900);
    EXPECT_EQ(states[1].bettingAmount, 500);
    EXPECT_EQ(states[2].bettingAmount, 1000);
    EXPECT_EQ(states[1].chipCount, 20000 - 100 - 500);
    EXPECT_EQ(states[3].chipCount, 20000 - 100);
    EXPECT_EQ(hero().bettingAmount, 0);
    EXPECT_EQ(spot.stack, 10000);
    EXPECT_EQ(spot.pot, 2400);
    EXPECT_EQ(spot.restPlayerCount, 2);
    EXPECT_EQ(spot.heroPositionNumber, 1);
    EXPECT_FLOAT_EQ(spot.mPoint, 4.16f);
}

TEST_F(HandStartTest, HeroBlindsLeaveTheStackBeforeTheMPoint) {
    struct Case {
        const char* what;
        int32_t previousButton;
        int32_t fix;
        int32_t stack;
        int32_t rest;
        float mPoint;
    };
    const Case cases[] = {
        // From button 7 the rotation skips seat 8 and lands on 9: the hero posts the small blind.
        {"small blind by rotation", 7, 0, 9500, 1, 3.95f},
        {"small blind fixed", 3, 2, 9500, 1, 3.95f},
        // A fixed big blind rotates instead: from button 3 to 4, the hero is MP with 5 behind.
        {"big blind fixed rotates", 3, 3, 10000, 5, 4.16f},
    };
    for (const Case& c : cases) {
        setting.buttonPosition = c.previousButton;
        setting.fixButtonPosition = c.fix;
        HeroSpot spot = PlayToHero();
        EXPECT_EQ(hero().chipCount, c.stack) << c.what;
        EXPECT_EQ(spot.stack, c.stack) << c.what;
        EXPECT_EQ(spot.restPlayerCount, c.rest) << c.what;
        EXPECT_FLOAT_EQ(spot.mPoint, c.mPoint) << c.what;
        EXPECT_EQ(spot.pot, 2400) << c.what;
    }
}

TEST_F(HandStartTest, NewHandClearsLastHandsBlinds) {
    PlayToHero();
    PlayToHero();  // button 2: seats 3 and 4 post
    EXPECT_EQ(states[1].bettingAmount, 0);
    EXPECT_EQ(states[2].bettingAmount, 500);
    EXPECT_EQ(states[3].bettingAmount, 1000);
    EXPECT_EQ(Pot::totalPotSize(), 900);
}

TEST_F(HandStartTest, PotDisplayCountsTheBlinds) {
    PlayToHero();
    EXPECT_EQ(TableTexts::PotLabel(setting, seats), "2.4BB");
    setting.chipViewBBMode = false;
    EXPECT_EQ(TableTexts::PotLabel(setting, seats), "2,400");
}

TEST_F(HandStartTest, ChipsForAHand) {
    setting.minStackBB = setting.maxStackBB = 10;
    for (int round = 0; round < 20; ++round) {
        HandStart::GiveChips(setting, seats);
        EXPECT_EQ(hero().chipCount, 10100);
        for (size_t i = 1; i < states.size(); ++i) {
            EXPECT_GE(states[i].chipCount, 10000);
            EXPECT_LT(states[i].chipCount, 40000);
        }
    }
    seats.erase(1);
    EXPECT_THROW(HandStart::GiveChips(setting, seats), TableError);
}

TEST_F(HandStartTest, MissingBlindSeatFails) {
    seats.erase(3);
    EXPECT_THROW(HandStart::Run(setting, seats), TableError);
    seats[3] = nullptr;
    EXPECT_THROW(HandStart::Run(setting, seats), TableError);
}

}  // namespace
}  // namespace pushfold
