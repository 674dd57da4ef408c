#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "tablerules/ActionType.h"

namespace pushfold {

// A question number outside 1..4, or an answer other than Bet or Fold.
class AnswerError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The tint and tap state of the four-hand game's Next button.
struct NextButtonLook {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool clickable = false;

    bool operator==(const NextButtonLook&) const = default;
};

// The answers of one four-hand spot, questions 1 to 4. Thinking means no
// answer yet; Bet is All In.
class FourAnswers {
public:
    static constexpr int32_t kQuestionCount = 4;

    ActionType Answer(int32_t question) const;
    // A tap on an answer button: the same answer again clears it, the other
    // answer replaces it.
    void Toggle(int32_t question, ActionType choice);
    bool AllAnswered() const;
    // Greyed and not tappable until every question has an answer.
    NextButtonLook NextButton() const;

private:
    static size_t Index(int32_t question);
    std::array<ActionType, kQuestionCount> answers{};
};

}  // namespace pushfold
