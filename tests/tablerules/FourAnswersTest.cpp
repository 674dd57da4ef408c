#include "tablerules/FourAnswers.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

TEST(FourAnswers, TapsSetSwitchAndClearAnAnswer) {
    struct Case {
        const char* what;
        std::vector<ActionType> taps;
        ActionType expected;
    };
    const Case cases[] = {
        {"one tap", {ActionType::Bet}, ActionType::Bet},
        {"same answer twice clears it", {ActionType::Bet, ActionType::Bet}, ActionType::Thinking},
        {"the other answer replaces it", {ActionType::Bet, ActionType::Fold}, ActionType::Fold},
        {"cleared then chosen again",
         {ActionType::Fold, ActionType::Fold, ActionType::Fold},
         ActionType::Fold},
    };
    for (const Case& c : cases) {
        FourAnswers answers;
        for (ActionType tap : c.taps) {
            answers.Toggle(2, tap);
        }
        EXPECT_EQ(answers.Answer(2), c.expected) << c.what;
        EXPECT_EQ(answers.Answer(1), ActionType::Thinking) << c.what;
    }
}

TEST(FourAnswers, NextButtonWakesWithTheFourthAnswer) {
    FourAnswers answers;
    const NextButtonLook greyed{0.7f, 0.7f, 0.7f, 0.7f, false};
    EXPECT_EQ(answers.NextButton(), greyed);
    answers.Toggle(1, ActionType::Bet);
    answers.Toggle(2, ActionType::Fold);
    answers.Toggle(3, ActionType::Bet);
    EXPECT_FALSE(answers.AllAnswered());
    EXPECT_EQ(answers.NextButton(), greyed);
    answers.Toggle(4, ActionType::Fold);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.NextButton(), (NextButtonLook{1.0f, 1.0f, 1.0f, 1.0f, true}));
    // Clearing one answer greys it again.
    answers.Toggle(4, ActionType::Fold);
    EXPECT_EQ(answers.NextButton(), greyed);
}

TEST(FourAnswers, BadQuestionOrAnswerIsRefused) {
    FourAnswers answers;
    EXPECT_THROW(answers.Toggle(0, ActionType::Bet), AnswerError);
    EXPECT_THROW(answers.Toggle(5, ActionType::Fold), AnswerError);
    EXPECT_THROW(answers.Answer(-1), AnswerError);
    EXPECT_THROW(answers.Toggle(1, ActionType::Call), AnswerError);
    EXPECT_THROW(answers.Toggle(1, ActionType::Thinking), AnswerError);
    EXPECT_FALSE(answers.AllAnswered());
}

}  // namespace
}  // namespace pushfold
