// Exact pre-flop showdowns without dealing every board. A board without
// three cards of one suit gives nobody a flush, so such boards are counted
// by their ranks alone: each multiset of five board ranks once, weighted by
// how many boards carry it (6,175 multisets instead of 1.7 million boards).
// That first pass counts every board as if no flush were possible; the
// second corrects the boards with three or more cards of one suit on which
// somebody's flush changes the result, enumerating that suit's board cards
// and the other cards' ranks.
#include "gametheory/PreflopEquity.h"

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gametheory/HandRank.h"

namespace pushfold::gametheory {

namespace {

// Ways to choose k of n cards, for n, k <= 4.
constexpr std::array<std::array<int32_t, 5>, 5> kChoose = {{
    {1, 0, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {1, 2, 1, 0, 0},
    {1, 3, 3, 1, 0},
    {1, 4, 6, 4, 1},
}};

// Signed tallies: the flush pass takes back what the rank pass counted.
template <int N>
struct Tally {
    std::array<int64_t, N> wins{};
    std::array<int64_t, N> splits{};  // two-way shares (three players only)
    int64_t ties = 0;                 // two players: shared pots; three: all three share

    void Add(const std::array<HandRank, N>& ranks, int64_t weight) {
        if constexpr (N == 2) {
            if (ranks[0] > ranks[1]) {
                wins[0] += weight;
            } else if (ranks[1] > ranks[0]) {
                wins[1] += weight;
            } else {
                ties += weight;
            }
        } else {
            const HandRank best = std::max({ranks[0], ranks[1], ranks[2]});
            int atBest = 0;
            for (HandRank rank : ranks) {
                atBest += rank == best ? 1 : 0;
            }
            if (atBest == 3) {
                ties += weight;
                return;
            }
            for (size_t i = 0; i < N; ++i) {
                if (ranks[i] == best) {
                    (atBest == 1 ? wins[i] : splits[i]) += weight;
                }
            }
        }
    }
};

// A multiset of board ranks: the sum of 5^rank, and how many ways there are
// to pick such cards.
struct RankMultiset {
    uint32_t code;
    int32_t weight;
};

// Every multiset of `size` ranks with at most available[r] of rank r.
std::vector<RankMultiset> RankMultisets(const std::array<int, 13>& available, int size) {
    std::vector<RankMultiset> found;
    auto step = [&](auto&& self, int rank, int left, uint32_t code, int32_t weight) -> void {
        if (left == 0) {
            found.push_back({code, weight});
            return;
        }
        if (rank < 0) {
            return;
        }
        const int free = available[static_cast<size_t>(rank)];
        const auto power = static_cast<uint32_t>(rankkey::kPowersOf5[static_cast<size_t>(rank)]);
        for (int count = 0; count <= std::min(left, free); ++count) {
            self(self, rank - 1, left - count, code + static_cast<uint32_t>(count) * power,
                 weight * kChoose[static_cast<size_t>(free)][static_cast<size_t>(count)]);
        }
    };
    step(step, 12, size, 0, 1);
    return found;
}

template <int N>
Tally<N> Showdown(const std::array<HoleCards, N>& hands) {
    const HandRanker& ranker = HandRanker::Get();
    CardMask dead = 0;
    for (const HoleCards& hand : hands) {
        if ((dead & hand.Mask()) != 0) {
            throw CardTextError("hands share a card (" + HoleCardsName(hand) + ")");
        }
        dead |= hand.Mask();
    }
    std::array<int, 13> available{};
    for (int rank = 0; rank < 13; ++rank) {
        available[static_cast<size_t>(rank)] = 4 - std::popcount((dead >> (4 * rank)) & 0xf);
    }
    std::array<uint32_t, N> holeCodes{};
    for (size_t p = 0; p < N; ++p) {
        holeCodes[p] = PartialHand::Of(hands[p].Mask()).RankCode();
    }
    auto plainRanks = [&](uint32_t boardCode) {
        std::array<HandRank, N> ranks{};
        for (size_t p = 0; p < N; ++p) {
            ranks[p] = ranker.RankOfRanks(holeCodes[p] + boardCode);
        }
        return ranks;
    };

    Tally<N> tally;
    for (const RankMultiset& board : RankMultisets(available, 5)) {
        tally.Add(plainRanks(board.code), board.weight);
    }

    for (int suit = 0; suit < 4; ++suit) {
        std::array<uint32_t, N> held{};
        int mostHeld = 0;
        for (size_t p = 0; p < N; ++p) {
            for (CardIndex card : {hands[p].high, hands[p].low}) {
                held[p] |= SuitOf(card) == suit ? 1u << RankOf(card) : 0;
            }
            mostHeld = std::max(mostHeld, std::popcount(held[p]));
        }
        uint32_t suitFree = 0;
        std::array<int, 13> otherSuits = available;  // free cards of each rank in the other suits
        for (int rank = 0; rank < 13; ++rank) {
            if ((dead & MaskOf(MakeCard(rank, suit))) == 0) {
                suitFree |= 1u << rank;
                --otherSuits[static_cast<size_t>(rank)];
            }
        }
        // With k board cards of the suit a hand holding h of it has a flush
        // when h + k >= 5; fewer than three on the board make none.
        const int fewest = std::max(3, 5 - mostHeld);
        // The other board cards' rank multisets, by their number (0 to 2).
        std::array<std::vector<RankMultiset>, 3> others;
        for (int size = 0; size <= 5 - fewest; ++size) {
            others[static_cast<size_t>(size)] = RankMultisets(otherSuits, size);
        }
        for (int k = fewest; k <= 5; ++k) {
            // Each k-subset of the suit's free ranks, by Gosper's walk over masks.
            for (uint32_t subset = (1u << k) - 1; subset < 8192;) {
                if ((subset & ~suitFree) == 0) {
                    uint32_t suitCode = 0;
                    for (uint32_t bits = subset; bits != 0; bits &= bits - 1) {
                        suitCode += static_cast<uint32_t>(
                            rankkey::kPowersOf5[static_cast<size_t>(std::countr_zero(bits))]);
                    }
                    std::array<HandRank, N> flushes{};
                    std::array<bool, N> flushed{};
                    for (size_t p = 0; p < N; ++p) {
                        flushed[p] = std::popcount(held[p]) + k >= 5;
                        flushes[p] = flushed[p] ? ranker.RankOfFlush(subset | held[p]) : 0;
                    }
                    for (const RankMultiset& rest : others[static_cast<size_t>(5 - k)]) {
                        const std::array<HandRank, N> plain = plainRanks(suitCode + rest.code);
                        std::array<HandRank, N> real = plain;
                        for (size_t p = 0; p < N; ++p) {
                            real[p] = flushed[p] ? flushes[p] : plain[p];
                        }
                        if (real != plain) {
                            tally.Add(real, rest.weight);
                            tally.Add(plain, -rest.weight);
                        }
                    }
                }
                const uint32_t lowest = subset & (0u - subset);
                const uint32_t ripple = subset + lowest;
                subset = (((ripple ^ subset) >> 2) / lowest) | ripple;
            }
        }
    }
    return tally;
}

// The hands with their suits renamed in the order they first appear, the
// smallest form over all renamings: two tuples with the same form have the
// same counts.
template <size_t N>
uint64_t SuitPattern(const std::array<HoleCards, N>& hands) {
    static constexpr std::array<std::array<int, 4>, 24> kPermutations = [] {
        std::array<std::array<int, 4>, 24> all{};
        std::array<int, 4> order = {0, 1, 2, 3};
        for (auto& permutation : all) {
            permutation = order;
            std::next_permutation(order.begin(), order.end());
        }
        return all;
    }();
    uint64_t best = ~uint64_t{0};
    for (const auto& permutation : kPermutations) {
        uint64_t key = 0;
        for (const HoleCards& hand : hands) {
            auto rename = [&permutation](CardIndex card) {
                return MakeCard(RankOf(card), permutation[static_cast<size_t>(SuitOf(card))]);
            };
            const HoleCards renamed(rename(hand.high), rename(hand.low));
            key = (key << 12) | static_cast<uint64_t>(renamed.high << 6 | renamed.low);
        }
        best = std::min(best, key);
    }
    return best;
}

bool Disjoint(HoleCards a, HoleCards b) {
    return (a.Mask() & b.Mask()) == 0;
}

ShowdownCounts ToCounts(const Tally<2>& tally) {
    return {static_cast<uint64_t>(tally.wins[0]), static_cast<uint64_t>(tally.ties),
            static_cast<uint64_t>(tally.wins[1])};
}

ThreeWayCounts ToCounts(const Tally<3>& tally) {
    ThreeWayCounts counts;
    for (size_t p = 0; p < 3; ++p) {
        counts.wins[p] = static_cast<uint64_t>(tally.wins[p]);
        counts.splits[p] = static_cast<uint64_t>(tally.splits[p]);
    }
    counts.threeWaySplits = static_cast<uint64_t>(tally.ties);
    counts.boards = kBoardsThreeWay;
    return counts;
}

}  // namespace

double ShowdownCounts::Equity() const {
    const uint64_t boards = Boards();
    return boards == 0
               ? 0.0
               : (static_cast<double>(wins) + static_cast<double>(ties) / 2) / static_cast<double>(boards);
}

ShowdownCounts& ShowdownCounts::operator+=(const ShowdownCounts& other) {
    wins += other.wins;
    ties += other.ties;
    losses += other.losses;
    return *this;
}

double ThreeWayCounts::Equity(int hand) const {
    const auto p = static_cast<size_t>(hand);
    return boards == 0 ? 0.0
                       : (static_cast<double>(wins.at(p)) + static_cast<double>(splits.at(p)) / 2 +
                          static_cast<double>(threeWaySplits) / 3) /
                             static_cast<double>(boards);
}

ThreeWayCounts& ThreeWayCounts::operator+=(const ThreeWayCounts& other) {
    for (size_t p = 0; p < 3; ++p) {
        wins[p] += other.wins[p];
        splits[p] += other.splits[p];
    }
    threeWaySplits += other.threeWaySplits;
    boards += other.boards;
    return *this;
}

double RangeCounts::Equity() const {
    const double boards = wins + ties + losses;
    return boards <= 0 ? 0.0 : (wins + ties / 2) / boards;
}

ShowdownCounts HandVsHand(HoleCards hero, HoleCards villain) {
    return ToCounts(Showdown<2>({hero, villain}));
}

ShowdownCounts HandsVsHands(std::span<const HoleCards> heroes, std::span<const HoleCards> villains) {
    std::unordered_map<uint64_t, ShowdownCounts> known;
    ShowdownCounts total;
    for (const HoleCards& hero : heroes) {
        for (const HoleCards& villain : villains) {
            if (!Disjoint(hero, villain)) {
                continue;
            }
            const std::array<HoleCards, 2> hands = {hero, villain};
            auto [at, added] = known.try_emplace(SuitPattern(hands));
            if (added) {
                at->second = HandVsHand(hero, villain);
            }
            total += at->second;
        }
    }
    return total;
}

ShowdownCounts ClassVsClass(int hero, int villain) {
    return HandsVsHands(CombosOf(hero), CombosOf(villain));
}

ThreeWayCounts ThreeHands(HoleCards first, HoleCards second, HoleCards third) {
    return ToCounts(Showdown<3>({first, second, third}));
}

ThreeWayCounts ThreeHandLists(std::span<const HoleCards> first, std::span<const HoleCards> second,
                              std::span<const HoleCards> third) {
    std::unordered_map<uint64_t, ThreeWayCounts> known;
    ThreeWayCounts total;
    for (const HoleCards& a : first) {
        for (const HoleCards& b : second) {
            if (!Disjoint(a, b)) {
                continue;
            }
            for (const HoleCards& c : third) {
                if (!Disjoint(a, c) || !Disjoint(b, c)) {
                    continue;
                }
                const std::array<HoleCards, 3> hands = {a, b, c};
                auto [at, added] = known.try_emplace(SuitPattern(hands));
                if (added) {
                    at->second = ThreeHands(a, b, c);
                }
                total += at->second;
            }
        }
    }
    return total;
}

RangeCounts HandVsRange(HoleCards hero, std::span<const double> comboWeights) {
    if (comboWeights.size() != static_cast<size_t>(kComboCount)) {
        throw CardTextError("a range has a weight for each of the 1326 holdings, got " +
                            std::to_string(comboWeights.size()));
    }
    std::unordered_map<uint64_t, ShowdownCounts> known;
    RangeCounts total;
    for (int index = 0; index < kComboCount; ++index) {
        const double weight = comboWeights[static_cast<size_t>(index)];
        if (!(weight >= 0)) {
            throw CardTextError("a range weight is negative or not a number (holding " +
                                HoleCardsName(ComboAt(index)) + ")");
        }
        const HoleCards villain = ComboAt(index);
        if (weight == 0 || !Disjoint(hero, villain)) {
            continue;
        }
        const std::array<HoleCards, 2> hands = {hero, villain};
        auto [at, added] = known.try_emplace(SuitPattern(hands));
        if (added) {
            at->second = HandVsHand(hero, villain);
        }
        total.wins += weight * static_cast<double>(at->second.wins);
        total.ties += weight * static_cast<double>(at->second.ties);
        total.losses += weight * static_cast<double>(at->second.losses);
    }
    return total;
}

}  // namespace pushfold::gametheory
