#include "table/rules/HeroSpot.h"

#include <climits>
#include <utility>

namespace pushfold {

namespace {

constexpr int32_t kSmallBlind = 500;
constexpr int32_t kBigBlind = 1000;

// Integer quotient of 100 x stack by middle, then / 100: cut, never rounded.
float MPoint(int32_t stack, int32_t middle) {
    if (middle <= 0) {
        return 0.0f;
    }
    int64_t q = int64_t{stack} * 100 / middle;
    return static_cast<float>(q) / 100.0f;
}

}  // namespace

HeroSpot HeroSpot::Take(int32_t heroChipCount, int32_t totalPotSize, int32_t restPlayerCount,
                        int32_t heroPositionNumber) {
    HeroSpot spot;
    spot.stack = heroChipCount;
    spot.pot = kSmallBlind + kBigBlind + totalPotSize;
    spot.restPlayerCount = restPlayerCount;
    spot.heroPositionNumber = heroPositionNumber;
    spot.mPoint = MPoint(spot.stack, spot.pot);
    return spot;
}

float HeroSpot::activeMPoint() const {
    return mPoint * static_cast<float>(restPlayerCount);
}

int32_t HeroSpot::QuestionThreshold() const {
    // Truncated toward zero; held inside int32 so the conversion stays defined.
    float e = activeMPoint();
    if (e >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (e <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(e);
}

bool HeroSpot::IsCorrect(ActionType answer, float activeMPoint, int32_t powerNumber) {
    float p = static_cast<float>(powerNumber);
    switch (answer) {
        case ActionType::Bet:
            return activeMPoint <= p;
        case ActionType::Fold:
            return activeMPoint > p;
        default:
            return false;
    }
}

bool HeroSpot::IsCorrect(ActionType answer, int32_t powerNumber) const {
    return IsCorrect(answer, activeMPoint(), powerNumber);
}

ResultBase HeroSpot::Record(bool isCorrect, std::vector<Card> hand) const {
    ResultBase record;
    record.isCorrect = isCorrect;
    record.handName = GetHandName(hand);
    record.hand = std::move(hand);
    record.stack = stack;
    record.pot = pot;
    record.backCount = restPlayerCount;
    record.heroPositionNumber = heroPositionNumber;
    record.activeMPoint = activeMPoint();
    return record;
}

}  // namespace pushfold
