#include "tablerules/HandHistory.h"

#include <gtest/gtest.h>

#include "SpotFixture.h"
#include "tablerules/FourHandSpot.h"
#include "tablerules/SingleHandSpot.h"
#include "tablerules/TableRules.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

class HandHistoryTest : public SpotFixture {
protected:
    HandHistoryTest() : SpotFixture("0_Fix_10BB") {}

    const std::vector<Card> kto = {Card(10, "h"), Card(13, "s")};  // power 19
    const std::vector<Card> k9o = {Card(9, "h"), Card(13, "s")};   // power 12
};

TEST_F(HandHistoryTest, RowCarriesTheSpotAsShownAndTheAnswerGiven) {
    struct Case {
        const std::vector<Card>* hand;
        bool correct;
        const char* answer;
    };
    const Case cases[] = {
        {&kto, true, "allin"},  // 12.48 ≤ 19
        {&kto, false, "fold"},
        {&k9o, true, "fold"},  // 12 < 12.48
        {&k9o, false, "allin"},
    };
    for (const Case& c : cases) {
        const ActionType given = std::string_view(c.answer) == "allin" ? ActionType::Bet : ActionType::Fold;
        HistoryRow row = HandHistory::Row(training.setting, spot.ResultOf(given, c.correct, *c.hand),
                                          "single", 1700000000);
        EXPECT_EQ(row.answer, c.answer) << row.hand;
        EXPECT_EQ(row.correct, c.correct);
        EXPECT_EQ(row.time, 1700000000);
        EXPECT_EQ(row.position, "CO");
        EXPECT_EQ(row.behind, 3);
        EXPECT_EQ(row.stackTenths, 100);
        EXPECT_EQ(row.potTenths, 24);
        EXPECT_EQ(row.mHundredths, 416);
        EXPECT_EQ(row.effectiveMHundredths, 1248);
    }
    EXPECT_EQ(HandHistory::Row(training.setting,
                               spot.ResultOf(ActionType::Bet, true, {Card(1, "h"), Card(1, "s")}), "four", 0)
                  .power,
              PowerNumberChart::kInfinity);
    ResultBase lost = spot.ResultOf(ActionType::Bet, true, kto);
    lost.heroPositionNumber = 42;
    EXPECT_THROW(HandHistory::Row(training.setting, lost, "single", 0), TableError);
    // The row keeps what judged it: the power number unless the record says otherwise.
    ResultBase judged = spot.ResultOf(ActionType::Fold, true, kto);
    EXPECT_EQ(HandHistory::Row(training.setting, judged, "single", 0).reference, "power");
    judged.reference = Reference::kNashFinal;
    EXPECT_EQ(HandHistory::Row(training.setting, judged, "single", 0).reference, "final");
}

// The row takes what the record says was shown and answered; it works
// neither out again from the chips or the verdict.
TEST_F(HandHistoryTest, RowCopiesTheAnswerAndTheMPointOfTheRecord) {
    ResultBase record = spot.ResultOf(ActionType::Fold, false, kto);
    record.mPoint = 5.5f;
    const HistoryRow row = HandHistory::Row(training.setting, record, "single", 0);
    EXPECT_EQ(row.answer, "fold");
    EXPECT_EQ(row.mHundredths, 550);
    record.answer = ActionType::Bet;
    EXPECT_EQ(HandHistory::Row(training.setting, record, "single", 0).answer, "allin");
}

TEST_F(HandHistoryTest, EveryJudgedHandIsRecordedUnderItsDrill) {
    RunTally tally;
    training.setting.selectMode = Drill::Single;
    SingleHandSpot::Keep(training, SingleHandSpot::Judge(ActionType::Bet, spot, kto), tally);
    training.setting.selectMode = Drill::Mistakes;
    SingleHandSpot::Keep(training, SingleHandSpot::Judge(ActionType::Bet, spot, k9o), tally);
    training.setting.selectMode = Drill::FourHands;
    FourAnswers answers;
    for (int32_t q = 1; q <= 4; ++q) {
        answers.Toggle(q, ActionType::Fold);
    }
    FourHands hands = {kto, k9o, std::vector<Card>{Card(1, "h"), Card(1, "s")},
                       std::vector<Card>{Card(2, "h"), Card(7, "s")}};
    FourHandSpot::Keep(training, *FourHandSpot::Judge(answers, spot, hands), tally);

    std::vector<HistoryRow> rows = History::Get().All();
    ASSERT_EQ(rows.size(), 6u);
    const char* drills[] = {"single", "mistakes", "four", "four", "four", "four"};
    const char* handNames[] = {"KTo", "K9o", "KTo", "K9o", "AA", "72o"};
    const bool correct[] = {true, false, false, true, false, true};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].drill, drills[i]) << i;
        EXPECT_EQ(rows[i].hand, handNames[i]) << i;
        EXPECT_EQ(rows[i].correct, correct[i]) << i;
    }
}

}  // namespace
}  // namespace pushfold
