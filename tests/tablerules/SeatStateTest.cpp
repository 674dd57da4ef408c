#include "tablerules/SeatState.h"

#include <gtest/gtest.h>

#include <climits>

namespace pushfold {
namespace {

TEST(SeatState, InitializeNamesAndPlacesTheSeat) {
    SeatState hero;
    hero.Initialize(1, 2, 9);
    EXPECT_EQ(hero.playerName, "HERO");
    EXPECT_EQ(hero.positionNumber, 9);
    EXPECT_TRUE(hero.IsHero());

    SeatState cpu;
    cpu.Initialize(3, 2, 9);
    EXPECT_EQ(cpu.playerName, "CPU_2");
    EXPECT_EQ(cpu.positionNumber, 2);
    EXPECT_FALSE(cpu.IsHero());
}

TEST(SeatState, AnteLeavesBettingAmountAloneBlindDoesNot) {
    SeatState seat;
    seat.Initialize(2, 1, 9);
    seat.SetChip(20000);
    seat.PayAnte(100);
    EXPECT_EQ(seat.chipCount, 19900);
    EXPECT_EQ(seat.bettingAmount, 0);
    seat.PayBrind(500);
    EXPECT_EQ(seat.chipCount, 19400);
    EXPECT_EQ(seat.bettingAmount, 500);

    // A new hand clears the blind and the cards but keeps the chips.
    seat.DealCard(Card());
    seat.NewGameReady(2, 9);
    EXPECT_EQ(seat.bettingAmount, 0);
    EXPECT_TRUE(seat.hand.empty());
    EXPECT_EQ(seat.chipCount, 19400);
    EXPECT_EQ(seat.positionNumber, 1);
}

TEST(SeatState, DealingFillsCardSlotsInOrder) {
    SeatState seat;
    seat.Initialize(1, 1, 9);
    EXPECT_EQ(seat.DealCard(Card(13, "h")), 1);
    EXPECT_THROW(seat.GetHandName(), CardError);
    EXPECT_EQ(seat.DealCard(Card(1, "h")), 2);
    EXPECT_EQ(seat.GetHandName(), "AKs");
    EXPECT_EQ(seat.hand.front(), Card(13, "h"));
}

TEST(SeatState, PaymentPastTheChipRangeIsRefused) {
    SeatState seat;
    seat.Initialize(1, 1, 9);
    seat.SetChip(INT32_MIN + 50);
    EXPECT_THROW(seat.PayAnte(100), ChipRangeError);
    EXPECT_THROW(seat.PayBrind(100), ChipRangeError);
    EXPECT_EQ(seat.chipCount, INT32_MIN + 50);
    EXPECT_EQ(seat.bettingAmount, 0);
}

}  // namespace
}  // namespace pushfold
