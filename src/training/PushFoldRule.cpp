#include "training/PushFoldRule.h"

#include <cmath>
#include <limits>

#include "text/FloatText.h"
#include "training/Setting.h"

namespace pushfold {

int32_t PushFoldRule::Middle(int32_t seatCount, int32_t ante) {
    int64_t middle = int64_t{Setting::smallBlind} + Setting::bigBlind + int64_t{seatCount} * ante;
    if (middle > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (middle < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(middle);
}

float PushFoldRule::MPoint(int32_t stack, int32_t middle) {
    if (middle <= 0) {
        throw EmptyMiddleError("the middle holds " + std::to_string(middle) + " chips; it must be positive");
    }
    // 64 bits so that a stack above 21 million chips cannot overflow the product.
    int64_t hundredths = int64_t{stack} * 100 / middle;
    return static_cast<float>(hundredths) / 100.0f;
}

float PushFoldRule::ActiveMPoint(float mPoint, int32_t restPlayerCount) {
    return mPoint * static_cast<float>(restPlayerCount);
}

int32_t PushFoldRule::QuestionThreshold(float activeMPoint) {
    if (std::isnan(activeMPoint)) {
        return 0;
    }
    // 2^31 is exactly representable; at or past it the value does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (activeMPoint >= kLimit) {
        return std::numeric_limits<int32_t>::max();
    }
    if (activeMPoint < -kLimit) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(activeMPoint);
}

bool PushFoldRule::IsAllIn(int32_t powerNumber, float activeMPoint) {
    return powerNumber == PowerNumberChart::kInfinity || activeMPoint <= static_cast<float>(powerNumber);
}

Verdict PushFoldRule::GetVerdict(std::string_view handName, float activeMPoint) {
    return IsAllIn(Setting::powerNumber.at(handName), activeMPoint) ? Verdict::AllIn : Verdict::Fold;
}

bool PushFoldRule::IsCorrect(Verdict answer, std::string_view handName, float activeMPoint) {
    return answer == GetVerdict(handName, activeMPoint);
}

std::string_view PushFoldRule::VerdictName(Verdict verdict) {
    return verdict == Verdict::AllIn ? "allin" : "fold";
}

}  // namespace pushfold
