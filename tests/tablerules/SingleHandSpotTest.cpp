#include "tablerules/SingleHandSpot.h"

#include <gtest/gtest.h>

#include <memory>

#include "SpotFixture.h"
#include "gametheory/HandClass.h"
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

// CO's equilibrium pushing KTo with the given frequency.
std::shared_ptr<const gametheory::SolvedSpot> Pushing(double kto) {
    auto solved = std::make_shared<gametheory::SolvedSpot>();
    solved->push[static_cast<size_t>(gametheory::ParseClass("KTo"))] = kto;
    return solved;
}

TEST_F(SingleHandSpotTest, UnderNashTheEquilibriumJudgesAndAMixedHandEitherWay) {
    struct Case {
        double frequency;
        ActionType answer;
        bool isCorrect;
    };
    // The rule pushes KTo here (12.48 ≤ 19).
    const Case cases[] = {
        {0, ActionType::Bet, false}, {0, ActionType::Fold, true},   {1, ActionType::Fold, false},
        {0.4, ActionType::Bet, true}, {0.4, ActionType::Fold, true}, {0.4, ActionType::Call, false},
    };
    for (const Case& c : cases) {
        spot.reference = Reference::kNashBubble;
        spot.nash = Pushing(c.frequency);
        SingleHandJudgement judgement = SingleHandSpot::Judge(c.answer, spot, kto);
        EXPECT_EQ(judgement.isCorrect, c.isCorrect) << c.frequency;
        EXPECT_EQ(judgement.record.reference, Reference::kNashBubble);
        EXPECT_EQ(judgement.record.answer, c.answer);
        EXPECT_DOUBLE_EQ(judgement.record.nashPush, c.frequency);
    }
    // Not solved yet, the rule judges, and the record says so.
    spot.nash.reset();
    SingleHandJudgement judgement = SingleHandSpot::Judge(ActionType::Fold, spot, kto);
    EXPECT_FALSE(judgement.isCorrect);
    EXPECT_EQ(judgement.record.reference, Reference::kPowerNumber);
    EXPECT_EQ(judgement.record.nashPush, -1);
}

TEST_F(SingleHandSpotTest, ANashTrophyIsNotThePowerNumbersOne) {
    spot.reference = Reference::kNashChip;
    spot.nash = Pushing(0);
    RunTally tally;
    SingleHandJudgement right = SingleHandSpot::Judge(ActionType::Fold, spot, kto);
    for (int hand = 0; hand < 50; ++hand) {
        SingleHandSpot::Keep(training, right, tally);
    }
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB_NashChip"), 4);
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB"), 0);
}

}  // namespace
}  // namespace pushfold
