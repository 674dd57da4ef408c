#include "training/VerdictLine.h"

#include "text/FloatText.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold {

std::string VerdictLine::Text(std::string_view handName, int32_t power, float mPoint, int32_t behind,
                              bool answerCorrect, std::string_view language) {
    const bool english = language == "English";
    const float activeMPoint = PushFoldRule::ActiveMPoint(mPoint, behind);
    const std::string mark = answerCorrect ? "✓ " : "✕ ";
    const std::string hand(handName);
    if (power == PowerNumberChart::kInfinity) {
        return mark + hand + (english ? ": power ∞ → always All In" : "：パワー ∞ → 常にオールイン");
    }
    const std::string active = FloatToText(activeMPoint);
    const std::string m = FloatToText(mPoint);
    const std::string n = std::to_string(behind);
    const bool allIn = PushFoldRule::IsAllIn(power, activeMPoint);
    // The chart writes "-" for a hand with no power number; the line says it in words.
    if (power < PowerNumberChart::kLowestShown && !allIn) {
        return mark + hand +
               (english ? ": no power number → Fold (effective M " + active + ", M " + m + " × " + n + " behind)"
                        : "：パワーナンバーなし → フォールド（有効M値 " + active + "、M値 " + m + " × 後ろ" + n + "人）");
    }
    const std::string p = std::to_string(power);
    if (english) {
        std::string comparison =
            allIn ? "effective M " + active + " ≤ power " + p : "power " + p + " < effective M " + active;
        return mark + hand + ": " + comparison + " (M " + m + " × " + n + " behind) → " +
               (allIn ? "All In" : "Fold");
    }
    std::string comparison =
        allIn ? "有効M値 " + active + " ≤ パワー " + p : "パワー " + p + " < 有効M値 " + active;
    return mark + hand + "：" + comparison + "（M値 " + m + " × 後ろ" + n + "人）→ " +
           (allIn ? "オールイン" : "フォールド");
}

std::string VerdictLine::Unmarked(const std::string& line) {
    for (std::string_view mark : {std::string_view("✓ "), std::string_view("✕ ")}) {
        if (line.starts_with(mark)) {
            return line.substr(mark.size());
        }
    }
    return line;
}

std::string VerdictLine::ForLabel(const std::string& line) {
    constexpr std::string_view kRight = "✓ ";
    constexpr std::string_view kWrong = "✕ ";
    if (line.starts_with(kRight)) {
        return "<color=#6fdc8c>✓</color> " + line.substr(kRight.size());
    }
    if (line.starts_with(kWrong)) {
        return "<color=#ff6b6b>×</color> " + line.substr(kWrong.size());
    }
    return line;
}

std::string VerdictLine::ForHand(std::string_view handName, float mPoint, int32_t behind, bool answerCorrect,
                                 std::string_view language) {
    return Text(handName, Setting::powerNumber.at(handName), mPoint, behind, answerCorrect, language);
}

}  // namespace pushfold
