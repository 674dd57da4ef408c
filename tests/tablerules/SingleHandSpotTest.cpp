#include "tablerules/SingleHandSpot.h"

#include <gtest/gtest.h>

#include <memory>

#include "SpotFixture.h"
#include "platform/Log.h"
#include "tablerules/ResultList.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

class SingleHandSpotTest : public SpotFixture {
protected:
    SingleHandSpotTest() : SpotFixture("0_Fix_10BB") {}

    const std::vector<Card> kto = {Card(10, "h"), Card(13, "s")};  // power 19
};

TEST_F(SingleHandSpotTest, AnswerGetsVerdictMarkAndRecord) {
    struct Case {
        ActionType answer;
        bool isCorrect;
        VerdictMark mark;
    };
    const Case cases[] = {
        {ActionType::Bet, true, VerdictMark::MaruAllIn},
        {ActionType::Fold, false, VerdictMark::BatsuFold},
        {ActionType::Call, false, VerdictMark::None},
    };
    for (const Case& c : cases) {
        SingleHandJudgement judgement = SingleHandSpot::Judge(c.answer, spot, kto);
        EXPECT_EQ(judgement.isCorrect, c.isCorrect);
        EXPECT_EQ(judgement.mark, c.mark);
        EXPECT_EQ(judgement.record.isCorrect, c.isCorrect);
        EXPECT_EQ(judgement.record.handName, "KTo");
        EXPECT_EQ(judgement.record.hand, kto);
    }
    EXPECT_THROW(SingleHandSpot::Judge(ActionType::Bet, spot, {Card(1, "s")}), CardError);
}

TEST_F(SingleHandSpotTest, RecordsCountAndEarnTheTrophyAtFifty) {
    RunTally tally;
    SingleHandJudgement right = SingleHandSpot::Judge(ActionType::Bet, spot, kto);
    for (int hand = 0; hand < 49; ++hand) {
        EXPECT_EQ(SingleHandSpot::Keep(training, right, tally), 0);
    }
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB"), 0);
    EXPECT_EQ(SingleHandSpot::Keep(training, right, tally), 4) << "the answer that earns it says so";
    EXPECT_EQ(tally.handCount, 50);
    EXPECT_EQ(tally.correctCount, 50);
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB"), 4);
    EXPECT_EQ(training.trophyFlag.getTrophy, 4);

    EXPECT_EQ(SingleHandSpot::Keep(training, SingleHandSpot::Judge(ActionType::Fold, spot, kto), tally), 0);
    EXPECT_EQ(tally.correctCount, 50);
    ASSERT_EQ(training.resultList.result().size(), 51u);
    EXPECT_FALSE(training.resultList.result().front().isCorrect);  // newest first
}

}  // namespace
}  // namespace pushfold
