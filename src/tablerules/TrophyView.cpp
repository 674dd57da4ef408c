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

std::string TrophyView::EarnedText(int32_t level, const RunTally& tally, std::string_view language) {
    // The trophies' artwork, from the lowest level up.
    static constexpr std::array<const char*, 4> kEnglish = {"Bronze", "Silver", "Gold", "Platinum"};
    static constexpr std::array<const char*, 4> kJapanese = {"銅", "銀", "金", "プラチナ"};
    const auto index = static_cast<size_t>(Trophy::trophyScore.at(level) > 0 ? level - 1 : 0);
    const std::string right = std::to_string(tally.correctCount);
    const std::string hands = std::to_string(tally.handCount);
    const std::string percent = PercentText(tally.correctCount, tally.handCount);
    if (language == "English") {
        return std::string(kEnglish[index]) + " trophy: " + right + " of " + hands + " right (" + percent + ")";
    }
    return std::string(kJapanese[index]) + "トロフィー獲得！ " + hands + "ハンド中" + right + "ハンド正解（" + percent +
           "）";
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
