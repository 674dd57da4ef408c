#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Deck.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace pushfold {
namespace {

bool Contains(const Deck& deck, const Card& card) {
    return std::find(deck.cards.begin(), deck.cards.end(), card) != deck.cards.end();
}

std::set<std::string> Names(const std::vector<Card>& cards) {
    std::set<std::string> names;
    for (const Card& card : cards) {
        names.insert(card.name());
    }
    return names;
}

class DeckTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(11); }
};

TEST_F(DeckTest, NewDeckIsInRankThenSuitOrder) {
    Deck deck;
    ASSERT_EQ(deck.cardCount(), 52);
    EXPECT_EQ(deck.cards[0].name(), "As");
    EXPECT_EQ(deck.cards[1].name(), "Ah");
    EXPECT_EQ(deck.cards[3].name(), "Ac");
    EXPECT_EQ(deck.cards[4].name(), "2s");
    EXPECT_EQ(deck.cards[51].name(), "Kc");
    EXPECT_EQ(Names(deck.cards).size(), 52u);
}

TEST_F(DeckTest, ShuffleKeepsTheSameCards) {
    Deck deck;
    const std::vector<Card> before = deck.cards;
    deck.Shuffle();
    EXPECT_EQ(deck.cardCount(), 52);
    EXPECT_NE(deck.cards, before);
    EXPECT_EQ(Names(deck.cards), Names(before));
    deck.Reset();
    EXPECT_EQ(deck.cards, before);
}

TEST_F(DeckTest, TakeRandomCardRemovesIt) {
    Deck deck;
    std::set<std::string> taken;
    for (int i = 52; i > 0; --i) {
        Card card = deck.TakeRandomCard();
        EXPECT_EQ(deck.cardCount(), i - 1);
        EXPECT_FALSE(Contains(deck, card));
        taken.insert(card.name());
    }
    EXPECT_EQ(taken.size(), 52u);
    EXPECT_THROW((void)deck.TakeRandomCard(), DeckError);
}

TEST_F(DeckTest, TakeSpecificCardFallsBackToTheFirstCard) {
    Deck deck;
    EXPECT_EQ(deck.TakeSpecificCard("h", 1).name(), "Ah");
    EXPECT_EQ(deck.TakeSpecificCard("h", 1).name(), "As");  // gone: the first card left instead
    EXPECT_EQ(deck.cardCount(), 50);
    EXPECT_EQ(deck.TakeSpecificCard("c", 13).name(), "Kc");
    deck.cards.clear();
    EXPECT_THROW((void)deck.TakeSpecificCard("s", 1), DeckError);
}

TEST_F(DeckTest, RemoveOnlyTouchesTheSameCard) {
    Deck deck;
    deck.Remove(Card(10, "d"));
    EXPECT_EQ(deck.cardCount(), 51);
    EXPECT_FALSE(Contains(deck, Card(10, "d")));
    deck.Remove(Card(10, "d"));  // not there any more
    deck.Remove(Card());         // a blank card is never in a deck
    EXPECT_EQ(deck.cardCount(), 51);
    deck.cards.push_back(Card(2, "s"));
    deck.Remove(Card(2, "s"));  // every copy goes
    EXPECT_EQ(deck.cardCount(), 50);
}

TEST_F(DeckTest, ShowCardsWritesOneLogMessage) {
    Deck deck;
    deck.cards.resize(3);
    deck.ShowCards();
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "1 s\n1 h\n1 d\n");
}

TEST_F(DeckTest, RandomCombinationsLeaveTheDeckAlone) {
    Deck deck;
    auto combinations = deck.GetRandomCombination(2, 3);
    ASSERT_EQ(combinations.size(), 3u);
    for (const auto& combination : combinations) {
        ASSERT_EQ(combination.size(), 2u);
        EXPECT_NE(combination[0], combination[1]);
    }
    EXPECT_EQ(deck.cardCount(), 52);
    EXPECT_EQ(Names(deck.GetRandomCombination(52)).size(), 52u);
    EXPECT_TRUE(deck.GetRandomCombination(2, 0).empty());
    EXPECT_TRUE(deck.GetRandomCombination(2, -1).empty());
    EXPECT_THROW((void)deck.GetRandomCombination(53), DeckError);
    EXPECT_THROW((void)deck.GetRandomCombination(53, 1), DeckError);
}

TEST_F(DeckTest, TwoSuitDrawLeadsWithTheHigherCardOfHighSuit) {
    Deck deck;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        auto hand = deck.GetRandom2CardWithSuit("s", "h");
        ASSERT_EQ(hand.size(), 2u);
        const Card& first = hand[0];
        const Card& second = hand[1];
        EXPECT_EQ(first.suit, "s");
        EXPECT_TRUE(second.suit == "s" || second.suit == "h");
        EXPECT_GE(first.strength(), second.strength()) << first.name() << second.name();
        if (first.number == second.number) {
            EXPECT_EQ(second.suit, "h");
        }
        seen.insert(first.name() + second.name());
    }
    EXPECT_TRUE(seen.count("AsAh") || seen.count("KsKh"));  // pairs do come
    EXPECT_EQ(deck.cardCount(), 52);
}

TEST_F(DeckTest, TwoSuitDrawThatCanNeverBeAcceptedFails) {
    Deck deck;
    EXPECT_EQ(deck.GetRandom2CardWithSuit("s", "s")[0].suit, "s");  // one suit is fine
    for (int32_t n = 1; n <= 13; ++n) {
        deck.Remove(Card(n, "s"));
    }
    EXPECT_THROW((void)deck.GetRandom2CardWithSuit("s", "h"), DeckError);  // no spade left
    deck.cards = {Card(2, "s"), Card(1, "h")};                             // the ace is never second
    EXPECT_THROW((void)deck.GetRandom2CardWithSuit("s", "h"), DeckError);
    deck.cards = {Card(5, "h"), Card(5, "s")};
    for (int i = 0; i < 10; ++i) {  // a pair comes high suit first, whatever the draw order
        auto pair = deck.GetRandom2CardWithSuit("s", "h");
        EXPECT_EQ(pair[0].name() + pair[1].name(), "5s5h");
    }
    deck.cards = {Card(5, "s")};
    EXPECT_THROW((void)deck.GetRandom2CardWithSuit("s", "h"), DeckError);
}

}  // namespace
}  // namespace pushfold
