#include <gtest/gtest.h>

#include <string>

#include "gametheory/Cards.h"

namespace pushfold::gametheory {
namespace {

TEST(GameTheoryCards, IndexIsRankTimesFourPlusSuit) {
    EXPECT_EQ(ParseCard("2s"), 0);
    EXPECT_EQ(ParseCard("2c"), 3);
    EXPECT_EQ(ParseCard("Th"), MakeCard(8, 1));
    EXPECT_EQ(ParseCard("As"), 48);
    EXPECT_EQ(ParseCard("Ac"), 51);
    for (CardIndex card = 0; card < kCardCount; ++card) {
        EXPECT_EQ(ParseCard(CardName(card)), card);
        EXPECT_EQ(CardOf(ToCoreCard(card)), card);
    }
    // Core counts the ace as 1 and the king as 13.
    EXPECT_EQ(CardOf(Card(1, "d")), MakeCard(12, 2));
    EXPECT_EQ(CardOf(Card(13, "s")), MakeCard(11, 0));
    EXPECT_EQ(CardOf(Card(2, "h")), MakeCard(0, 1));
}

TEST(GameTheoryCards, RefusesWhatNamesNoCard) {
    for (const char* text : {"", "A", "Asx", "as", "AS", "1s", "Ax", "10s"}) {
        EXPECT_THROW(ParseCard(text), CardTextError) << text;
    }
    for (const char* text : {"AsAs", "AsK", "AsKdQh", "AsKx"}) {
        EXPECT_THROW(ParseHoleCards(text), CardTextError) << text;
    }
    EXPECT_THROW(CardOf(Card()), CardTextError);
    EXPECT_THROW(CardOf(Card(5, "x")), CardTextError);
    EXPECT_THROW(CardOf(Card(5, "")), CardTextError);
    EXPECT_THROW(CardName(52), CardTextError);
    EXPECT_THROW(HoleCards(-1, 3), CardTextError);
}

TEST(GameTheoryCards, HoleCardsKeepTheHigherCardFirst) {
    const HoleCards hand = ParseHoleCards("KdAs");
    EXPECT_EQ(hand.high, ParseCard("As"));
    EXPECT_EQ(hand.low, ParseCard("Kd"));
    EXPECT_EQ(HoleCardsName(hand), "AsKd");
    EXPECT_EQ(hand, HoleCards(ParseCard("As"), ParseCard("Kd")));
    EXPECT_EQ(hand.Mask(), MaskOf(ParseCard("As")) | MaskOf(ParseCard("Kd")));
}

}  // namespace
}  // namespace pushfold::gametheory
