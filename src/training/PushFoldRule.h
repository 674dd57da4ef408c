#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pushfold {

enum class Verdict { AllIn, Fold };

// A middle of no chips: there is no M point to take.
class EmptyMiddleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The power-number method: All In is right exactly when the effective M point
// does not exceed the hand's power number. A power number of ∞ (999) is an
// all-in at every effective M point, however deep.
class PushFoldRule {
public:
    PushFoldRule() = delete;

    // The chips in the middle before anyone acts: both blinds and every ante.
    static int32_t Middle(int32_t seatCount, int32_t ante);
    // Stack against middle, cut (never rounded) to two decimals. Throws
    // EmptyMiddleError when middle is 0 or less.
    static float MPoint(int32_t stack, int32_t middle);
    static float ActiveMPoint(float mPoint, int32_t restPlayerCount);
    // The effective M point truncated toward zero, as the question lists take
    // it; values past the 32-bit range are clamped, NaN gives 0.
    static int32_t QuestionThreshold(float activeMPoint);

    // Whether a hand of this power number goes all in at the effective M point.
    static bool IsAllIn(int32_t powerNumber, float activeMPoint);
    // Throws UnknownHandError for a name outside the chart.
    static Verdict GetVerdict(std::string_view handName, float activeMPoint);
    static bool IsCorrect(Verdict answer, std::string_view handName, float activeMPoint);
    static std::string_view VerdictName(Verdict verdict);  // "allin" or "fold"
};

}  // namespace pushfold
