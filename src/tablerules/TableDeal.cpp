#include "tablerules/TableDeal.h"

#include <string>

#include "tablerules/TableRules.h"

namespace pushfold {

std::vector<DealtCard> TableDeal::WithHeroHand(const std::vector<Card>& heroHand, int32_t buttonPosition,
                                               int32_t playerCount) {
    if (heroHand.size() < 2) {
        throw CardError("the hero's hand needs two cards, got " + std::to_string(heroHand.size()));
    }
    std::vector<DealtCard> dealt;
    for (const DealStep& step : TableRules::DealingOrder(buttonPosition, playerCount)) {
        Card card = step.seat == 1 ? heroHand[static_cast<size_t>(step.cardNumber - 1)] : Card();
        dealt.push_back({step.cardNumber, step.seat, std::move(card)});
    }
    return dealt;
}

std::vector<DealtCard> TableDeal::FromDeck(Deck& deck, int32_t buttonPosition, int32_t playerCount) {
    std::vector<DealtCard> dealt;
    for (const DealStep& step : TableRules::DealingOrder(buttonPosition, playerCount)) {
        dealt.push_back({step.cardNumber, step.seat, deck.TakeRandomCard()});
    }
    return dealt;
}

}  // namespace pushfold
