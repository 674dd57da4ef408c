#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/Card.h"

namespace pushfold {

// Drawing from an empty deck, more cards than it holds, or a two-suit draw
// that no card left can satisfy.
class DeckError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A 52-card deck. Cards are values: two cards are the same card when number
// and suit agree. Random indexes come from the shared random source.
class Deck {
public:
    Deck();

    std::vector<Card> cards;
    int32_t cardCount() const { return static_cast<int32_t>(cards.size()); }

    void Reset();  // "As", "Ah", "Ad", "Ac", "2s", … "Kc"
    void Shuffle();
    void ShowCards() const;  // one "number suit" line per card, as one log message
    void Remove(const Card& card);

    Card TakeRandomCard();
    // The given card, or the first card left when that one is gone.
    Card TakeSpecificCard(std::string_view suit, int32_t number);

    // comboCount independent draws of cardCount different cards each; the deck is unchanged.
    std::vector<std::vector<Card>> GetRandomCombination(int32_t cardCount, int32_t comboCount) const;
    std::vector<Card> GetRandomCombination(int32_t cardCount) const;

    // Two cards, the first of highSuit and the higher (ace high); a pair comes
    // as [highSuit, lowSuit]. Throws DeckError when no draw could ever be
    // accepted (for instance no card of highSuit is left). The deck is unchanged.
    std::vector<Card> GetRandom2CardWithSuit(std::string_view highSuit, std::string_view lowSuit) const;

private:
    Card TakeAt(size_t index);
};

}  // namespace pushfold
