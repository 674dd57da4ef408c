#include "tablerules/TrophyView.h"

#include "training/Trophy.h"
#include "training/TrophyFlag.h"

namespace pushfold {

std::string TrophyView::CountLabel(int32_t handCount) {
    if (handCount < Trophy::baseGameCount) {
        return std::to_string(int64_t{Trophy::baseGameCount} - handCount);
    }
    return "";
}

std::string TrophyView::EarnedText(int32_t level, std::string_view language) {
    const std::string hands = std::to_string(Trophy::baseGameCount);
    const std::string score = std::to_string(Trophy::trophyScore.at(level));
    if (language == "English") {
        return "Trophy earned: " + hands + " hands at " + score + " %!";
    }
    return "トロフィー獲得！ " + hands + "ハンドで正解率" + score + "%";
}

TrophyMarks TrophyView::MarksForLevel(int32_t level) {
    TrophyMarks marks;
    marks.trophy1 = level == 0 || level == 1;
    marks.trophy2 = level == 2;
    marks.trophy3 = level == 3;
    marks.trophy4 = level == 4;
    marks.batsu = level == 0;
    return marks;
}

std::optional<TrophyMarks> TrophyView::RunningMarks(const TrophyFlag& flag, int32_t handCount,
                                                    int32_t correctCount) {
    if (flag.getTrophy != 0) {
        return std::nullopt;
    }
    return MarksForLevel(Trophy::NowRunningLevel(handCount, correctCount));
}

}  // namespace pushfold
