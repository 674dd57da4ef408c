#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "training/TrophyFlag.h"

namespace pushfold {

// Trophy levels 1 to 4 for a run's share of correct answers, stored per
// seat-and-stack choice in the user data; a stored level never goes down.
class Trophy {
public:
    Trophy() = delete;

    static constexpr int32_t baseGameCount = 50;
    // Level (1 to 4) -> the lowest correct percentage that earns it.
    static inline const std::map<int32_t, int32_t> trophyScore = {{1, 85}, {2, 90}, {3, 95}, {4, 100}};

    // Stores every level the run's rate reaches above the stored one, one log
    // line each, and raises `flag`. Nothing below baseGameCount hands.
    // Returns the highest level this call stored, 0 for none, so the table
    // can announce it at once.
    static int32_t TrophyCheck_PreFlopTraining(TrophyFlag& flag, std::string_view trophyName,
                                               int32_t handCount, int32_t correctCount);
    // The level the run is heading for, 0 to 4; 4 before the first hand.
    static int32_t NowRunningLevel(int32_t handCount, int32_t correctCount);
};

}  // namespace pushfold
