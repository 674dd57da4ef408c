#include "tablerules/FourHandSpot.h"

#include <gtest/gtest.h>

#include <memory>

#include "SpotFixture.h"
#include "platform/HistoryStore.h"
#include "platform/Log.h"
#include "platform/MemoryHistory.h"
#include "tablerules/ResultList.h"
#include "tablerules/VerdictMark.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

class FourHandSpotTest : public SpotFixture {
protected:
    FourHandSpotTest() : SpotFixture("9_Fix_10BB") {}

    FourHands hands = {{
        {Card(13, "s"), Card(10, "h")},  // KTo, 19: all in
        {Card(12, "d"), Card(9, "c")},   // Q9o, 9: fold
        {Card(1, "h"), Card(2, "s")},    // A2o, 15: all in
        {Card(7, "c"), Card(2, "d")},    // 72o, 0: fold
    }};

    static FourAnswers Answered(ActionType a1, ActionType a2, ActionType a3, ActionType a4) {
        FourAnswers answers;
        answers.Toggle(1, a1);
        answers.Toggle(2, a2);
        answers.Toggle(3, a3);
        answers.Toggle(4, a4);
        return answers;
    }
};

TEST_F(FourHandSpotTest, JudgesEachQuestionByTheRule) {
    auto judgement = FourHandSpot::Judge(
        Answered(ActionType::Bet, ActionType::Bet, ActionType::Fold, ActionType::Fold), spot, hands);
    ASSERT_TRUE(judgement.has_value());
    EXPECT_EQ(judgement->correct, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(judgement->correctByHandName,
              (std::map<std::string, bool>{{"KTo", true}, {"Q9o", false}, {"A2o", false}, {"72o", true}}));
    EXPECT_EQ(MarkFor(ActionType::Fold, judgement->correct[2]), VerdictMark::BatsuFold);
    const ResultBase& second = judgement->records[1];
    EXPECT_EQ(second.handName, "Q9o");
    EXPECT_EQ(second.hand, hands[1]);
    EXPECT_EQ(second.stack, 10000);
    EXPECT_EQ(second.pot, 2400);
    EXPECT_EQ(second.backCount, 3);
    EXPECT_EQ(second.heroPositionNumber, 9);
    EXPECT_FLOAT_EQ(second.activeMPoint, 4.16f * 3.0f);
}

TEST_F(FourHandSpotTest, NothingIsJudgedWhileAnAnswerIsMissing) {
    FourAnswers answers = Answered(ActionType::Bet, ActionType::Bet, ActionType::Fold, ActionType::Fold);
    answers.Toggle(3, ActionType::Fold);  // cleared again
    EXPECT_FALSE(FourHandSpot::Judge(answers, spot, hands).has_value());
}

TEST_F(FourHandSpotTest, RecordsGoNewestFirstAndAreCounted) {
    RunTally tally;
    FourAnswers allIn = Answered(ActionType::Bet, ActionType::Bet, ActionType::Bet, ActionType::Bet);
    for (int spots = 0; spots < 4; ++spots) {
        auto judgement = FourHandSpot::Judge(allIn, spot, hands);
        ASSERT_TRUE(judgement.has_value());
        FourHandSpot::Keep(training, *judgement, tally);
    }
    EXPECT_EQ(tally.handCount, 16);
    EXPECT_EQ(tally.correctCount, 8);
    ASSERT_EQ(training.resultList.result().size(), 16u);
    EXPECT_EQ(training.resultList.result()[0].handName, "72o");  // question 4 of the last spot
    EXPECT_EQ(training.resultList.result()[3].handName, "KTo");
}

// A history that counts how the spot reaches it.
class CallCountingHistory : public MemoryHistory {
public:
    std::vector<size_t> calls;
    void AppendAll(std::span<const HistoryRow> rows) override {
        calls.push_back(rows.size());
        MemoryHistory::AppendAll(rows);
    }
};

TEST_F(FourHandSpotTest, TheFourHandsGoIntoTheHistoryInOneWrite) {
    auto owned = std::make_unique<CallCountingHistory>();
    CallCountingHistory& history = *owned;
    History::Install(std::move(owned));
    auto judgement = FourHandSpot::Judge(
        Answered(ActionType::Bet, ActionType::Fold, ActionType::Bet, ActionType::Fold), spot, hands);
    ASSERT_TRUE(judgement.has_value());
    RunTally tally;
    FourHandSpot::Keep(training, *judgement, tally);
    EXPECT_EQ(history.calls, std::vector<size_t>{4}) << "a killed app would keep part of the spot";
    ASSERT_EQ(history.All().size(), 4u);
    EXPECT_EQ(history.All()[3].hand, "72o");
}

TEST_F(FourHandSpotTest, TrophyIsCheckedOncePerSpotFirstAt52Hands) {
    FourAnswers right = Answered(ActionType::Bet, ActionType::Fold, ActionType::Bet, ActionType::Fold);
    RunTally tally;
    while (tally.handCount < 48) {
        EXPECT_EQ(FourHandSpot::Keep(training, *FourHandSpot::Judge(right, spot, hands), tally), 0);
    }
    EXPECT_EQ(UserData::GetTrophyLevel("9_Fix_10BB"), 0);
    // Two right, then two wrong: 50 of 50 after the second answer would be
    // level 4, but the spot counts only as a whole: 50 of 52 (96 %) is level 3.
    FourAnswers twoWrong = Answered(ActionType::Bet, ActionType::Fold, ActionType::Fold, ActionType::Bet);
    EXPECT_EQ(FourHandSpot::Keep(training, *FourHandSpot::Judge(twoWrong, spot, hands), tally), 3);
    EXPECT_EQ(tally.handCount, 52);
    EXPECT_EQ(tally.correctCount, 50);
    EXPECT_EQ(UserData::GetTrophyLevel("9_Fix_10BB"), 3);
    EXPECT_EQ(training.trophyFlag.getTrophy, 3);
}

TEST_F(FourHandSpotTest, BadQuestionHandKeepsNothing) {
    hands[2] = {Card(1, "h")};
    EXPECT_THROW(
        FourHandSpot::Judge(Answered(ActionType::Bet, ActionType::Bet, ActionType::Bet, ActionType::Bet),
                            spot, hands),
        CardError);
    EXPECT_TRUE(training.resultList.result().empty());
}

}  // namespace
}  // namespace pushfold
