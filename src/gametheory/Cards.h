#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Card.h"

namespace pushfold::gametheory {

// Text that names no card, no hand or no hand class, or cards that clash
// (one card given twice).
class CardTextError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A card as rank * 4 + suit: rank 0 = deuce … 12 = ace; suit 0..3 = s, h, d, c.
using CardIndex = int;
// A set of cards, bit i for card index i.
using CardMask = uint64_t;

inline constexpr int kCardCount = 52;
inline constexpr int kRankCount = 13;
inline constexpr int kSuitCount = 4;

constexpr CardIndex MakeCard(int rank, int suit) {
    return rank * 4 + suit;
}
constexpr int RankOf(CardIndex card) {
    return card >> 2;
}
constexpr int SuitOf(CardIndex card) {
    return card & 3;
}
constexpr CardMask MaskOf(CardIndex card) {
    return CardMask{1} << card;
}

// "23456789TJQKA"[rank], "shdc"[suit].
char RankLetter(int rank);
char SuitLetter(int suit);
// The rank of a letter, or -1.
int RankOfLetter(char letter);

// From core's card; throws CardTextError for a blank card or an unknown suit.
CardIndex CardOf(const Card& card);
Card ToCoreCard(CardIndex card);

// "As" -> 51; throws CardTextError on anything else.
CardIndex ParseCard(std::string_view text);
std::string CardName(CardIndex card);

// Two hole cards, the higher index first.
struct HoleCards {
    CardIndex high = 0;
    CardIndex low = 0;

    HoleCards() = default;
    // Either order; throws CardTextError for the same card twice or an index outside 0..51.
    HoleCards(CardIndex a, CardIndex b);

    CardMask Mask() const { return MaskOf(high) | MaskOf(low); }
    bool operator==(const HoleCards&) const = default;
};

// "AsKd" -> the two cards; throws CardTextError on anything else.
HoleCards ParseHoleCards(std::string_view text);
std::string HoleCardsName(HoleCards hand);  // "AsKd", the higher card first

}  // namespace pushfold::gametheory
