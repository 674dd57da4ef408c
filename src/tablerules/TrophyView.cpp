#include "tablerules/TrophyView.h"

#include <array>

#include "training/Trophy.h"
#include "training/TrophyFlag.h"

namespace pushfold {

std::string TrophyView::CountLabel(int32_t handCount) {
    if (handCount < Trophy::baseGameCount) {
        return std::to_string(int64_t{Trophy::baseGameCount} - handCount);
    }
    return "";
}

std::string TrophyView::PercentText(int32_t correctCount, int32_t handCount) {
    if (handCount <= 0) {
        return "0%";
    }
    return std::to_string(int64_t{correctCount} * 100 / handCount) + "%";
}

std::string_view TrophyView::LevelName(int32_t level, Language language) {
    // The trophies' artwork, from the lowest level up.
    static constexpr std::array<LocalizedText, 4> kTrophies = {{
        {"Bronze", "銅"},
        {"Silver", "銀"},
        {"Gold", "金"},
        {"Platinum", "プラチナ"},
    }};
    return kTrophies.at(static_cast<size_t>(Trophy::trophyScore.at(level) > 0 ? level - 1 : 0)).In(language);
}

std::string TrophyView::EarnedText(int32_t level, const RunTally& tally, Language language) {
    // {0} the trophy, {1} right answers, {2} hands, {3} the share right.
    constexpr LocalizedText kEarned{"{0} trophy: {1} of {2} right ({3})",
                                    "{0}トロフィー獲得！ {2}ハンド中{1}ハンド正解（{3}）"};
    return Fill(kEarned.In(language),
                {LevelName(level, language), std::to_string(tally.correctCount),
                 std::to_string(tally.handCount), PercentText(tally.correctCount, tally.handCount)});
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
