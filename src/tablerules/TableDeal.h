#pragma once

#include <cstdint>
#include <vector>

#include "core/Card.h"
#include "core/Deck.h"

namespace pushfold {

// One card of a deal, in the order it is handed out.
struct DealtCard {
    int32_t cardNumber = 0;  // the seat's first or second card
    int32_t seat = 0;
    Card card;

    bool operator==(const DealtCard&) const = default;
};

// The cards of one hand, two passes from the small blind to the button.
class TableDeal {
public:
    // The single-hand game: the hero gets the question hand, every other seat
    // a blank card that is only ever shown face down. Throws CardError when
    // heroHand holds fewer than two cards.
    static std::vector<DealtCard> WithHeroHand(const std::vector<Card>& heroHand, int32_t buttonPosition,
                                               int32_t playerCount);
    // The four-hand game: every seat, the hero too, draws from the deck.
    // Throws DeckError when the deck runs out.
    static std::vector<DealtCard> FromDeck(Deck& deck, int32_t buttonPosition, int32_t playerCount);
};

}  // namespace pushfold
