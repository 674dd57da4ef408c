#include "gametheory/Cards.h"

namespace pushfold::gametheory {

namespace {

constexpr std::string_view kRankLetters = "23456789TJQKA";
constexpr std::string_view kSuitLetters = "shdc";

int SuitOfLetter(char letter) {
    const size_t at = kSuitLetters.find(letter);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

char RankLetter(int rank) {
    return kRankLetters.at(static_cast<size_t>(rank));
}

char SuitLetter(int suit) {
    return kSuitLetters.at(static_cast<size_t>(suit));
}

int RankOfLetter(char letter) {
    const size_t at = kRankLetters.find(letter);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

CardIndex CardOf(const Card& card) {
    if (card.number < 1 || card.number > 13) {
        throw CardTextError("card without a rank (number " + std::to_string(card.number) + ")");
    }
    const int suit = card.suit.size() == 1 ? SuitOfLetter(card.suit[0]) : -1;
    if (suit < 0) {
        throw CardTextError("card with an unknown suit \"" + card.suit + "\"");
    }
    // Core counts the ace as 1 and the king as 13.
    const int rank = card.number == 1 ? 12 : card.number - 2;
    return MakeCard(rank, suit);
}

Card ToCoreCard(CardIndex card) {
    const int rank = RankOf(card);
    return Card(rank == 12 ? 1 : rank + 2, std::string(1, SuitLetter(SuitOf(card))));
}

CardIndex ParseCard(std::string_view text) {
    const int rank = text.size() == 2 ? RankOfLetter(text[0]) : -1;
    const int suit = text.size() == 2 ? SuitOfLetter(text[1]) : -1;
    if (rank < 0 || suit < 0) {
        throw CardTextError("malformed card \"" + std::string(text) + "\" (cards are written As, Td, 7c)");
    }
    return MakeCard(rank, suit);
}

std::string CardName(CardIndex card) {
    if (card < 0 || card >= kCardCount) {
        throw CardTextError("no card has index " + std::to_string(card));
    }
    return {RankLetter(RankOf(card)), SuitLetter(SuitOf(card))};
}

HoleCards::HoleCards(CardIndex a, CardIndex b) {
    if (a < 0 || a >= kCardCount || b < 0 || b >= kCardCount) {
        throw CardTextError("no card has index " + std::to_string(a < 0 || a >= kCardCount ? a : b));
    }
    if (a == b) {
        throw CardTextError("card \"" + CardName(a) + "\" given twice");
    }
    high = a > b ? a : b;
    low = a > b ? b : a;
}

HoleCards ParseHoleCards(std::string_view text) {
    if (text.size() != 4) {
        throw CardTextError("malformed hand \"" + std::string(text) + "\" (a hand is written AsKd)");
    }
    return HoleCards(ParseCard(text.substr(0, 2)), ParseCard(text.substr(2, 2)));
}

std::string HoleCardsName(HoleCards hand) {
    return CardName(hand.high) + CardName(hand.low);
}

}  // namespace pushfold::gametheory
