#pragma once

#include <string>
#include <vector>

namespace pushfold {

// One question hand: allIn is true for an all-in question, false for a fold question.
struct Question {
    std::string handName;
    bool allIn = false;

    bool operator==(const Question&) const = default;
};

// Every all-in hand at a threshold, strongest first, then the twenty closest
// folds. No hand name repeats.
using QuestionList = std::vector<Question>;

}  // namespace pushfold
