#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "SpotFixture.h"
#include "gametheory/HandClass.h"
#include "platform/HistoryStore.h"
#include "tablerules/HandHistory.h"
#include "tablerules/MistakeDrill.h"
#include "tablerules/TableRules.h"
#include "tablerules/TableTexts.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

class FacingPush : public SpotFixture {
protected:
    FacingPush() : SpotFixture("Call_3_Fix_10BB") {}

    // The big blind with 10 BB after a 0.1 BB ante, UTG all in; the
    // equilibrium (made by hand) calls aces only.
    HeroSpot CallSpotOf(const CallSpot& call) {
        HeroSpot hero = HeroSpot::Take(call.ToCall(), 9 * call.ante, 0,
                                       call.heroPositionNumber);
        hero.facing = call;
        hero.pot = call.PotBeforeCall();
        hero.reference = Reference::kNashChip;
        auto solved = std::make_shared<gametheory::SolvedSpot>();
        solved->spot = call.SolverSpot(Reference::kNashChip);
        solved->push[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
        gametheory::ClassFrequencies calls{};
        calls[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
        solved->call.assign(8, calls);
        hero.nash = solved;
        return hero;
    }
    const CallSpot bbVsUtg{9, 4, 3, 10100, 100};
    const std::vector<Card> aces = {Card(1, "s"), Card(1, "h")};
    const std::vector<Card> sevenDeuce = {Card(7, "s"), Card(2, "h")};
};

TEST_F(FacingPush, CallAndFoldAreJudgedByTheCallRange) {
    const HeroSpot hero = CallSpotOf(bbVsUtg);
    EXPECT_TRUE(hero.IsCorrect(ActionType::Call, "AA"));
    EXPECT_FALSE(hero.IsCorrect(ActionType::Fold, "AA"));
    EXPECT_TRUE(hero.IsCorrect(ActionType::Fold, "72o"));
    EXPECT_FALSE(hero.IsCorrect(ActionType::Call, "72o"));
    // Facing a push there is nothing to push.
    EXPECT_FALSE(hero.IsCorrect(ActionType::Bet, "AA"));
    // Until the equilibrium is known nothing is right.
    HeroSpot unsolved = hero;
    unsolved.nash.reset();
    EXPECT_FALSE(unsolved.IsCorrect(ActionType::Call, "AA"));
}

// The record becomes a row of drill "call" that names both seats, and the
// mistakes drill deals the same spot again from it.
TEST_F(FacingPush, AMissedCallComesBackAsTheSameSpot) {
    const CallSpot spots[] = {bbVsUtg, {9, 1, 2, 5100, 100}, {9, 2, 3, 15000, 0}};
    for (const CallSpot& call : spots) {
        const HeroSpot hero = CallSpotOf(call);
        const ResultBase record = hero.ResultOf(ActionType::Call, false, sevenDeuce);
        EXPECT_EQ(record.pusherPositionNumber, call.pusherPositionNumber);
        EXPECT_EQ(record.nashPush, 0);
        const HistoryRow row = HandHistory::Row(training.setting, record, "call", 0);
        EXPECT_EQ(row.position, TableTexts::PositionName(training.setting, call.heroPositionNumber) + " vs " +
                                    TableTexts::PositionName(training.setting, call.pusherPositionNumber));
        EXPECT_EQ(row.answer, "call");
        EXPECT_EQ(HistoryRowProblem(row), "");

        MistakeSpots missed;
        missed.Answer(row);
        ASSERT_EQ(missed.spots().size(), 1u);
        const DrillHand again = MistakeDrill::Plan(missed.spots().front(), 9);
        EXPECT_EQ(again.positionNumber, call.heroPositionNumber) << row.position;
        EXPECT_EQ(again.pusherPositionNumber, call.pusherPositionNumber) << row.position;
        EXPECT_EQ(again.heroChips, call.chips) << row.position;
        EXPECT_EQ(again.antePercent, call.ante) << row.position;
        EXPECT_EQ(again.handName, "72o");
        EXPECT_EQ(again.reference, ParseReferenceHistoryName(row.reference)) << row.reference;
    }
    const HistoryRow folded =
        HandHistory::Row(training.setting, CallSpotOf(bbVsUtg).ResultOf(ActionType::Fold, true, aces), "call", 0);
    EXPECT_EQ(folded.answer, "fold");
}

TEST(FacingPushButton, TheHeroIsNeverFirstToActAndMaySitInTheBigBlind) {
    int32_t button = 0;
    std::set<int32_t> seen;
    for (int hand = 0; hand < 18; ++hand) {
        button = TableRules::NextFacingPushButtonPosition(button, 9, 0);
        const int32_t hero = TableRules::PositionNumber(1, button, 9);
        EXPECT_NE(hero, 4) << "hand " << hand;
        seen.insert(hero);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 5, 6, 7, 8, 9}));
    for (const int32_t fixed : {3, 2, 9}) {
        EXPECT_EQ(TableRules::PositionNumber(1, TableRules::NextFacingPushButtonPosition(5, 9, fixed), 9), fixed);
    }
    EXPECT_THROW(TableRules::NextFacingPushButtonPosition(1, 2, 0), TableError);
}

}  // namespace
}  // namespace pushfold
