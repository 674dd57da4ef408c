#include "training/VerdictLine.h"

#include "text/FloatText.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

// {0} the mark, {1} the hand; then {2} power, {3} effective M, {4} M, {5} players behind.
constexpr LocalizedText kInfinityLine{"{0}{1}: power ∞ → always All In", "{0}{1}：パワー ∞ → 常にオールイン"};
constexpr LocalizedText kAllInLine{"{0}{1}: effective M {3} ≤ power {2} (M {4} × {5} behind) → All In",
                                   "{0}{1}：有効M値 {3} ≤ パワー {2}（M値 {4} × 後ろ{5}人）→ オールイン"};
constexpr LocalizedText kFoldLine{"{0}{1}: power {2} < effective M {3} (M {4} × {5} behind) → Fold",
                                  "{0}{1}：パワー {2} < 有効M値 {3}（M値 {4} × 後ろ{5}人）→ フォールド"};
constexpr LocalizedText kNoPowerLine{"{0}{1}: no power number → Fold (effective M {3}, M {4} × {5} behind)",
                                     "{0}{1}：パワーナンバーなし → フォールド（有効M値 {3}、M値 {4} × 後ろ{5}人）"};

}  // namespace

std::string VerdictLine::Text(std::string_view handName, int32_t power, float mPoint, int32_t behind,
                              bool answerCorrect, Language language) {
    const float activeMPoint = PushFoldRule::ActiveMPoint(mPoint, behind);
    const std::string_view mark = answerCorrect ? "✓ " : "✕ ";
    if (power == PowerNumberChart::kInfinity) {
        return Fill(kInfinityLine.In(language), {mark, handName});
    }
    const bool allIn = PushFoldRule::IsAllIn(power, activeMPoint);
    // The chart writes "-" for a hand with no power number; the line says it in words.
    const LocalizedText& line = power < PowerNumberChart::kLowestShown && !allIn ? kNoPowerLine
                                : allIn                                          ? kAllInLine
                                                                                 : kFoldLine;
    return Fill(line.In(language), {mark, handName, std::to_string(power), FloatToText(activeMPoint),
                                    FloatToText(mPoint), std::to_string(behind)});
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
                                 Language language) {
    return Text(handName, Setting::powerNumber.at(handName), mPoint, behind, answerCorrect, language);
}

}  // namespace pushfold
