#include "tablerules/FourHandSpot.h"

#include "tablerules/HandHistory.h"
#include "training/Reference.h"
#include "training/Setting.h"
#include "training/Trophy.h"

namespace pushfold {

std::optional<FourHandJudgement> FourHandSpot::Judge(const FourAnswers& answers, const HeroSpot& spot,
                                                     const FourHands& heroHands) {
    if (!answers.AllAnswered()) {
        return std::nullopt;
    }
    // Judge all four before keeping any, so a bad hand leaves no half spot.
    FourHandJudgement judgement;
    for (size_t i = 0; i < heroHands.size(); ++i) {
        std::string handName = GetHandName(heroHands[i]);
        const ActionType answer = answers.Answer(static_cast<int32_t>(i) + 1);
        bool correct = spot.IsCorrect(answer, handName);
        judgement.correct[i] = correct;
        judgement.correctByHandName[handName] = correct;
        judgement.records[i] = spot.ResultOf(answer, correct, heroHands[i]);
    }
    return judgement;
}

int32_t FourHandSpot::Keep(Training& training, const FourHandJudgement& judgement, RunTally& tally) {
    HandHistory::AppendAll(training.setting, judgement.records);
    for (const ResultBase& record : judgement.records) {
        training.resultList.InsertFront(record);
        tally.Add(record.isCorrect);
    }
    return Trophy::TrophyCheck_PreFlopTraining(training.trophyFlag,
                                               ReferenceTrophyName(training.setting.trophyName,
                                                                   judgement.records.front().reference),
                                               tally.handCount, tally.correctCount);
}

}  // namespace pushfold
