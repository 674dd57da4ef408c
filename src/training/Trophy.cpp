#include "training/Trophy.h"

#include <string>

#include "platform/Log.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

// Percentage of correct answers, truncated; 64 bits so large counts cannot overflow.
int64_t Rate(int32_t handCount, int32_t correctCount) {
    return int64_t{correctCount} * 100 / handCount;
}

}  // namespace

int32_t Trophy::TrophyCheck_PreFlopTraining(TrophyFlag& flag, std::string_view trophyName, int32_t handCount,
                                            int32_t correctCount) {
    int32_t earned = 0;
    if (handCount < baseGameCount) {
        return earned;
    }
    const int64_t rate = Rate(handCount, correctCount);
    for (const auto& [level, score] : trophyScore) {
        if (score > rate) {
            break;
        }
        if (UserData::GetTrophyLevel(trophyName) < level) {
            Log::Info("trophy earned: " + std::string(trophyName));
            UserData::SetTrophyLevel(trophyName, level);
            earned = level;
            flag.Raise(level);
        }
    }
    return earned;
}

int32_t Trophy::NowRunningLevel(int32_t handCount, int32_t correctCount) {
    if (handCount <= 0) {
        return 4;
    }
    const int64_t rate = Rate(handCount, correctCount);
    for (auto it = trophyScore.rbegin(); it != trophyScore.rend(); ++it) {
        if (it->second <= rate) {
            return it->first;
        }
    }
    return 0;
}

}  // namespace pushfold
