#include "core/Holdem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/HoldemTables.h"

namespace pushfold {

namespace {

// The suit groups in the order the flush scorers look at them. "" holds the
// cards without a suit (an opponent's unknown holding); such a card never
// joins a flush, so the flush tests start at kFirstFlushGroup.
constexpr std::array<std::string_view, 5> kSuitGroups = {"", "s", "h", "d", "c"};
constexpr size_t kFirstFlushGroup = 1;

size_t SuitGroupOf(const Card& card) {
    for (size_t group = 0; group < kSuitGroups.size(); ++group) {
        if (card.suit == kSuitGroups[group]) {
            return group;
        }
    }
    throw HoldemError("card with an unknown suit \"" + card.suit + "\"");
}

void CheckNumber(const Card& card) {
    if (card.number < 1 || card.number > 13) {
        throw HoldemError("card without a rank (number " + std::to_string(card.number) + ")");
    }
}

// Count per number 1..13; index 14 counts the aces once more, so that the same
// array serves both the straight test and the walk over values 14 … 2.
using NumberCounts = std::array<int32_t, 15>;

NumberCounts CountNumbers(Holdem::Cards cards) {
    NumberCounts counts{};
    for (const Card& card : cards) {
        CheckNumber(card);
        (void)SuitGroupOf(card);
        ++counts[static_cast<size_t>(card.number)];
    }
    counts[14] = counts[1];
    return counts;
}

// The cards of each suit that can make a flush, "s", "h", "d", "c" in turn:
// how many, and how many of each number (aces once more under 14).
struct SuitGroup {
    int32_t size = 0;
    NumberCounts counts{};
};
using SuitGroups = std::array<SuitGroup, 4>;

SuitGroups GroupBySuit(Holdem::Cards cards) {
    SuitGroups groups;
    for (const Card& card : cards) {
        CheckNumber(card);
        if (size_t group = SuitGroupOf(card); group >= kFirstFlushGroup) {
            SuitGroup& into = groups[group - kFirstFlushGroup];
            ++into.size;
            ++into.counts[static_cast<size_t>(card.number)];
        }
    }
    for (SuitGroup& group : groups) {
        group.counts[14] = group.counts[1];
    }
    return groups;
}

int32_t HighestStraightStart(const NumberCounts& counts) {
    for (int32_t start = 10; start >= 1; --start) {
        bool complete = true;
        for (int32_t number = start; number < start + 5; ++number) {
            complete = complete && counts[static_cast<size_t>(number)] > 0;
        }
        if (complete) {
            return start;
        }
    }
    return 0;
}

// The highest value (14 … 2) present at least `atLeast` times, or 0.
int32_t HighestValueWith(const NumberCounts& counts, int32_t atLeast) {
    for (int32_t value = 14; value >= 2; --value) {
        if (counts[static_cast<size_t>(value)] >= atLeast) {
            return value;
        }
    }
    return 0;
}

int32_t Square(int32_t value) {
    return value * value;
}

// The tests and scorers on number counts; the card-list forms count and call these.
bool HasSameNumber(const NumberCounts& counts, int32_t sameCount) {
    for (size_t number = 1; number <= 13; ++number) {
        if (counts[number] >= sameCount) {
            return true;
        }
    }
    return false;
}

int32_t NumbersHeld(const NumberCounts& counts, int32_t exactly) {
    int32_t numbers = 0;
    for (size_t number = 1; number <= 13; ++number) {
        numbers += counts[number] == exactly ? 1 : 0;
    }
    return numbers;
}

bool HasTwoPairs(const NumberCounts& counts) {
    return NumbersHeld(counts, 2) >= 2;
}

bool HasFullHouse(const NumberCounts& counts) {
    const int32_t threes = NumbersHeld(counts, 3);
    return (threes >= 1 && NumbersHeld(counts, 2) >= 1) || threes >= 2;
}

int32_t StraightStrength(const NumberCounts& counts) {
    return 400000000 + 10000 * HighestStraightStart(counts);
}

int32_t FullHouseStrength(NumberCounts counts) {
    int32_t strength = 600000000;
    if (int32_t three = HighestValueWith(counts, 3); three != 0) {
        strength += 100000 * three;
        counts[static_cast<size_t>(three)] = 0;
    }
    return strength + 10 * HighestValueWith(counts, 2);
}

int32_t TwoPairsStrength(NumberCounts counts) {
    int32_t strength = 200000000;
    if (int32_t high = HighestValueWith(counts, 2); high != 0) {
        strength += 100000 * high;
        counts[static_cast<size_t>(high)] = 0;
    }
    if (int32_t low = HighestValueWith(counts, 2); low != 0) {
        strength += 10 * low;
        counts[static_cast<size_t>(low)] = 0;
    }
    return strength + Square(HighestValueWith(counts, 1));
}

int32_t SameNumberStrength(NumberCounts counts, int32_t sameCount) {
    int32_t strength = sameCount == 2   ? 100000000
                       : sameCount == 3 ? 300000000
                       : sameCount == 4 ? 700000000
                                        : 0;
    if (int32_t same = HighestValueWith(counts, sameCount); same != 0) {
        strength += 10000 * Square(same);
        counts[static_cast<size_t>(same)] = 0;
    }
    // Computed wide: sameCount is the caller's and may be any int.
    const int64_t kickerLimit = 5 - static_cast<int64_t>(sameCount);
    int64_t kickers = 0;
    for (int32_t value = 14; value >= 2 && kickers < kickerLimit; --value) {
        int32_t count = counts[static_cast<size_t>(value)];
        if (count > 0 && count < sameCount) {
            strength += Square(value);
            ++kickers;
        }
    }
    return strength;
}

int32_t HighCardStrength(const NumberCounts& counts) {
    int32_t strength = 0;
    int32_t found = 0;
    for (int32_t value = 14; value >= 2 && found < 5; --value) {
        if (counts[static_cast<size_t>(value)] > 0) {
            strength += found == 0 ? 100 * value : value;
            ++found;
        }
    }
    return strength;
}

std::vector<Card> Join(Holdem::Cards hand, Holdem::Cards board, Holdem::Cards board2) {
    std::vector<Card> cards(hand.begin(), hand.end());
    cards.insert(cards.end(), board.begin(), board.end());
    cards.insert(cards.end(), board2.begin(), board2.end());
    return cards;
}

}  // namespace

const std::array<std::string_view, 10>& Holdem::RoleName() {
    static constexpr std::array<std::string_view, 10> names = {
        "ハイカード", "ワンペア",   "ツーペア",     "スリーカード",         "ストレート",
        "フラッシュ", "フルハウス", "フォーカード", "ストレートフラッシュ", "ロイヤルフラッシュ"};
    return names;
}

const std::array<int32_t, 14>& Holdem::numberStrength() {
    // 2 to the power (number - 2), the ace highest; the 2 weighs 0, not 1.
    static constexpr std::array<int32_t, 14> weights = {0,  4096, 0,   2,   4,   8,    16,
                                                        32, 64,   128, 256, 512, 1024, 2048};
    return weights;
}

int32_t Holdem::RoleStrength(Cards cards) {
    return RoleStrength(cards, {}, {});
}

int32_t Holdem::RoleStrength(Cards hand, Cards board, Cards board2) {
    if (auto strength = HoldemTables::Get().TryStrength(hand, board, board2)) {
        return *strength;
    }
    return ReferenceRoleStrength(Join(hand, board, board2));
}

int32_t Holdem::GetRoleNumber(Cards cards) {
    return RoleStrength(cards) / kCategoryBase;
}

int32_t Holdem::GetRoleNumber(Cards hand, Cards board, Cards board2) {
    return RoleStrength(hand, board, board2) / kCategoryBase;
}

int32_t Holdem::ReferenceRoleStrength(Cards cards) {
    if (IsRoyalFlush(cards)) {
        return 900000000;
    }
    if (IsStraightFlush(cards)) {
        return GetStraightFlushStrength(cards);
    }
    if (IsSameNumber(cards, 4)) {
        return GetSameNumberStrength(cards, 4);
    }
    if (IsFullHouse(cards)) {
        return GetFullHouseStrength(cards);
    }
    if (IsFlush(cards)) {
        return GetFlushStrength(cards);
    }
    if (IsStraight(cards)) {
        return GetStraightStrength(cards);
    }
    if (IsSameNumber(cards, 3)) {
        return GetSameNumberStrength(cards, 3);
    }
    if (IsTwoPairs(cards)) {
        return GetTwoPairsStrength(cards);
    }
    if (IsSameNumber(cards, 2)) {
        return GetSameNumberStrength(cards, 2);
    }
    return GetHightCardStrength(cards);
}

int32_t Holdem::ReferenceRoleNumber(Cards cards) {
    if (IsRoyalFlush(cards)) {
        return kRoyalFlush;
    }
    if (IsStraightFlush(cards)) {
        return kStraightFlush;
    }
    if (IsSameNumber(cards, 4)) {
        return kFourOfAKind;
    }
    if (IsFullHouse(cards)) {
        return kFullHouse;
    }
    if (IsFlush(cards)) {
        return kFlush;
    }
    if (IsStraight(cards)) {
        return kStraight;
    }
    if (IsSameNumber(cards, 3)) {
        return kThreeOfAKind;
    }
    if (IsTwoPairs(cards)) {
        return kTwoPairs;
    }
    if (IsSameNumber(cards, 2)) {
        return kOnePair;
    }
    return kHighCard;
}

bool Holdem::IsRoyalFlush(Cards cards) {
    for (SuitGroup group : GroupBySuit(cards)) {
        // Keep only the ace, ten, jack, queen and king.
        for (size_t number = 2; number <= 9; ++number) {
            group.size -= group.counts[number];
            group.counts[number] = 0;
        }
        if (group.size >= 5 && HighestStraightStart(group.counts) != 0) {
            return true;
        }
    }
    return false;
}

bool Holdem::IsStraightFlush(Cards cards) {
    for (const SuitGroup& group : GroupBySuit(cards)) {
        if (group.size >= 5 && HighestStraightStart(group.counts) != 0) {
            return true;
        }
    }
    return false;
}

bool Holdem::IsFullHouse(Cards cards) {
    return HasFullHouse(CountNumbers(cards));
}

bool Holdem::IsFlush(Cards cards) {
    for (const SuitGroup& group : GroupBySuit(cards)) {
        if (group.size >= 5) {
            return true;
        }
    }
    return false;
}

bool Holdem::IsStraight(Cards cards) {
    return HighestStraightStart(CountNumbers(cards)) != 0;
}

bool Holdem::IsTwoPairs(Cards cards) {
    return HasTwoPairs(CountNumbers(cards));
}

bool Holdem::IsSameNumber(Cards cards, int32_t sameCount) {
    return HasSameNumber(CountNumbers(cards), sameCount);
}

int32_t Holdem::GetStraightFlushStrength(Cards cards) {
    for (const SuitGroup& group : GroupBySuit(cards)) {
        if (group.size >= 5 && HighestStraightStart(group.counts) != 0) {
            return 400000000 + StraightStrength(group.counts);
        }
    }
    return 800000000;
}

int32_t Holdem::GetFullHouseStrength(Cards cards) {
    return FullHouseStrength(CountNumbers(cards));
}

int32_t Holdem::GetFlushStrength(Cards cards) {
    int32_t strength = 500000000;
    for (const SuitGroup& group : GroupBySuit(cards)) {
        if (group.size < 5) {
            continue;
        }
        const NumberCounts& counts = group.counts;
        static constexpr int32_t kOrder[] = {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        int32_t found = 0;
        for (int32_t number : kOrder) {
            if (found < 5 && counts[static_cast<size_t>(number)] > 0) {
                strength += numberStrength()[static_cast<size_t>(number)];
                ++found;
            }
        }
        break;
    }
    return strength;
}

int32_t Holdem::GetStraightStrength(Cards cards) {
    return StraightStrength(CountNumbers(cards));
}

int32_t Holdem::GetTwoPairsStrength(Cards cards) {
    return TwoPairsStrength(CountNumbers(cards));
}

int32_t Holdem::GetSameNumberStrength(Cards cards, int32_t sameCount) {
    return SameNumberStrength(CountNumbers(cards), sameCount);
}

int32_t Holdem::GetHightCardStrength(Cards cards) {
    return HighCardStrength(CountNumbers(cards));
}

int32_t Holdem::StrengthWithoutFlush(const std::array<int32_t, 14>& countByNumber) {
    NumberCounts counts{};
    std::copy(countByNumber.begin(), countByNumber.end(), counts.begin());
    counts[0] = 0;
    counts[14] = counts[1];
    if (HasSameNumber(counts, 4)) {
        return SameNumberStrength(counts, 4);
    }
    if (HasFullHouse(counts)) {
        return FullHouseStrength(counts);
    }
    if (HighestStraightStart(counts) != 0) {
        return StraightStrength(counts);
    }
    if (HasSameNumber(counts, 3)) {
        return SameNumberStrength(counts, 3);
    }
    if (HasTwoPairs(counts)) {
        return TwoPairsStrength(counts);
    }
    if (HasSameNumber(counts, 2)) {
        return SameNumberStrength(counts, 2);
    }
    return HighCardStrength(counts);
}

}  // namespace pushfold
