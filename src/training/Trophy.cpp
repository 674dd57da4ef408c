#include "training/Trophy.h"

#include <string>

#include "platform/Log.h"
#include "training/TrophyFlag.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

// Percentage of correct answers, truncated; 64 bits so large counts cannot overflow.
int64_t Rate(int32_t handCount, int32_t correctCount) {
    return int64_t{correctCount} * 100 / handCount;
}

}  // namespace

void Trophy::TrophyCheck_PreFlopTraining(std::string_view trophyName, int32_t handCount,
                                         int32_t correctCount) {
    if (handCount < baseGameCount) {
        return;
    }
    const int64_t rate = Rate(handCount, correctCount);
    for (int32_t level = 1; level <= static_cast<int32_t>(trophyScore.size()); ++level) {
        if (ScoreOf(level) > rate) {
            break;
        }
        if (UserData::GetTrophyLevel(trophyName) < level) {
            Log::Info("トロフィー獲得！ " + std::string(trophyName));
            UserData::SetTrophyLevel(trophyName, level);
            if (TrophyFlag::getTrophy < level) {
                TrophyFlag::getTrophy = level;
            }
        }
    }
}

int32_t Trophy::NowRunningLevel(int32_t handCount, int32_t correctCount) {
    if (handCount <= 0) {
        return 4;
    }
    const int64_t rate = Rate(handCount, correctCount);
    for (int32_t level = static_cast<int32_t>(trophyScore.size()); level >= 1; --level) {
        if (ScoreOf(level) <= rate) {
            return level;
        }
    }
    return 0;
}

}  // namespace pushfold
