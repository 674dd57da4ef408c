#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace pushfold {

// The one line that explains a verdict with the hand's own numbers:
// "✕ K9o: power 12 < effective M 12.48 (M 4.16 × 3 behind) → Fold". The
// comparison is written the way the rule decides it: All In when the
// effective M does not exceed the power number ("≤", so a tie reads All In),
// Fold when the power number is below it ("<"); an ∞ hand is always All In,
// and a hand with no power number (the chart's "-") reads "no power number →
// Fold".
// The mark at the front is the player's answer: ✓ right, ✕ wrong.
class VerdictLine {
public:
    VerdictLine() = delete;

    static std::string Text(std::string_view handName, int32_t power, float mPoint, int32_t behind,
                            bool answerCorrect, Language language);
    // The line without its mark, for when another reference judged the answer.
    static std::string Unmarked(const std::string& line);
    // The line for a label: the mark coloured, and ✕ drawn as a red ×, since
    // the label font has no ✕.
    static std::string ForLabel(const std::string& line);
    // The same for a hand of the chart; throws UnknownHandError otherwise.
    static std::string ForHand(std::string_view handName, float mPoint, int32_t behind, bool answerCorrect,
                               Language language);
};

}  // namespace pushfold
