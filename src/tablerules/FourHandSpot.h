#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Card.h"
#include "tablerules/FourAnswers.h"
#include "tablerules/HeroSpot.h"
#include "tablerules/ResultBase.h"
#include "tablerules/RunTally.h"
#include "tablerules/Training.h"

namespace pushfold {

// The four question hands of one spot, by question number minus 1.
using FourHands = std::array<std::vector<Card>, FourAnswers::kQuestionCount>;

// The verdicts of one four-hand spot, by question number minus 1.
struct FourHandJudgement {
    std::array<bool, FourAnswers::kQuestionCount> correct{};
    std::array<ResultBase, FourAnswers::kQuestionCount> records;
    std::map<std::string, bool> correctByHandName;  // for the chart marks
};

// Judging the four answers of a spot together, once all four are given.
class FourHandSpot {
public:
    // Nothing while an answer is missing. Throws UnknownHandError or CardError
    // for a question hand that cannot be named or is not in the chart.
    static std::optional<FourHandJudgement> Judge(const FourAnswers& answers, const HeroSpot& spot,
                                                  const FourHands& heroHands);
    // Puts the four records at the front of the result list, question 1
    // first, so the list then starts with question 4, counts them, and then
    // checks the trophy of Setting.trophyName once with the new totals;
    // returns the level the spot earned, 0 for none.
    static int32_t Keep(Training& training, const FourHandJudgement& judgement, RunTally& tally);
};

}  // namespace pushfold
