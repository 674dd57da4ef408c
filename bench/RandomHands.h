#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace pushfold::bench {

// Ten million seven-card hands as card indices 0..51, from seeded partial
// shuffles of the deck: every evaluator bench ranks the same hands.
inline const std::vector<std::array<uint8_t, 7>>& RandomSevenCardHands() {
    static const std::vector<std::array<uint8_t, 7>> hands = [] {
        std::vector<std::array<uint8_t, 7>> made(10'000'000);
        std::mt19937_64 random(20261223);
        std::array<uint8_t, 52> deck;
        std::iota(deck.begin(), deck.end(), uint8_t{0});
        for (auto& hand : made) {
            for (size_t i = 0; i < hand.size(); ++i) {
                std::uniform_int_distribution<size_t> pick(i, deck.size() - 1);
                std::swap(deck[i], deck[pick(random)]);
                hand[i] = deck[i];
            }
        }
        return made;
    }();
    return hands;
}

}  // namespace pushfold::bench
