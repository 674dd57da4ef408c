#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/Card.h"

namespace pushfold {

// A card the evaluator cannot count (a blank card, a number outside 1..13, an
// unknown suit), or a nuts question whose hand is not two cards.
class HoldemError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The made-hand evaluator: ten categories and one integer strength, higher is
// better. Works on any list of cards: fewer than five, up to eight (a draw test
// adds one card to hand and board), cards without a suit, a card held twice.
//
// RoleStrength and GetRoleNumber take the table path where it applies and the
// plain counting of the tests and scorers below everywhere else; both return
// exactly what ReferenceRoleStrength / ReferenceRoleNumber return.
class Holdem {
public:
    using Cards = std::span<const Card>;

    static constexpr int32_t kHighCard = 0;
    static constexpr int32_t kOnePair = 1;
    static constexpr int32_t kTwoPairs = 2;
    static constexpr int32_t kThreeOfAKind = 3;
    static constexpr int32_t kStraight = 4;
    static constexpr int32_t kFlush = 5;
    static constexpr int32_t kFullHouse = 6;
    static constexpr int32_t kFourOfAKind = 7;
    static constexpr int32_t kStraightFlush = 8;
    static constexpr int32_t kRoyalFlush = 9;

    // Every category's strengths lie in [number * kCategoryBase, (number + 1) * kCategoryBase).
    static constexpr int32_t kCategoryBase = 100000000;

    static const std::array<std::string_view, 10>& RoleName();  // by category number
    static const std::array<int32_t, 14>& numberStrength();     // flush weight by number; index 0 unused

    static int32_t RoleStrength(Cards cards);
    static int32_t RoleStrength(Cards hand, Cards board, Cards board2 = {});
    static int32_t GetRoleNumber(Cards cards);
    static int32_t GetRoleNumber(Cards hand, Cards board, Cards board2 = {});

    // The categories tested from the top with per-call counting.
    static int32_t ReferenceRoleStrength(Cards cards);
    static int32_t ReferenceRoleNumber(Cards cards);

    static bool IsRoyalFlush(Cards cards);
    static bool IsStraightFlush(Cards cards);
    static bool IsFullHouse(Cards cards);
    static bool IsFlush(Cards cards);
    static bool IsStraight(Cards cards);
    static bool IsTwoPairs(Cards cards);
    static bool IsSameNumber(Cards cards, int32_t sameCount);

    // Each scorer assumes its category holds.
    static int32_t GetStraightFlushStrength(Cards cards);
    static int32_t GetFullHouseStrength(Cards cards);
    static int32_t GetFlushStrength(Cards cards);
    static int32_t GetStraightStrength(Cards cards);
    static int32_t GetTwoPairsStrength(Cards cards);
    static int32_t GetSameNumberStrength(Cards cards, int32_t sameCount);
    static int32_t GetHightCardStrength(Cards cards);

    // The strength of cards whose suits make no flush, from the count of each
    // number 1..13 (index 0 unused): the same tests and scorers, from the top.
    static int32_t StrengthWithoutFlush(const std::array<int32_t, 14>& countByNumber);

    // How many ranks would complete a straight; 0 when the cards already are one.
    static int32_t IsStraightDraw(Cards hand, Cards board);
    // Whether one more card (an ace of some suit) completes a flush.
    static bool IsFlushDraw(Cards hand, Cards board);
    // Whether the two hole cards make the best possible hand on this board.
    static bool IsNuts(Cards hand, Cards board);
};

}  // namespace pushfold
