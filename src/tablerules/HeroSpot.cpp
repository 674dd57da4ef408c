#include "tablerules/HeroSpot.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold {

HeroSpot HeroSpot::Take(int32_t heroChipCount, int32_t totalPotSize, int32_t restPlayerCount,
                        int32_t heroPositionNumber) {
    HeroSpot spot;
    spot.stack = heroChipCount;
    int64_t middle = int64_t{Setting::smallBlind} + Setting::bigBlind + totalPotSize;
    spot.pot = static_cast<int32_t>(std::min<int64_t>(middle, std::numeric_limits<int32_t>::max()));
    spot.restPlayerCount = restPlayerCount;
    spot.heroPositionNumber = heroPositionNumber;
    spot.mPoint = PushFoldRule::MPoint(spot.stack, spot.pot);
    return spot;
}

float HeroSpot::ActiveMPoint() const {
    return PushFoldRule::ActiveMPoint(mPoint, restPlayerCount);
}

int32_t HeroSpot::QuestionThreshold() const {
    return PushFoldRule::QuestionThreshold(ActiveMPoint());
}

bool HeroSpot::IsCorrect(ActionType answer, std::string_view handName) const {
    // The lookup comes first so an unknown hand fails whatever the answer.
    Verdict right = PushFoldRule::GetVerdict(handName, ActiveMPoint());
    switch (answer) {
        case ActionType::Bet:
            return right == Verdict::AllIn;
        case ActionType::Fold:
            return right == Verdict::Fold;
        default:
            return false;
    }
}

ResultBase HeroSpot::ResultOf(ActionType answer, bool isCorrect, std::vector<Card> hand) const {
    ResultBase record;
    record.answer = answer;
    record.isCorrect = isCorrect;
    record.handName = GetHandName(hand);
    record.hand = std::move(hand);
    record.stack = stack;
    record.pot = pot;
    record.backCount = restPlayerCount;
    record.heroPositionNumber = heroPositionNumber;
    record.mPoint = mPoint;
    record.activeMPoint = ActiveMPoint();
    return record;
}

}  // namespace pushfold
