#pragma once

#include <vector>

#include "core/Card.h"
#include "table/rules/ActionType.h"
#include "table/rules/HeroSpot.h"
#include "table/rules/ResultBase.h"
#include "table/rules/RunTally.h"
#include "table/rules/VerdictMark.h"

namespace pushfold {

// The verdict on the single-hand game's answer.
struct SingleHandJudgement {
    bool isCorrect = false;
    VerdictMark mark = VerdictMark::None;
    ResultBase record;
};

// Judging and recording the hero's one answer of a hand.
class SingleHandSpot {
public:
    // Throws UnknownHandError or CardError for a hand that cannot be named
    // or is not in the chart.
    static SingleHandJudgement Judge(ActionType answer, const HeroSpot& spot,
                                     const std::vector<Card>& heroHand);
    // Puts the record at the front of the result list, counts it and checks
    // the trophy of Setting.trophyName with the new totals.
    static void Record(const SingleHandJudgement& judgement, RunTally& tally);
};

}  // namespace pushfold
