#include "tablerules/HeroSpot.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "training/NashVerdict.h"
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

Reference HeroSpot::Judging() const {
    return IsNash(reference) && nash ? reference : Reference::kPowerNumber;
}

bool HeroSpot::IsCorrect(ActionType answer, std::string_view handName) const {
    // The lookup comes first so an unknown hand fails whatever the answer.
    Verdict right = PushFoldRule::GetVerdict(handName, ActiveMPoint());
    if (facing) {
        if ((answer != ActionType::Call && answer != ActionType::Fold) || !IsNash(Judging())) {
            return false;
        }
        return CallAllowed(answer == ActionType::Call, CallFrequency(*nash, facing->HeroBehind(), handName));
    }
    if (answer != ActionType::Bet && answer != ActionType::Fold) {
        return false;
    }
    const Verdict given = answer == ActionType::Bet ? Verdict::AllIn : Verdict::Fold;
    if (IsNash(Judging())) {
        return NashAllows(given, PushFrequency(*nash, handName));
    }
    return given == right;
}

ResultBase HeroSpot::ResultOf(ActionType answer, bool isCorrect, std::vector<Card> hand) const {
    ResultBase record;
    record.answer = answer;
    record.isCorrect = isCorrect;
    record.reference = Judging();
    record.handName = GetHandName(hand);
    record.hand = std::move(hand);
    record.stack = stack;
    record.pot = pot;
    record.backCount = restPlayerCount;
    record.heroPositionNumber = heroPositionNumber;
    record.mPoint = mPoint;
    record.activeMPoint = ActiveMPoint();
    if (facing) {
        record.pusherPositionNumber = facing->pusherPositionNumber;
        if (IsNash(record.reference)) {
            record.nashPush = CallFrequency(*nash, facing->HeroBehind(), record.handName);
        }
    } else if (IsNash(record.reference)) {
        record.nashPush = PushFrequency(*nash, record.handName);
    }
    return record;
}

}  // namespace pushfold
