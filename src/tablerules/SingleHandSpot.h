#pragma once

#include <vector>

#include "core/Card.h"
#include "tablerules/ActionType.h"
#include "tablerules/HeroSpot.h"
#include "tablerules/ResultBase.h"
#include "tablerules/RunTally.h"
#include "tablerules/Training.h"
#include "tablerules/VerdictMark.h"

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
    // Puts the record at the front of the run's result list, counts it and
    // checks the trophy of Setting.trophyName with the new totals; returns
    // the level this answer earned, 0 for none.
    static int32_t Keep(Training& training, const SingleHandJudgement& judgement, RunTally& tally);
};

}  // namespace pushfold
