#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "training/QuestionList.h"

namespace pushfold {

// A question list with nothing to draw from.
class QuestionDrawError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The hero's question hands, drawn from a question list. Each draw flips a
// coin between the all-in and the fold candidates; alreadyHand (the game's
// history) keeps a name from coming back until a side runs short, then
// starts over.
//
// At a threshold of 0 or less every hand is an all-in question: the fold
// side has no candidates at all. Then the coin's pick falls to the other
// side, and only a side that clearing the history would refill counts as
// running short, so the history still keeps names from repeating on the side
// that has questions.
class QuestionDraw {
public:
    QuestionDraw() = delete;

    // One hand for the single-hand game; a side is short when it is empty.
    static std::string DrawOne(const QuestionList& list, std::vector<std::string>& alreadyHand);

    // Four different hands for the four-hand game; a side is short below four
    // names, and starting over writes "問題出し尽くしちゃったﾝｺﾞ" to the log.
    static std::array<std::string, 4> DrawFour(const QuestionList& list,
                                               std::vector<std::string>& alreadyHand);
};

}  // namespace pushfold
