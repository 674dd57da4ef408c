#include "core/HoldemTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Holdem.h"

namespace pushfold {

namespace {

constexpr int kRanks = 13;  // rank r is strength - 2: 0 for the 2 … 12 for the ace
constexpr int kMaxCards = 7;
constexpr std::array<int, 3> kBlockFirstRank = {0, 5, 9};
constexpr std::array<int, 3> kBlockRanks = {5, 4, 4};
constexpr std::array<const char*, 4> kSuits = {"s", "h", "d", "c"};

int32_t NumberOfRank(int rank) {
    return rank == 12 ? 1 : rank + 2;
}
int RankOfNumber(int32_t number) {
    return number == 1 ? 12 : number - 2;
}

uint32_t PowerOf5(int exponent) {
    uint32_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 5;
    }
    return power;
}

// One block's counts (0..4 per rank) read as a base-5 number.
struct BlockVector {
    uint32_t field = 0;
    int size = 0;
    std::array<int, 5> counts{};
};

// The block's vectors grouped by their number of cards (0..kMaxCards), each
// group in ascending field order; larger vectors never occur.
std::array<std::vector<BlockVector>, kMaxCards + 1> BlockVectorsBySize(int ranks) {
    std::array<std::vector<BlockVector>, kMaxCards + 1> bySize;
    const uint32_t total = PowerOf5(ranks);
    for (uint32_t field = 0; field < total; ++field) {
        BlockVector vector;
        vector.field = field;
        uint32_t rest = field;
        for (int rank = 0; rank < ranks; ++rank) {
            vector.counts[static_cast<size_t>(rank)] = static_cast<int>(rest % 5);
            vector.size += static_cast<int>(rest % 5);
            rest /= 5;
        }
        if (vector.size <= kMaxCards) {
            bySize[static_cast<size_t>(vector.size)].push_back(vector);
        }
    }
    return bySize;
}

// Suit letter to group (1..4 for s, h, d, c; -1 for anything else), by table:
// a switch on random suits mispredicts on most cards.
constexpr std::array<int8_t, 256> kGroupOfLetter = [] {
    std::array<int8_t, 256> groups{};
    groups.fill(-1);
    groups['s'] = 1;
    groups['h'] = 2;
    groups['d'] = 3;
    groups['c'] = 4;
    return groups;
}();

// 0 for a card without a suit, 1..4 for "s", "h", "d", "c", -1 otherwise.
int SuitGroupOf(const std::string& suit) {
    if (suit.size() == 1) {
        return kGroupOfLetter[static_cast<unsigned char>(suit[0])];
    }
    return suit.empty() ? 0 : -1;
}

}  // namespace

const HoldemTables& HoldemTables::Get() {
    static const HoldemTables tables;
    return tables;
}

uint8_t HoldemTables::Code(const Card& card) {
    const int group = SuitGroupOf(card.suit);
    if (card.number < 1 || card.number > 13 || group < 1) {
        throw HoldemError("not a dealt card: number " + std::to_string(card.number) + ", suit \"" +
                          card.suit + "\"");
    }
    return static_cast<uint8_t>(4 * RankOfNumber(card.number) + group - 1);
}

Card HoldemTables::CardOf(uint8_t code) {
    if (code >= 52) {
        throw HoldemError("card code out of range: " + std::to_string(code));
    }
    return Card(NumberOfRank(code / 4), kSuits[code % 4]);
}

HoldemTables::HoldemTables() {
    for (int rank = 0; rank < kRanks; ++rank) {
        uint64_t key = 0;
        if (rank < kBlockFirstRank[1]) {
            key = PowerOf5(rank);
        } else if (rank < kBlockFirstRank[2]) {
            key = (uint64_t{1} << 12) | (uint64_t{PowerOf5(rank - kBlockFirstRank[1])} << 15);
        } else {
            key = (uint64_t{1} << 12) | (uint64_t{PowerOf5(rank - kBlockFirstRank[2])} << 25);
        }
        rankKeys_[static_cast<size_t>(rank)] = key;
        for (int suit = 0; suit < 4; ++suit) {
            cardKeys_[static_cast<size_t>(4 * rank + suit)] = key + (uint64_t{1} << (kSuitShift + 4 * suit));
        }
    }

    const auto block1 = BlockVectorsBySize(kBlockRanks[0]);
    const auto block2 = BlockVectorsBySize(kBlockRanks[1]);
    const auto block3 = BlockVectorsBySize(kBlockRanks[2]);

    // Block 3: the position among the vectors of its own size.
    for (const auto& group : block3) {
        for (size_t position = 0; position < group.size(); ++position) {
            block3_[group[position].field] = static_cast<uint16_t>(position);
        }
    }
    // Block 2, for m cards in blocks 2 and 3 together: the vectors before it
    // times the block-3 vectors each leaves room for.
    std::array<uint32_t, kMaxCards + 1> tailCount{};
    for (int m = 0; m <= kMaxCards; ++m) {
        uint32_t running = 0;
        for (int size2 = 0; size2 <= m; ++size2) {
            for (const BlockVector& vector : block2[static_cast<size_t>(size2)]) {
                block2_[(vector.field << 3) | static_cast<uint32_t>(m)] = static_cast<uint16_t>(running);
                running += static_cast<uint32_t>(block3[static_cast<size_t>(m - size2)].size());
            }
        }
        tailCount[static_cast<size_t>(m)] = running;
    }
    // Block 1, for n cards in all: likewise, after the multisets of fewer cards.
    uint32_t offset = 0;
    for (int n = 0; n <= kMaxCards; ++n) {
        for (int size1 = 0; size1 <= n; ++size1) {
            for (const BlockVector& vector : block1[static_cast<size_t>(size1)]) {
                block1_[static_cast<size_t>(n)][vector.field] = offset;
                offset += tailCount[static_cast<size_t>(n - size1)];
            }
        }
    }

    // Every multiset scored by the plain evaluator's count-based tests. Keys
    // that no multiset makes (seven cards with a code repeated) may add up to
    // any block entries, so the table reaches past the last real index.
    const uint32_t reach = *std::max_element(block1_[kMaxCards].begin(), block1_[kMaxCards].end()) +
                           *std::max_element(block2_.begin(), block2_.end()) +
                           *std::max_element(block3_.begin(), block3_.end()) + 1;
    values_.assign(std::max(offset, reach), -1);
    for (int n = 0; n <= kMaxCards; ++n) {
        for (int size1 = 0; size1 <= n; ++size1) {
            for (const BlockVector& v1 : block1[static_cast<size_t>(size1)]) {
                for (int size2 = 0; size1 + size2 <= n; ++size2) {
                    for (const BlockVector& v2 : block2[static_cast<size_t>(size2)]) {
                        for (const BlockVector& v3 : block3[static_cast<size_t>(n - size1 - size2)]) {
                            const std::array<const BlockVector*, 3> parts = {&v1, &v2, &v3};
                            std::array<int32_t, 14> countByNumber{};
                            uint64_t key = 0;
                            for (size_t block = 0; block < parts.size(); ++block) {
                                for (int i = 0; i < kBlockRanks[block]; ++i) {
                                    const int rank = kBlockFirstRank[block] + i;
                                    const int count = parts[block]->counts[static_cast<size_t>(i)];
                                    countByNumber[static_cast<size_t>(NumberOfRank(rank))] = count;
                                    key +=
                                        static_cast<uint64_t>(count) * rankKeys_[static_cast<size_t>(rank)];
                                }
                            }
                            const uint32_t index = block1_[static_cast<size_t>(n)][key & 0xfff] +
                                                   block2_[(key >> 12) & 0x1fff] +
                                                   block3_[(key >> 25) & 0x3ff];
                            if (index >= offset || values_[index] != -1) {
                                throw std::logic_error("rank multiset hash is not a ranking");
                            }
                            values_[index] = Holdem::StrengthWithoutFlush(countByNumber);
                        }
                    }
                }
            }
        }
    }

    if (std::find(values_.begin(), values_.begin() + offset, -1) != values_.begin() + offset) {
        throw std::logic_error("rank multiset hash leaves a gap");
    }

    // The flush group's value: its straight flush if it has one, else its
    // flush. A group of five or more cards with fewer ranks (a repeated card)
    // is padded with copies so that the plain scorers see a five-card group.
    flush_[0] = 500000000;
    std::vector<Card> cards;
    for (uint32_t mask = 1; mask < flush_.size(); ++mask) {
        cards.clear();
        for (int rank = 0; rank < kRanks; ++rank) {
            if ((mask >> rank) & 1) {
                cards.emplace_back(NumberOfRank(rank), "s");
            }
        }
        while (cards.size() < 5) {
            cards.push_back(cards.front());
        }
        int32_t strength = 0;
        if (Holdem::IsRoyalFlush(cards)) {
            strength = 900000000;
        } else if (Holdem::IsStraightFlush(cards)) {
            strength = Holdem::GetStraightFlushStrength(cards);
        } else {
            strength = Holdem::GetFlushStrength(cards);
        }
        flush_[mask] = strength;
    }
}

std::optional<int32_t> HoldemTables::TryStrength(std::span<const Card> hand, std::span<const Card> board,
                                                 std::span<const Card> board2) const {
    std::array<int, kRanks> rankCounts{};
    std::array<int, 5> groupCounts{};
    std::array<uint32_t, 5> groupMasks{};
    uint64_t key = 0;
    size_t count = 0;
    for (const auto part : {hand, board, board2}) {
        for (const Card& card : part) {
            const int group = SuitGroupOf(card.suit);
            if (++count > kMaxCards || card.number < 1 || card.number > 13 || group < 0) {
                return std::nullopt;
            }
            const int rank = RankOfNumber(card.number);
            if (++rankCounts[static_cast<size_t>(rank)] > 4) {
                return std::nullopt;
            }
            key += rankKeys_[static_cast<size_t>(rank)];
            ++groupCounts[static_cast<size_t>(group)];
            groupMasks[static_cast<size_t>(group)] |= uint32_t{1} << rank;
        }
    }
    const int32_t withoutSuits = MultisetStrength(key, count);
    // With at most seven cards only one group can hold five; cards without a
    // suit (group 0) never make a flush.
    for (size_t group = 1; group < groupCounts.size(); ++group) {
        if (groupCounts[group] >= 5) {
            const int32_t flush = flush_[groupMasks[group]];
            if (flush >= Holdem::kStraightFlush * Holdem::kCategoryBase) {
                return flush;
            }
            // Only a repeated card lets a flush group share the cards with four of a kind or a full house.
            if (withoutSuits >= Holdem::kFullHouse * Holdem::kCategoryBase) {
                return withoutSuits;
            }
            return flush;
        }
    }
    return withoutSuits;
}

}  // namespace pushfold
