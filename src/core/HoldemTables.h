#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/Card.h"

namespace pushfold {

// The table path of the evaluator. Two lookups replace the category tests:
// a minimal perfect hash over rank multisets (at most seven cards, at most four
// of a rank) holding the strength of the cards without their suits, and a
// table by the flush group's rank mask holding its straight-flush or flush
// strength. The tables are built on first use (a few milliseconds), every
// entry by the plain evaluator's own counting code.
//
// The multiset hash: the 13 ranks fall into three blocks (5, 4 and 4 ranks).
// Each card adds its rank's power of 5 into its block's field of one 64-bit
// key, so a field reads that block's counts in base 5 with no carries. The
// index is block1[n][field1] + block2[field2, cards in blocks 2-3] + block3[field3],
// a ranking of the multisets of size n with no gaps.
class HoldemTables {
public:
    static const HoldemTables& Get();

    // A suited card as 4 * (strength - 2) + suit index (s, h, d, c); 0..51.
    // Throws HoldemError for a card without a rank or a suit.
    static uint8_t Code(const Card& card);
    static Card CardOf(uint8_t code);

    // Seven different cards by code, unchecked. A code above 51 or a code
    // given twice gives a meaningless number, but never reads outside the
    // tables (the tables are padded for it).
    int32_t Strength7(const uint8_t* codes) const {
        uint64_t key = 0;
        uint64_t masks = 0;
        for (int i = 0; i < 7; ++i) {
            const uint32_t code = codes[i];
            key += cardKeys_[code];
            // The rank's bit in the suit's 16-bit lane; shifting beats a second
            // load. The & 63 costs nothing: the shift instruction masks its count.
            masks |= uint64_t{1} << ((((code & 3) << 4) + (code >> 2)) & 63);
        }
        // A suit's nibble reaches 8 after adding 3 exactly when it holds five or more.
        const uint64_t flush = ((key >> kSuitShift) + 0x3333) & 0x8888;
        if (flush != 0) [[unlikely]] {
            // Seven different cards with a flush hold no four of a kind and no full house.
            const int suit = std::countr_zero(flush) >> 2;
            return flush_[(masks >> (16 * suit)) & 0x1fff];
        }
        return values_[block1_[7][key & 0xfff] + block2_[(key >> 12) & 0x1fff] +
                       block3_[(key >> 25) & 0x3ff]];
    }

    // The strength of hand, board and board2 joined, when the tables cover
    // them: at most seven cards and no rank more than four times (suits "" and
    // repeated cards are fine). nullopt otherwise, and for a card the
    // evaluator cannot count, so that the caller takes the plain path.
    std::optional<int32_t> TryStrength(std::span<const Card> hand, std::span<const Card> board,
                                       std::span<const Card> board2) const;

    HoldemTables(const HoldemTables&) = delete;
    HoldemTables& operator=(const HoldemTables&) = delete;

private:
    HoldemTables();

    static constexpr int kSuitShift = 40;

    int32_t MultisetStrength(uint64_t key, size_t count) const {
        return values_[block1_[count][key & 0xfff] + block2_[(key >> 12) & 0x1fff] +
                       block3_[(key >> 25) & 0x3ff]];
    }

    std::array<uint64_t, 256> cardKeys_{};  // rank fields plus one in the suit's nibble; 52.. unused
    std::array<uint64_t, 13> rankKeys_{};
    std::array<std::array<uint32_t, 4096>, 8> block1_{};  // by the total number of cards
    std::array<uint16_t, 8192> block2_{};
    std::array<uint16_t, 1024> block3_{};
    std::vector<int32_t> values_;
    std::array<int32_t, 8192> flush_{};
};

}  // namespace pushfold
