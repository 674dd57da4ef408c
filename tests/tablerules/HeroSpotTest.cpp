#include "tablerules/HeroSpot.h"

#include <gtest/gtest.h>

#include "tablerules/SeatState.h"
#include "tablerules/TableRules.h"
#include "tablerules/VerdictMark.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"

namespace pushfold {
namespace {

constexpr int32_t kNineAntes = 900;  // 9 seats, ante 100

TEST(HeroSpot, MPointIsCutToTwoDecimals) {
    struct Case {
        int32_t chips;
        int32_t rest;
        float mPoint;
        int32_t threshold;
    };
    const Case cases[] = {
        {10000, 3, 4.16f, 12},                        // 1000000 / 2400 = 416
        {12000, 3, 5.0f, 15},  {23999, 1, 9.99f, 9},  // not rounded up to 10
        {9500, 1, 3.95f, 3},   {10000, 0, 4.16f, 0},  // big blind: nobody behind
        {0, 8, 0.0f, 0},
    };
    for (const Case& c : cases) {
        HeroSpot spot = HeroSpot::Take(c.chips, kNineAntes, c.rest, 9);
        EXPECT_EQ(spot.pot, 2400);
        EXPECT_FLOAT_EQ(spot.mPoint, c.mPoint) << c.chips;
        EXPECT_FLOAT_EQ(spot.ActiveMPoint(), c.mPoint * static_cast<float>(c.rest)) << c.chips;
        EXPECT_EQ(spot.QuestionThreshold(), c.threshold) << c.chips;
    }
}

TEST(HeroSpot, VerdictComparesEffectiveMPointWithPowerNumber) {
    struct Case {
        const char* what;
        int32_t chips;
        int32_t rest;
        const char* handName;
        bool betCorrect;
    };
    const Case cases[] = {
        {"CO 10BB, power 19", 10000, 3, "KTo", true},
        {"CO 10BB, power 9", 10000, 3, "Q9o", false},
        {"CO 10BB, power 15", 10000, 3, "A2o", true},
        {"SB, power 7", 9500, 1, "T4s", true},
        {"SB, power 3", 9500, 1, "J3o", false},
        {"equality counts for all in", 12000, 3, "A2o", true},
        {"big blind with a zero hand", 10000, 0, "72o", true},
        {"999 hand at the deepest stack", 99000, 8, "AA", true},
    };
    for (const Case& c : cases) {
        HeroSpot spot = HeroSpot::Take(c.chips, kNineAntes, c.rest, 9);
        EXPECT_EQ(spot.IsCorrect(ActionType::Bet, c.handName), c.betCorrect) << c.what;
        EXPECT_EQ(spot.IsCorrect(ActionType::Fold, c.handName), !c.betCorrect) << c.what;
        // Only Fold and Bet can ever be right.
        EXPECT_FALSE(spot.IsCorrect(ActionType::Call, c.handName)) << c.what;
        EXPECT_FALSE(spot.IsCorrect(ActionType::Thinking, c.handName)) << c.what;
    }
}

TEST(HeroSpot, UnknownHandOrEmptyMiddleFails) {
    HeroSpot spot = HeroSpot::Take(10000, kNineAntes, 3, 9);
    EXPECT_THROW(spot.IsCorrect(ActionType::Bet, "AAx"), UnknownHandError);
    EXPECT_THROW(spot.IsCorrect(ActionType::Call, "ZZ"), UnknownHandError);
    EXPECT_THROW(HeroSpot::Take(10000, -1500, 3, 9), EmptyMiddleError);
}

TEST(HeroSpot, SmallBlindHeroPaysBlindBeforeTheMPoint) {
    // Button on seat 9 puts the hero in the small blind.
    const int32_t button = 9;
    SeatState hero;
    hero.Initialize(1, button, 9);
    hero.SetChip(10100);
    hero.PayAnte(100);
    ASSERT_EQ(TableRules::SmallBlindSeat(button, 9), hero.playerId);
    hero.PayBrind(500);

    HeroSpot spot = HeroSpot::Take(hero.chipCount, kNineAntes, TableRules::RestPlayerCount(button, 9),
                                   hero.positionNumber);
    EXPECT_EQ(spot.stack, 9500);
    EXPECT_FLOAT_EQ(spot.mPoint, 3.95f);
    EXPECT_EQ(spot.restPlayerCount, 1);
    EXPECT_EQ(spot.heroPositionNumber, 2);

    hero.DealCard(Card(10, "s"));
    hero.DealCard(Card(4, "s"));
    ResultBase record = spot.ResultOf(ActionType::Bet, true, hero.hand);
    EXPECT_EQ(record.answer, ActionType::Bet);
    EXPECT_FLOAT_EQ(record.mPoint, 3.95f);
    EXPECT_EQ(record.stack, 9500);
    EXPECT_EQ(record.pot, 2400);
    EXPECT_EQ(record.backCount, 1);
    EXPECT_EQ(record.heroPositionNumber, 2);
    EXPECT_EQ(record.handName, "T4s");
    EXPECT_EQ(record.hand, hero.hand);
    EXPECT_FLOAT_EQ(record.activeMPoint, 3.95f);
    EXPECT_TRUE(record.isCorrect);
}

TEST(HeroSpot, RecordNeedsTwoCards) {
    HeroSpot spot = HeroSpot::Take(10000, kNineAntes, 3, 9);
    EXPECT_THROW(spot.ResultOf(ActionType::Fold, true, {Card(1, "s")}), CardError);
}

TEST(VerdictMark, OneMarkPerJudgedAnswer) {
    EXPECT_EQ(MarkFor(ActionType::Bet, true), VerdictMark::MaruAllIn);
    EXPECT_EQ(MarkFor(ActionType::Bet, false), VerdictMark::BatsuAllIn);
    EXPECT_EQ(MarkFor(ActionType::Fold, true), VerdictMark::MaruFold);
    EXPECT_EQ(MarkFor(ActionType::Fold, false), VerdictMark::BatsuFold);
    EXPECT_EQ(MarkFor(ActionType::Call, false), VerdictMark::None);
}

}  // namespace
}  // namespace pushfold
