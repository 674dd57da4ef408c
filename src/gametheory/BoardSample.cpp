#include "gametheory/BoardSample.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "gametheory/HandRank.h"

namespace pushfold::gametheory {

namespace {

// SplitMix64: the same stream on every platform, unlike the standard
// distributions.
struct Stream {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

// A holding of the class the board leaves, and how many it leaves (0: none,
// and the holding is meaningless).
std::pair<HoleCards, int> Pick(int handClass, CardMask board, Stream& stream) {
    const auto combos = CombosOf(handClass);
    HoleCards free[12];
    int count = 0;
    for (const HoleCards& combo : combos) {
        if ((combo.Mask() & board) == 0) {
            free[count++] = combo;
        }
    }
    if (count == 0) {
        return {HoleCards{}, 0};
    }
    return {free[stream.Below(count)], count};
}

}  // namespace

BoardSample::BoardSample(int boards, uint64_t seed) {
    const HandRanker& ranker = HandRanker::Get();
    Stream stream{seed};
    boards_.resize(static_cast<size_t>(boards));
    for (Board& board : boards_) {
        CardMask cards = 0;
        while (std::popcount(cards) < 5) {
            cards |= MaskOf(stream.Below(kCardCount));
        }
        const PartialHand onBoard = PartialHand::Of(cards);
        std::array<HandRank, kClassCount> hero{};
        std::array<HandRank, kClassCount> villain{};
        for (int c = 0; c < kClassCount; ++c) {
            const auto [mine, count] = Pick(c, cards, stream);
            if (count == 0) {
                continue;  // weightless, weakest
            }
            const HoleCards theirs = Pick(c, cards, stream).first;
            hero[static_cast<size_t>(c)] = ranker.Rank(onBoard + PartialHand::Of(mine.Mask()));
            villain[static_cast<size_t>(c)] = ranker.Rank(onBoard + PartialHand::Of(theirs.Mask()));
            board.free[static_cast<size_t>(c)] = static_cast<uint8_t>(count);
        }
        std::array<int, kClassCount> order{};
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return villain[static_cast<size_t>(a)] < villain[static_cast<size_t>(b)];
        });
        std::array<HandRank, kClassCount> sorted{};
        for (size_t i = 0; i < order.size(); ++i) {
            board.order[i] = static_cast<uint8_t>(order[i]);
            sorted[i] = villain[static_cast<size_t>(order[i])];
        }
        for (size_t c = 0; c < kClassCount; ++c) {
            const auto low = std::lower_bound(sorted.begin(), sorted.end(), hero[c]);
            const auto high = std::upper_bound(low, sorted.end(), hero[c]);
            board.below[c] = static_cast<uint8_t>(low - sorted.begin());
            board.tied[c] = static_cast<uint8_t>(high - low);
        }
    }
}

const BoardSample& BoardSample::Get() {
    static const BoardSample sample(kDefaultSampleBoards, 20270101);
    return sample;
}

}  // namespace pushfold::gametheory
