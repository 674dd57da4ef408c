#include "tablerules/TableRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace pushfold {
namespace {

// Hero position numbers by button seat on the 9-seat table.
int32_t HeroPosition(int32_t button) {
    return TableRules::PositionNumber(1, button, 9);
}

TEST(ButtonRotation, NineSeatsCycleSkipsTheHerosBigBlind) {
    // A run starts from button 0; a full cycle is eight hands and seat 8 never
    // holds the button, because then the hero would post the big blind.
    const std::vector<int32_t> buttons = {1, 2, 3, 4, 5, 6, 7, 9, 1, 2};
    const std::vector<int32_t> heroPositions = {1, 9, 8, 7, 6, 5, 4, 2, 1, 9};
    int32_t button = 0;
    for (size_t hand = 0; hand < buttons.size(); ++hand) {
        button = TableRules::NextButtonPosition(button, 9, 0);
        EXPECT_EQ(button, buttons[hand]) << "hand " << hand;
        EXPECT_EQ(HeroPosition(button), heroPositions[hand]) << "hand " << hand;
        EXPECT_NE(HeroPosition(button), 3) << "hero in the big blind at hand " << hand;
    }
}

TEST(ButtonRotation, FixedPositionHoldsTheHeroInPlace) {
    struct Case {
        int32_t fix;
        int32_t button;
        int32_t restPlayerCount;
        size_t folds;
    };
    const Case cases[] = {
        {1, 1, 2, 6},  // button
        {2, 9, 1, 7},  // small blind
        {4, 7, 8, 0},  // under the gun acts first
        {9, 2, 3, 5},  // cut-off
    };
    for (const Case& c : cases) {
        // The previous button must not matter, including the skipped seat.
        for (int32_t previous : {0, 1, 7, 8, 9}) {
            int32_t button = TableRules::NextButtonPosition(previous, 9, c.fix);
            EXPECT_EQ(button, c.button) << "fix " << c.fix << " from " << previous;
            EXPECT_EQ(HeroPosition(button), c.fix);
            EXPECT_EQ(TableRules::RestPlayerCount(button, 9), c.restPlayerCount) << "fix " << c.fix;
            EXPECT_EQ(TableRules::SeatsBeforeHero(button, 9).size(), c.folds) << "fix " << c.fix;
        }
    }
}

// The big blind has no decision: a fixed big blind (a choice from before it
// was taken off the title) rotates as "Unfixed" does, and no rotation from
// any button on any table leaves the hero there.
TEST(ButtonRotation, TheHeroIsNeverDealtTheBigBlind) {
    for (int32_t previous = 0; previous <= 9; ++previous) {
        EXPECT_EQ(TableRules::NextButtonPosition(previous, 9, TableRules::kBigBlindPosition),
                  TableRules::NextButtonPosition(previous, 9, 0))
            << "from " << previous;
    }
    for (int32_t n = 3; n <= 9; ++n) {
        for (int32_t previous = 0; previous <= 2 * n; ++previous) {
            int32_t button = TableRules::NextButtonPosition(previous, n, 0);
            EXPECT_NE(TableRules::BigBlindSeat(button, n), 1) << n << " seats, from " << previous;
        }
    }
    EXPECT_FALSE(TableRules::HasDecision(TableRules::kBigBlindPosition));
    for (int32_t position : {1, 2, 4, 9}) {
        EXPECT_TRUE(TableRules::HasDecision(position)) << position;
    }
}

TEST(Blinds, PostedByTheTwoSeatsAfterTheButtonWithWrap) {
    struct Case {
        int32_t button;
        int32_t smallBlind;
        int32_t bigBlind;
    };
    const Case cases[] = {{1, 2, 3}, {7, 8, 9}, {8, 9, 1}, {9, 1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableRules::SmallBlindSeat(c.button, 9), c.smallBlind) << "button " << c.button;
        EXPECT_EQ(TableRules::BigBlindSeat(c.button, 9), c.bigBlind) << "button " << c.button;
    }
    EXPECT_EQ(TableRules::SeatAfterButton(5, 9, 9), 5);
}

TEST(PositionNumber, CountsFromTheButtonInOrderOfPlay) {
    struct Case {
        int32_t seat;
        int32_t button;
        int32_t position;
    };
    // Button 0, before the first hand, is the seat before seat 1.
    const Case cases[] = {{1, 2, 9}, {2, 2, 1}, {1, 1, 1}, {9, 1, 9},
                          {4, 1, 4}, {1, 9, 2}, {9, 0, 1}, {1, 0, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableRules::PositionNumber(c.seat, c.button, 9), c.position)
            << "seat " << c.seat << " button " << c.button;
    }
}

TEST(PlayersBehind, EqualsThreeMinusPositionModuloSeats) {
    for (int32_t button = 1; button <= 9; ++button) {
        int32_t p = HeroPosition(button);
        int32_t expected = ((3 - p) % 9 + 9) % 9;
        EXPECT_EQ(TableRules::RestPlayerCount(button, 9), expected) << "hero position " << p;
    }
}

TEST(PlayersBehind, SeatsBeforeTheHeroFoldInOrderOfPlay) {
    // First hand of a run: hero on the button, seat 4 folds first.
    EXPECT_EQ(TableRules::SeatsBeforeHero(1, 9), (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    // Hero in the small blind: everyone but the big blind acts first.
    EXPECT_EQ(TableRules::SeatsBeforeHero(9, 9), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9}));
    // Hero under the gun.
    EXPECT_TRUE(TableRules::SeatsBeforeHero(7, 9).empty());
}

TEST(Dealing, TwoPassesFromTheSmallBlindToTheButton) {
    std::vector<DealStep> order = TableRules::DealingOrder(8, 9);
    ASSERT_EQ(order.size(), 18u);
    const std::vector<int32_t> lap = {9, 1, 2, 3, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].cardNumber, i < 9 ? 1 : 2) << i;
        EXPECT_EQ(order[i].seat, lap[i % 9]) << i;
    }
}

TEST(SmallTables, SeatsStayOnTheTable) {
    for (int32_t n : {1, 2, 3}) {
        for (int32_t button = 0; button <= n; ++button) {
            int32_t next = TableRules::NextButtonPosition(button, n, 0);
            EXPECT_GE(next, 1);
            EXPECT_LE(next, n);
            for (int32_t seat : TableRules::SeatsBeforeHero(next, n)) {
                EXPECT_GE(seat, 2) << n << " seats";
                EXPECT_LE(seat, n) << n << " seats";
            }
        }
    }
}

TEST(TableRulesErrors, NoSeatsIsRejected) {
    EXPECT_THROW(TableRules::NextButtonPosition(0, 0, 0), TableError);
    EXPECT_THROW(TableRules::RestPlayerCount(1, 0), TableError);
    EXPECT_THROW(TableRules::DealingOrder(1, -3), TableError);
}

TEST(PlayerName, HeroAndComputerSeats) {
    EXPECT_EQ(TableRules::PlayerName(1), "HERO");
    EXPECT_EQ(TableRules::PlayerName(2), "CPU_1");
    EXPECT_EQ(TableRules::PlayerName(3), "CPU_2");
    EXPECT_EQ(TableRules::PlayerName(9), "CPU_8");
}

}  // namespace
}  // namespace pushfold
