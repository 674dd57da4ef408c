#include "tablerules/TableDeal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pushfold {
namespace {

TEST(TableDeal, SingleHandGivesOnlyTheHeroFaces) {
    const std::vector<Card> heroHand = {Card(1, "s"), Card(13, "s")};
    std::vector<DealtCard> dealt = TableDeal::WithHeroHand(heroHand, 9, 9);  // hero in the small blind
    ASSERT_EQ(dealt.size(), 18u);
    EXPECT_EQ(dealt[0], (DealtCard{1, 1, Card(1, "s")}));
    EXPECT_EQ(dealt[9], (DealtCard{2, 1, Card(13, "s")}));
    EXPECT_EQ(dealt[8].seat, 9);  // the button takes the last card of a pass
    for (const DealtCard& d : dealt) {
        EXPECT_EQ(d.card.IsBlank(), d.seat != 1) << "seat " << d.seat;
    }
    EXPECT_THROW(TableDeal::WithHeroHand({Card(1, "s")}, 1, 9), CardError);
}

TEST(TableDeal, FourHandDrawsEveryCardFromOneDeck) {
    Deck deck;
    std::vector<DealtCard> dealt = TableDeal::FromDeck(deck, 1, 9);
    ASSERT_EQ(dealt.size(), 18u);
    EXPECT_EQ(deck.cardCount(), 52 - 18);
    std::set<std::string> names;
    for (const DealtCard& d : dealt) {
        ASSERT_FALSE(d.card.IsBlank());
        names.insert(d.card.name());
        EXPECT_EQ(std::count(deck.cards.begin(), deck.cards.end(), d.card), 0);
    }
    EXPECT_EQ(names.size(), 18u);
    EXPECT_EQ(dealt.front().seat, 2);
    EXPECT_EQ(dealt.back().seat, 1);
}

TEST(TableDeal, ExhaustedDeckFails) {
    Deck deck;
    deck.cards.resize(5);
    EXPECT_THROW(TableDeal::FromDeck(deck, 1, 9), DeckError);
}

}  // namespace
}  // namespace pushfold
