#include "tablerules/FourHandSpot.h"

#include "tablerules/HandHistory.h"
#include "tablerules/ResultList.h"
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
        bool correct = spot.IsCorrect(answers.answer(static_cast<int32_t>(i) + 1), handName);
        judgement.correct[i] = correct;
        judgement.correctByHandName[handName] = correct;
        judgement.records[i] = spot.Record(correct, heroHands[i]);
    }
    return judgement;
}

int32_t FourHandSpot::Record(const FourHandJudgement& judgement, RunTally& tally) {
    HandHistory::RecordAll(judgement.records);
    for (const ResultBase& record : judgement.records) {
        ResultList::InsertFront(record);
        tally.Add(record.isCorrect);
    }
    return Trophy::TrophyCheck_PreFlopTraining(Setting::trophyName, tally.handCount, tally.correctCount);
}

}  // namespace pushfold
