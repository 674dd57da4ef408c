#include "tablerules/SingleHandSpot.h"

#include "tablerules/HandHistory.h"
#include "training/Reference.h"
#include "training/Setting.h"
#include "training/Trophy.h"

namespace pushfold {

SingleHandJudgement SingleHandSpot::Judge(ActionType answer, const HeroSpot& spot,
                                          const std::vector<Card>& heroHand) {
    SingleHandJudgement judgement;
    judgement.isCorrect = spot.IsCorrect(answer, GetHandName(heroHand));
    judgement.mark = MarkFor(answer, judgement.isCorrect);
    judgement.record = spot.ResultOf(answer, judgement.isCorrect, heroHand);
    return judgement;
}

int32_t SingleHandSpot::Keep(Training& training, const SingleHandJudgement& judgement, RunTally& tally) {
    HandHistory::Append(training.setting, judgement.record);
    // A hand answered with the chart open is practice: in the history, marked,
    // but not in the run's score or toward a trophy.
    if (judgement.record.sawChart) {
        return 0;
    }
    training.resultList.InsertFront(judgement.record);
    tally.Add(judgement.isCorrect);
    // The mistakes drill asks only missed spots: no trophy is won or lost there.
    if (training.setting.selectMode == Drill::Mistakes) {
        return 0;
    }
    return Trophy::TrophyCheck_PreFlopTraining(training.trophyFlag,
                                               ReferenceTrophyName(training.setting.trophyName, judgement.record.reference),
                                               tally.handCount, tally.correctCount);
}

}  // namespace pushfold
