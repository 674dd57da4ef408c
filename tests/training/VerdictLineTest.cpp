#include "training/VerdictLine.h"

#include <gtest/gtest.h>

#include "training/PowerNumberChart.h"

namespace pushfold {
namespace {

TEST(VerdictLine, WritesTheComparisonTheWayTheRuleDecides) {
    struct Case {
        const char* hand;
        int32_t power;
        float mPoint;
        int32_t behind;
        bool correct;
        const char* language;
        const char* line;
    };
    const Case cases[] = {
        {"K9o", 12, 4.16f, 3, false, "English",
         "✕ K9o: power 12 < effective M 12.48 (M 4.16 × 3 behind) → Fold"},
        {"K9o", 12, 4.16f, 3, true, "Japanese",
         "✓ K9o：パワー 12 < 有効M値 12.48（M値 4.16 × 後ろ3人）→ フォールド"},
        // A tie is an All In, and reads as one.
        {"KTo", 12, 4.0f, 3, true, "English", "✓ KTo: effective M 12 ≤ power 12 (M 4 × 3 behind) → All In"},
        {"KTo", 12, 4.0f, 3, false, "Japanese",
         "✕ KTo：有効M値 12 ≤ パワー 12（M値 4 × 後ろ3人）→ オールイン"},
        {"A9o", 27, 4.16f, 8, true, "English",
         "✓ A9o: power 27 < effective M 33.28 (M 4.16 × 8 behind) → Fold"},
        // No power number (the chart's "-") is said in words, not as "power 0".
        {"72o", 0, 4.16f, 2, true, "English",
         "✓ 72o: no power number → Fold (effective M 8.32, M 4.16 × 2 behind)"},
        {"92s", 0, 2.7f, 2, false, "Japanese",
         "✕ 92s：パワーナンバーなし → フォールド（有効M値 5.4、M値 2.7 × 後ろ2人）"},
        // Power 0 against an empty stack still pushes.
        {"72o", 0, 0.0f, 2, true, "English", "✓ 72o: effective M 0 ≤ power 0 (M 0 × 2 behind) → All In"},
        // Infinity is never a comparison, however deep the stack.
        {"AA", PowerNumberChart::kInfinity, 99.5f, 8, true, "English", "✓ AA: power ∞ → always All In"},
        {"AKs", PowerNumberChart::kInfinity, 4.16f, 1, false, "Japanese", "✕ AKs：パワー ∞ → 常にオールイン"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerdictLine::Text(c.hand, c.power, c.mPoint, c.behind, c.correct, LanguageOf(c.language)),
                  c.line)
            << c.hand << " " << c.language;
    }
}

TEST(VerdictLine, ForLabelColoursTheMarkOnly) {
    EXPECT_EQ(VerdictLine::ForLabel("✓ AA: power ∞ → always All In"),
              "<color=#6fdc8c>✓</color> AA: power ∞ → always All In");
    EXPECT_EQ(VerdictLine::ForLabel("✕ AA: power ∞ → always All In"),
              "<color=#ff6b6b>×</color> AA: power ∞ → always All In");
    EXPECT_EQ(VerdictLine::ForLabel("AA ✕ "), "AA ✕ ");
}

TEST(VerdictLine, ForHandTakesThePowerFromTheChart) {
    EXPECT_EQ(VerdictLine::ForHand("K9o", 4.16f, 3, false, Language::English),
              VerdictLine::Text("K9o", 12, 4.16f, 3, false, Language::English));
    EXPECT_THROW(VerdictLine::ForHand("K9x", 4.16f, 3, false, Language::English), UnknownHandError);
}

}  // namespace
}  // namespace pushfold
