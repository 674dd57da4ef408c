#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pushfold {

// Trophy levels 1 to 4 for a run's share of correct answers, stored per
// seat-and-stack choice in the user data; a stored level never goes down.
class Trophy {
public:
    Trophy() = delete;

    static constexpr int32_t baseGameCount = 50;
    // The lowest correct percentage of levels 1, 2, 3 and 4.
    static constexpr std::array<int32_t, 4> trophyScore = {85, 90, 95, 100};
    static constexpr int32_t ScoreOf(int32_t level) { return trophyScore[static_cast<size_t>(level - 1)]; }

    // Stores every level the run's rate reaches above the stored one, one log
    // line each, and raises TrophyFlag::getTrophy. Nothing below baseGameCount hands.
    static void TrophyCheck_PreFlopTraining(std::string_view trophyName, int32_t handCount,
                                            int32_t correctCount);
    // The level the run is heading for, 0 to 4; 4 before the first hand.
    static int32_t NowRunningLevel(int32_t handCount, int32_t correctCount);
};

}  // namespace pushfold
