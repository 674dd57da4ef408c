#include "tablerules/FourAnswers.h"

#include <algorithm>
#include <string>

namespace pushfold {

size_t FourAnswers::Index(int32_t question) {
    if (question < 1 || question > kQuestionCount) {
        throw AnswerError("no question " + std::to_string(question) + " in a four-hand spot");
    }
    return static_cast<size_t>(question - 1);
}

ActionType FourAnswers::Answer(int32_t question) const {
    return answers[Index(question)];
}

void FourAnswers::Toggle(int32_t question, ActionType choice) {
    if (choice != ActionType::Bet && choice != ActionType::Fold) {
        throw AnswerError("a four-hand answer is All In or Fold");
    }
    ActionType& current = answers[Index(question)];
    current = current == choice ? ActionType::Thinking : choice;
}

bool FourAnswers::AllAnswered() const {
    return std::none_of(answers.begin(), answers.end(),
                        [](ActionType a) { return a == ActionType::Thinking; });
}

NextButtonLook FourAnswers::NextButton() const {
    if (AllAnswered()) {
        return {1.0f, 1.0f, 1.0f, 1.0f, true};
    }
    return {0.7f, 0.7f, 0.7f, 0.7f, false};
}

}  // namespace pushfold
