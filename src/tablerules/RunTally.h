#pragma once

#include <cstdint>

namespace pushfold {

// Hands answered and answered correctly in one run of a game.
struct RunTally {
    int32_t handCount = 0;
    int32_t correctCount = 0;

    void Add(bool isCorrect) {
        ++handCount;
        if (isCorrect) {
            ++correctCount;
        }
    }

    bool operator==(const RunTally&) const = default;
};

}  // namespace pushfold
