// The post-flop questions of Holdem: straight and flush draws and the nuts.
// Each tries added cards or opponent holdings and scores them with the
// made-hand evaluator.
#include <string>
#include <vector>

#include "core/Holdem.h"

namespace pushfold {

namespace {

constexpr std::array<const char*, 4> kSuits = {"s", "h", "d", "c"};

size_t Index(int32_t number) {
    return static_cast<size_t>(number);
}

// What the nuts test knows about the board before it tries any holding.
struct BoardFacts {
    std::array<int32_t, 14> visibleCount{};  // hand and board, by number 1..13
    std::string flushSuit;                   // first suit with three board cards, or ""
    std::array<int32_t, 15> boardCount{};    // by number 1..13, aces once more under 14
    std::vector<int32_t> pairNumbers;        // board numbers held exactly 2, 3, 4 times
    std::vector<int32_t> threeNumbers;
    std::vector<int32_t> fourNumbers;
    bool straightPossible = false;
};

BoardFacts GatherFacts(Holdem::Cards hand, Holdem::Cards board) {
    BoardFacts facts;
    for (const auto part : {hand, board}) {
        for (const Card& card : part) {
            if (card.number < 1 || card.number > 13) {
                throw HoldemError("card without a rank (number " + std::to_string(card.number) + ")");
            }
            ++facts.visibleCount[Index(card.number)];
        }
    }
    for (const char* suit : kSuits) {
        int32_t onBoard = 0;
        for (const Card& card : board) {
            onBoard += card.suit == suit ? 1 : 0;
        }
        if (onBoard >= 3) {
            facts.flushSuit = suit;
            break;
        }
    }
    for (const Card& card : board) {
        ++facts.boardCount[Index(card.number)];
    }
    facts.boardCount[14] = facts.boardCount[1];
    // The ace's second slot under 14 serves the straight test only: a board
    // pair of aces is the one pair number 1, so every number read from these
    // lists is a real card number.
    for (int32_t number = 1; number <= 13; ++number) {
        switch (facts.boardCount[Index(number)]) {
            case 2:
                facts.pairNumbers.push_back(number);
                break;
            case 3:
                facts.threeNumbers.push_back(number);
                break;
            case 4:
                facts.fourNumbers.push_back(number);
                break;
            default:
                break;
        }
    }
    for (int32_t start = 1; start <= 10 && !facts.straightPossible; ++start) {
        int32_t present = 0;
        for (int32_t number = start; number < start + 5; ++number) {
            present += facts.boardCount[Index(number)] > 0 ? 1 : 0;
        }
        facts.straightPossible = present >= 3;
    }
    return facts;
}

bool BoardPaired(const BoardFacts& facts) {
    return !facts.pairNumbers.empty() || !facts.threeNumbers.empty() || !facts.fourNumbers.empty();
}

// An opponent holding stronger than the hero's strength fails a check; an equal one does not.
bool Beats(const Card& first, const Card& second, Holdem::Cards board, int32_t heroStrength) {
    const std::array<Card, 2> holding = {first, second};
    return Holdem::RoleStrength(holding, board) > heroStrength;
}

bool SuitedCheckPasses(Holdem::Cards hand, Holdem::Cards board, const BoardFacts& facts,
                       int32_t heroStrength) {
    std::array<bool, 14> seen{};
    for (const auto part : {hand, board}) {
        for (const Card& card : part) {
            if (card.suit == facts.flushSuit) {
                seen[Index(card.number)] = true;
            }
        }
    }
    for (int32_t i = 1; i <= 13; ++i) {
        for (int32_t j = 1; j <= 13; ++j) {
            if (i == j || seen[Index(i)] || seen[Index(j)]) {
                continue;
            }
            if (Beats(Card(i, facts.flushSuit), Card(j, facts.flushSuit), board, heroStrength)) {
                return false;
            }
        }
    }
    return true;
}

bool PocketPairCheckPasses(Holdem::Cards board, const BoardFacts& facts, int32_t heroStrength) {
    for (int32_t k = 1; k <= 13; ++k) {
        if (facts.visibleCount[Index(k)] <= 2 && Beats(Card(k, ""), Card(k, ""), board, heroStrength)) {
            return false;
        }
    }
    return true;
}

bool OffsuitCheckPasses(Holdem::Cards board, int32_t heroStrength) {
    for (int32_t b = 1; b <= 12; ++b) {
        for (int32_t a = 2; a <= 13; ++a) {
            if (b != a && Beats(Card(b, ""), Card(a, ""), board, heroStrength)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int32_t Holdem::IsStraightDraw(Cards hand, Cards board) {
    if (GetRoleNumber(hand, board) == kStraight) {
        return 0;
    }
    int32_t completing = 0;
    for (int32_t number = 1; number <= 13; ++number) {
        const std::array<Card, 1> added = {Card(number, "s")};
        completing += GetRoleNumber(hand, board, added) == kStraight ? 1 : 0;
    }
    return completing;
}

bool Holdem::IsFlushDraw(Cards hand, Cards board) {
    for (const char* suit : kSuits) {
        const std::array<Card, 1> added = {Card(1, suit)};
        if (GetRoleNumber(hand, board, added) == kFlush) {
            return true;
        }
    }
    return false;
}

bool Holdem::IsNuts(Cards hand, Cards board) {
    if (hand.size() != 2) {
        throw HoldemError("the nuts test needs two hole cards, got " + std::to_string(hand.size()));
    }
    const int32_t heroStrength = RoleStrength(hand, board);
    const int32_t category = heroStrength / kCategoryBase;
    const BoardFacts facts = GatherFacts(hand, board);
    const bool boardFlush = !facts.flushSuit.empty();

    switch (category) {
        case kRoyalFlush:
            return true;
        case kStraightFlush:
            return SuitedCheckPasses(hand, board, facts, heroStrength);
        case kFourOfAKind: {
            if (boardFlush && !SuitedCheckPasses(hand, board, facts, heroStrength)) {
                return false;
            }
            // Quads on the board: the kicker decides, and the board's fifth card may already
            // be the best one anybody can hold, so ask every holding rather than for an ace.
            if (!facts.fourNumbers.empty()) {
                return OffsuitCheckPasses(board, heroStrength);
            }
            if (hand[0].number != hand[1].number) {
                return true;
            }
            for (int32_t k : facts.pairNumbers) {
                if (k == hand[0].number || facts.visibleCount[Index(k)] > 2) {
                    continue;
                }
                if (Beats(Card(k, ""), Card(k, ""), board, heroStrength)) {
                    return false;
                }
            }
            return true;
        }
        case kFullHouse:
            if (boardFlush && !SuitedCheckPasses(hand, board, facts, heroStrength)) {
                return false;
            }
            return PocketPairCheckPasses(board, facts, heroStrength) &&
                   OffsuitCheckPasses(board, heroStrength);
        case kFlush:
            return SuitedCheckPasses(hand, board, facts, heroStrength) && !BoardPaired(facts);
        case kStraight:
            return !boardFlush && !BoardPaired(facts) && OffsuitCheckPasses(board, heroStrength);
        case kThreeOfAKind:
            return hand[0].number == hand[1].number && !facts.straightPossible && !boardFlush &&
                   PocketPairCheckPasses(board, facts, heroStrength);
        default:
            return false;  // high card, one pair, two pair
    }
}

}  // namespace pushfold
