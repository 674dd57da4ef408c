#include "gametheory/HandRank.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace pushfold::gametheory {

namespace {

// While the tables are built, a hand is a plain number: the category in bits
// 20..23, then up to five ranks of four bits each in the order they compare.
using Plain = uint32_t;

Plain MakePlain(int category, std::initializer_list<int> ranks) {
    Plain plain = static_cast<Plain>(category) << 20;
    int shift = 16;
    for (int rank : ranks) {
        plain |= static_cast<Plain>(rank) << shift;
        shift -= 4;
    }
    return plain;
}

// The high card of the best five-card run in a rank mask, the wheel's five
// included; -1 without one.
int StraightHigh(uint32_t ranks) {
    for (int high = 12; high >= 4; --high) {
        const uint32_t run = 0x1fu << (high - 4);
        if ((ranks & run) == run) {
            return high;
        }
    }
    constexpr uint32_t kWheel = 0x100f;  // A, 5, 4, 3, 2
    return (ranks & kWheel) == kWheel ? 3 : -1;
}

// The highest `count` ranks of a mask, highest first.
std::vector<int> TopRanks(uint32_t ranks, int count) {
    std::vector<int> top;
    for (int rank = 12; rank >= 0 && static_cast<int>(top.size()) < count; --rank) {
        if ((ranks >> rank) & 1) {
            top.push_back(rank);
        }
    }
    return top;
}

// Seven cards without a flush, by the count of each rank.
Plain PlainOfCounts(const std::array<int, 13>& counts) {
    uint32_t present = 0;
    std::vector<int> quads, trips, pairs;  // highest first
    for (int rank = 12; rank >= 0; --rank) {
        const int count = counts[static_cast<size_t>(rank)];
        present |= count > 0 ? 1u << rank : 0;
        if (count == 4) {
            quads.push_back(rank);
        } else if (count == 3) {
            trips.push_back(rank);
        } else if (count == 2) {
            pairs.push_back(rank);
        }
    }
    auto without = [present](std::initializer_list<int> ranks) {
        uint32_t rest = present;
        for (int rank : ranks) {
            rest &= ~(1u << rank);
        }
        return rest;
    };
    if (!quads.empty()) {
        return MakePlain(kFourOfAKind, {quads[0], TopRanks(without({quads[0]}), 1)[0]});
    }
    if (!trips.empty() && (trips.size() >= 2 || !pairs.empty())) {
        const int pair = std::max(trips.size() >= 2 ? trips[1] : -1, pairs.empty() ? -1 : pairs[0]);
        return MakePlain(kFullHouse, {trips[0], pair});
    }
    if (const int high = StraightHigh(present); high >= 0) {
        return MakePlain(kStraight, {high});
    }
    if (!trips.empty()) {
        const auto kickers = TopRanks(without({trips[0]}), 2);
        return MakePlain(kThreeOfAKind, {trips[0], kickers[0], kickers[1]});
    }
    if (pairs.size() >= 2) {
        return MakePlain(kTwoPair, {pairs[0], pairs[1], TopRanks(without({pairs[0], pairs[1]}), 1)[0]});
    }
    if (pairs.size() == 1) {
        const auto kickers = TopRanks(without({pairs[0]}), 3);
        return MakePlain(kOnePair, {pairs[0], kickers[0], kickers[1], kickers[2]});
    }
    const auto top = TopRanks(present, 5);
    return MakePlain(kHighCard, {top[0], top[1], top[2], top[3], top[4]});
}

// Five or more ranks of one suit.
Plain PlainOfFlush(uint32_t ranks) {
    if (const int high = StraightHigh(ranks); high >= 0) {
        return MakePlain(kStraightFlush, {high});
    }
    const auto top = TopRanks(ranks, 5);
    return MakePlain(kFlush, {top[0], top[1], top[2], top[3], top[4]});
}

// The reference: five cards sorted and counted.
Plain PlainOfFive(std::span<const CardIndex, 5> cards) {
    std::array<int, 13> counts{};
    bool flush = true;
    for (CardIndex card : cards) {
        ++counts[static_cast<size_t>(RankOf(card))];
        flush = flush && SuitOf(card) == SuitOf(cards[0]);
    }
    // Ranks in the order they compare: by how often they occur, then by rank.
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (int rank = 0; rank < 13; ++rank) {
        if (counts[static_cast<size_t>(rank)] > 0) {
            groups.emplace_back(counts[static_cast<size_t>(rank)], rank);
        }
    }
    std::sort(groups.rbegin(), groups.rend());
    std::vector<int> order;
    for (const auto& group : groups) {
        order.push_back(group.second);
    }
    int straightHigh = -1;
    if (groups.size() == 5) {
        if (order[0] - order[4] == 4) {
            straightHigh = order[0];
        } else if (order == std::vector<int>{12, 3, 2, 1, 0}) {
            straightHigh = 3;
        }
    }
    auto plain = [&order](int category) {
        Plain value = static_cast<Plain>(category) << 20;
        for (size_t i = 0; i < order.size(); ++i) {
            value |= static_cast<Plain>(order[i]) << (16 - 4 * i);
        }
        return value;
    };
    if (straightHigh >= 0) {
        return MakePlain(flush ? kStraightFlush : kStraight, {straightHigh});
    }
    if (flush) {
        return plain(kFlush);
    }
    switch (groups[0].first) {
        case 4:
            return plain(kFourOfAKind);
        case 3:
            return plain(groups[1].first == 2 ? kFullHouse : kThreeOfAKind);
        case 2:
            return plain(groups[1].first == 2 ? kTwoPair : kOnePair);
        default:
            return plain(kHighCard);
    }
}

// Every distinct five-card hand as a plain number, in ascending order; a
// hand's rank is its category and its place among the category's hands.
class PlainOrder {
public:
    static const PlainOrder& Get() {
        static const PlainOrder order;
        return order;
    }

    HandRank RankOf(Plain plain) const {
        const auto at = std::lower_bound(plains_.begin(), plains_.end(), plain);
        if (at == plains_.end() || *at != plain) {
            throw std::logic_error("hand " + std::to_string(plain) + " missing from the order of hands");
        }
        const int category = static_cast<int>(plain >> 20);
        const auto place =
            static_cast<int>(at - plains_.begin()) - firstOfCategory_[static_cast<size_t>(category)];
        return static_cast<HandRank>((category << 12) | place);
    }

private:
    PlainOrder() {
        // Every multiset of five ranks, suits dealt round so that none is a flush,
        // and every set of five ranks in one suit.
        std::array<int, 13> counts{};
        auto visit = [&](auto&& self, int rank, int left) -> void {
            if (rank == 13) {
                if (left == 0) {
                    std::array<CardIndex, 5> cards{};
                    size_t next = 0;
                    for (int r = 0; r < 13; ++r) {
                        for (int i = 0; i < counts[static_cast<size_t>(r)]; ++i, ++next) {
                            cards[next] = MakeCard(r, static_cast<int>(next % 4));
                        }
                    }
                    plains_.push_back(PlainOfFive(cards));
                }
                return;
            }
            for (int count = 0; count <= std::min(4, left); ++count) {
                counts[static_cast<size_t>(rank)] = count;
                self(self, rank + 1, left - count);
            }
            counts[static_cast<size_t>(rank)] = 0;
        };
        visit(visit, 0, 5);
        for (uint32_t ranks = 0; ranks < 8192; ++ranks) {
            if (std::popcount(ranks) == 5) {
                plains_.push_back(PlainOfFlush(ranks));
            }
        }
        std::sort(plains_.begin(), plains_.end());
        plains_.erase(std::unique(plains_.begin(), plains_.end()), plains_.end());
        if (plains_.size() != 7462) {
            throw std::logic_error("the order of hands has " + std::to_string(plains_.size()) + " hands");
        }
        firstOfCategory_.fill(0);
        for (size_t i = plains_.size(); i-- > 0;) {
            firstOfCategory_[plains_[i] >> 20] = static_cast<int>(i);
        }
    }

    std::vector<Plain> plains_;
    std::array<int, 9> firstOfCategory_{};
};

}  // namespace

std::string_view CategoryName(int category) {
    static constexpr std::array<std::string_view, 9> names = {
        "high card", "one pair",   "two pair",       "three of a kind", "straight",
        "flush",     "full house", "four of a kind", "straight flush"};
    return names.at(static_cast<size_t>(category));
}

const HandRanker& HandRanker::Get() {
    static const HandRanker ranker;
    return ranker;
}

HandRanker::HandRanker() {
    const PlainOrder& order = PlainOrder::Get();
    for (uint32_t ranks = 0; ranks < flush_.size(); ++ranks) {
        if (std::popcount(ranks) >= 5) {
            flush_[ranks] = order.RankOf(PlainOfFlush(ranks));
        }
    }

    struct Entry {
        uint32_t code;
        HandRank rank;
    };
    std::vector<Entry> entries;
    std::array<int, 13> counts{};
    auto visit = [&](auto&& self, int rank, int left, uint32_t code) -> void {
        if (rank == 13) {
            if (left == 0) {
                entries.push_back({code, order.RankOf(PlainOfCounts(counts))});
            }
            return;
        }
        for (int count = 0; count <= std::min(4, left); ++count) {
            counts[static_cast<size_t>(rank)] = count;
            self(self, rank + 1, left - count,
                 code + static_cast<uint32_t>(count * rankkey::kPowersOf5[static_cast<size_t>(rank)]));
        }
        counts[static_cast<size_t>(rank)] = 0;
    };
    visit(visit, 0, 7, 0);

    // Hash and displace: each bucket, largest first, gets the smallest shift
    // that puts all its codes on free slots.
    constexpr size_t kBuckets = size_t{1} << kBucketBits;
    {
        std::vector<std::vector<uint32_t>> buckets(kBuckets);  // entry indices
        std::vector<uint32_t> slotOf(entries.size());          // the slot before the shift
        for (size_t i = 0; i < entries.size(); ++i) {
            const uint64_t hash = entries[i].code * kMultiplier;
            buckets[hash >> kBucketShift].push_back(static_cast<uint32_t>(i));
            slotOf[i] = static_cast<uint32_t>(hash >> kSlotShift) & (kSlots - 1);
        }
        std::vector<size_t> byOrder(kBuckets);
        std::iota(byOrder.begin(), byOrder.end(), size_t{0});
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [&](size_t a, size_t b) { return buckets[a].size() > buckets[b].size(); });
        // A set bit of `taken` is a slot in use. free(start) has bit j set when
        // slot start + j (wrapping round) is free, so one and-ing per code
        // tries 64 shifts at once.
        constexpr uint32_t kWords = kSlots / 64;
        std::vector<uint64_t> taken(kWords);
        auto free = [&taken](uint32_t start) {
            const uint32_t word = start >> 6;
            const uint32_t bit = start & 63;
            const uint64_t low = ~taken[word];
            const uint64_t high = ~taken[(word + 1) % kWords];
            return bit == 0 ? low : (low >> bit) | (high << (64 - bit));
        };
        bool placedAll = true;
        for (size_t bucket : byOrder) {
            const auto& members = buckets[bucket];
            if (members.empty()) {
                break;
            }
            // Two codes of a bucket on one slot stay together under every shift.
            std::vector<uint32_t> own;
            for (uint32_t member : members) {
                own.push_back(slotOf[member]);
            }
            std::sort(own.begin(), own.end());
            if (std::adjacent_find(own.begin(), own.end()) != own.end()) {
                placedAll = false;
                break;
            }
            bool placed = false;
            for (uint32_t base = 0; base < kSlots && !placed; base += 64) {
                uint64_t fits = ~uint64_t{0};
                for (size_t i = 0; i < own.size() && fits != 0; ++i) {
                    fits &= free((own[i] + base) & (kSlots - 1));
                }
                if (fits == 0) {
                    continue;
                }
                placed = true;
                const uint32_t shift = base + static_cast<uint32_t>(std::countr_zero(fits));
                displacement_[bucket] = static_cast<uint16_t>(shift);
                for (uint32_t member : members) {
                    const uint32_t slot = (slotOf[member] + shift) & (kSlots - 1);
                    taken[slot >> 6] |= uint64_t{1} << (slot & 63);
                    values_[slot] = entries[member].rank;
                }
            }
            if (!placed) {
                placedAll = false;
                break;
            }
        }
        if (!placedAll) {
            throw std::logic_error("the rank-code hash no longer places every rank multiset");
        }
    }
}

HandRank RankSeven(std::span<const CardIndex, 7> cards) {
    PartialHand hand;
    for (CardIndex card : cards) {
        hand = hand.Plus(card);
    }
    return HandRanker::Get().Rank(hand);
}

HandRank RankSeven(CardMask cards) {
    return HandRanker::Get().Rank(PartialHand::Of(cards));
}

HandRank ReferenceRank(std::span<const CardIndex> cards) {
    const size_t n = cards.size();
    if (n < 5 || n > 7) {
        throw CardTextError("a hand to rank has five to seven cards, got " + std::to_string(n));
    }
    // Every choice of five: leave out up to two cards.
    Plain best = 0;
    for (size_t skip1 = 0; skip1 <= n; ++skip1) {
        for (size_t skip2 = skip1 + 1; skip2 <= n + 1; ++skip2) {
            const size_t skipped = (skip1 < n ? 1 : 0) + (skip2 < n ? 1 : 0);
            if (n - skipped != 5) {
                continue;
            }
            std::array<CardIndex, 5> five{};
            size_t next = 0;
            for (size_t i = 0; i < n; ++i) {
                if (i != skip1 && i != skip2) {
                    five[next++] = cards[i];
                }
            }
            best = std::max(best, PlainOfFive(five));
        }
    }
    return PlainOrder::Get().RankOf(best);
}

}  // namespace pushfold::gametheory
