#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "gametheory/Cards.h"

namespace pushfold::gametheory {

// A showdown rank in the true order of poker hands: larger is better, equal
// is a tie. The category is the top four bits; the low twelve order the hands
// within it. 7,462 distinct values in all.
using HandRank = uint16_t;

enum HandCategory : int {
    kHighCard = 0,
    kOnePair = 1,
    kTwoPair = 2,
    kThreeOfAKind = 3,
    kStraight = 4,
    kFlush = 5,
    kFullHouse = 6,
    kFourOfAKind = 7,
    kStraightFlush = 8,
};

constexpr int CategoryOf(HandRank rank) {
    return rank >> 12;
}
std::string_view CategoryName(int category);  // "high card" … "straight flush"

namespace rankkey {

// A card's share of a hand's key: 5^rank in the low 32 bits (a base-5 count
// per rank, no carries for up to four of a rank), and one in its suit's
// nibble from bit 32.
inline constexpr std::array<uint64_t, 13> kPowersOf5 = [] {
    std::array<uint64_t, 13> powers{};
    uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

constexpr uint64_t CardKey(CardIndex card) {
    return kPowersOf5[static_cast<size_t>(RankOf(card))] | (uint64_t{1} << (32 + 4 * SuitOf(card)));
}
// The rank's bit in the suit's 16-bit lane.
constexpr uint64_t CardLane(CardIndex card) {
    return uint64_t{1} << (16 * SuitOf(card) + RankOf(card));
}

}  // namespace rankkey

// Cards gathered one at a time, for a rank once there are seven. Adding is two
// integer operations, so a board enumeration keeps the hole cards' part and
// adds the board's. Cards must differ; nothing checks it here.
struct PartialHand {
    uint64_t key = 0;    // rank counts in base 5, suit counts by nibble
    uint64_t lanes = 0;  // per suit, a 13-bit mask of ranks

    constexpr PartialHand Plus(CardIndex card) const {
        return {key + rankkey::CardKey(card), lanes | rankkey::CardLane(card)};
    }
    constexpr PartialHand operator+(PartialHand other) const {
        return {key + other.key, lanes | other.lanes};
    }
    static constexpr PartialHand Of(CardMask cards) {
        PartialHand hand;
        for (; cards != 0; cards &= cards - 1) {
            hand = hand.Plus(std::countr_zero(cards));
        }
        return hand;
    }
    // The rank counts alone: sum of 5^rank over the cards.
    constexpr uint32_t RankCode() const { return static_cast<uint32_t>(key); }
};

// The tables behind the ranks, built on first use (a few milliseconds):
// every multiset of seven ranks (49,205 of them) in a hash-and-displace
// perfect hash of its base-5 code, and every flush-suit rank mask.
class HandRanker {
public:
    static const HandRanker& Get();

    // Seven different cards.
    HandRank Rank(PartialHand hand) const {
        // A suit's nibble reaches 8 after adding 3 exactly when it holds five or more.
        const uint64_t flush = ((hand.key >> 32) + 0x3333) & 0x8888;
        if (flush != 0) [[unlikely]] {
            // Seven cards with a flush hold no full house and no four of a kind.
            const int suit = std::countr_zero(flush) >> 2;
            return RankOfFlush(static_cast<uint32_t>(hand.lanes >> (16 * suit)) & 0x1fff);
        }
        return RankOfRanks(hand.RankCode());
    }

    // Seven cards without a flush, by their rank code (PartialHand::RankCode).
    HandRank RankOfRanks(uint32_t rankCode) const {
        const uint64_t hash = rankCode * kMultiplier;
        const uint32_t slot = static_cast<uint32_t>(hash >> kSlotShift) + displacement_[hash >> kBucketShift];
        return values_[slot & (kSlots - 1)];
    }

    // The best straight flush or flush among five or more ranks of one suit.
    HandRank RankOfFlush(uint32_t suitRanks) const { return flush_[suitRanks & 0x1fff]; }

    HandRanker(const HandRanker&) = delete;
    HandRanker& operator=(const HandRanker&) = delete;

private:
    HandRanker();

    static constexpr int kSlotBits = 16;
    static constexpr uint32_t kSlots = 1u << kSlotBits;
    static constexpr int kBucketBits = 12;
    static constexpr int kBucketShift = 64 - kBucketBits;
    static constexpr int kSlotShift = kBucketShift - kSlotBits;
    // Chosen once from a sequence of random odd numbers, as the first that
    // gives no two codes of one bucket the same slot.
    static constexpr uint64_t kMultiplier = 0x935e82f1db4c4f7bULL;

    std::array<uint16_t, 1u << kBucketBits> displacement_{};
    std::array<HandRank, kSlots> values_{};
    std::array<HandRank, 8192> flush_{};
};

// Seven different cards, by index or as a mask of exactly seven.
HandRank RankSeven(std::span<const CardIndex, 7> cards);
HandRank RankSeven(CardMask cards);

// The plain way, for checking the tables: every five of the five to seven
// cards ranked by sorting and counting, the best kept. Throws CardTextError
// for another count.
HandRank ReferenceRank(std::span<const CardIndex> cards);

}  // namespace pushfold::gametheory
