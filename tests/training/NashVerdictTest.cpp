#include "training/NashVerdict.h"

#include <gtest/gtest.h>

#include "gametheory/Cards.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

using gametheory::ParseClass;
using gametheory::SolvedSpot;

// A UTG spot whose range is exactly AA (0.45 % of hands) with the given A9o frequency.
SolvedSpot SpotPushing(double a9o) {
    SolvedSpot solved;
    solved.spot.pusher = 0;
    solved.push[static_cast<size_t>(ParseClass("AA"))] = 1;
    solved.push[static_cast<size_t>(ParseClass("A9o"))] = a9o;
    return solved;
}

TEST(NashVerdict, PureAndMixedFrequencies) {
    struct Case {
        double frequency;
        NashPlay play;
        bool allInRight;
        bool foldRight;
    };
    const Case cases[] = {
        {0, NashPlay::kFold, false, true},        {0.05, NashPlay::kFold, false, true},
        {0.06, NashPlay::kMixed, true, true},     {0.5, NashPlay::kMixed, true, true},
        {0.94, NashPlay::kMixed, true, true},     {0.95, NashPlay::kPush, true, false},
        {1, NashPlay::kPush, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayOf(c.frequency), c.play) << c.frequency;
        EXPECT_EQ(NashAllows(Verdict::AllIn, c.frequency), c.allInRight) << c.frequency;
        EXPECT_EQ(NashAllows(Verdict::Fold, c.frequency), c.foldRight) << c.frequency;
    }
}

TEST(NashVerdict, TheDrillsHeroMapsOntoTheSolversPusher) {
    // UTG at a nine-seat table with 8 behind, 10 BB left after a 0.1 BB ante.
    gametheory::PushFoldSpot utg = NashSpotFor(9, 8, 10000, 4, 100, Reference::kNashChip);
    EXPECT_EQ(utg.players, 9);
    EXPECT_EQ(utg.pusher, 0);
    EXPECT_DOUBLE_EQ(utg.stack, 10.1);
    EXPECT_DOUBLE_EQ(utg.ante, 0.1);
    EXPECT_EQ(utg.payout, gametheory::Payout::kChip);
    // The small blind (position 2) gets its blind back into the stack.
    gametheory::PushFoldSpot sb = NashSpotFor(9, 1, 9500, 2, 100, Reference::kNashBubble);
    EXPECT_EQ(sb.pusher, 7);
    EXPECT_DOUBLE_EQ(sb.stack, 10.1);
    EXPECT_EQ(sb.payout, gametheory::Payout::kBubble);

    EXPECT_EQ(AnteOfMiddle(1500 + 9 * 100, 9), 100);
    EXPECT_EQ(AnteOfMiddle(1500, 9), 0);
    EXPECT_EQ(AnteOfMiddle(1000, 9), 0);
}

// The table's largest pushing stack from UTG with no ante, as the line writes it.
std::string UtgLimit(std::string_view hand) {
    const std::optional<double> limit = gametheory::LargestStack(gametheory::ThresholdFace::kPush, 0, 0, ParseClass(hand));
    return limit ? StackText(*limit) : "?";
}

std::string Replaced(std::string line, std::string_view hand) {
    const size_t at = line.find("{limit}");
    return at == std::string::npos ? line : line.replace(at, 7, UtgLimit(hand));
}

TEST(NashVerdict, LinesForEachPlayInBothLanguages) {
    // The solve below is made up; the "up to" comes from the precomputed table,
    // and only where the two agree at this stack.
    ASSERT_GT(*gametheory::LargestStack(gametheory::ThresholdFace::kPush, 0, 0, ParseClass("A9o")), 2.0);
    ASSERT_LT(*gametheory::LargestStack(gametheory::ThresholdFace::kPush, 0, 0, ParseClass("A9o")), 10.0);
    struct Case {
        const char* hand;
        double frequency;
        int32_t chips;
        std::optional<Verdict> rule;
        Language language;
        gametheory::Payout payout;
        const char* line;
    };
    using gametheory::Payout;
    const Case cases[] = {
        {"A9o", 1, 2049, Verdict::AllIn, Language::English, Payout::kChip,
         "Nash: All In — A9o is pushed from UTG up to {limit}\n(this range: 1.4 % of hands)"},
        {"A9o", 1, 2049, Verdict::AllIn, Language::Japanese, Payout::kChip,
         "ナッシュ：オールイン — A9oはUTGで{limit}までプッシュ\n（このレンジ：全ハンドの1.4 %）"},
        // The rule pushes what the equilibrium folds at this stack: the line says so.
        {"A9o", 0, 10549, Verdict::AllIn, Language::English, Payout::kChip,
         "Nash: Fold — A9o is pushed from UTG only up to {limit}\n(this range: 0.5 % of hands)\n"
         "The rule and Nash part here"},
        {"A9o", 0, 10549, Verdict::AllIn, Language::Japanese, Payout::kChip,
         "ナッシュ：フォールド — A9oをUTGでプッシュするのは{limit}まで\n（このレンジ：全ハンドの0.5 %）\n"
         "ここはルールとナッシュで答えが分かれます"},
        // Past the table's cap, and at no stack at all.
        {"AA", 1, 10549, std::nullopt, Language::English, Payout::kChip,
         "Nash: All In — AA is pushed from UTG at every stack up to 25 BB\n(this range: 0.5 % of hands)"},
        {"AA", 1, 10549, std::nullopt, Language::Japanese, Payout::kChip,
         "ナッシュ：オールイン — AAはUTGで25 BBまでのどのスタックでもプッシュ\n（このレンジ：全ハンドの0.5 %）"},
        {"72o", 0, 10549, std::nullopt, Language::English, Payout::kChip,
         "Nash: Fold — 72o is folded from UTG at every stack\n(this range: 0.5 % of hands)"},
        {"72o", 0, 10549, std::nullopt, Language::Japanese, Payout::kChip,
         "ナッシュ：フォールド — 72oはUTGではどのスタックでもフォールド\n（このレンジ：全ハンドの0.5 %）"},
        // The solve pushes where the table stops short: the line keeps to the stack in front of it.
        {"A9o", 1, 10549, Verdict::AllIn, Language::English, Payout::kChip,
         "Nash: All In — A9o is pushed from UTG at 10.5 BB\n(this range: 1.4 % of hands)"},
        {"A9o", 1, 10549, Verdict::Fold, Language::English, Payout::kChip,
         "Nash: All In — A9o is pushed from UTG at 10.5 BB\n(this range: 1.4 % of hands)\n"
         "The rule and Nash part here"},
        {"A9o", 0, 2049, std::nullopt, Language::Japanese, Payout::kChip,
         "ナッシュ：フォールド — A9oはUTGの2 BBではフォールド\n（このレンジ：全ハンドの0.5 %）"},
        // The table is chip EV only.
        {"A9o", 0, 10549, std::nullopt, Language::English, Payout::kBubble,
         "Nash: Fold — A9o is folded from UTG at 10.5 BB\n(this range: 0.5 % of hands)"},
        // A mixed hand never parts from the rule: either answer is right.
        {"A9o", 0.4, 10549, Verdict::Fold, Language::English, Payout::kChip,
         "Nash: mixed: pushed 40 % of the time — A9o from UTG at 10.5 BB\n(this range: 0.8 % of hands)"},
        {"A9o", 0.4, 10549, Verdict::AllIn, Language::Japanese, Payout::kChip,
         "ナッシュ：混合：40 %の頻度でプッシュ — A9o、UTGの10.5 BB\n（このレンジ：全ハンドの0.8 %）"},
    };
    for (const Case& c : cases) {
        SolvedSpot solved = SpotPushing(0);
        solved.spot.payout = c.payout;
        solved.push[static_cast<size_t>(ParseClass(c.hand))] = c.frequency;
        if (std::string_view(c.hand) == "AA") {
            solved.push[static_cast<size_t>(ParseClass("A9o"))] = 0;
        }
        EXPECT_EQ(NashLine::Text(c.hand, &solved, "UTG", c.chips, c.rule, c.language), Replaced(c.line, c.hand))
            << c.hand << " " << c.frequency << " " << c.chips << " " << LanguageName(c.language);
    }
    EXPECT_EQ(NashLine::Text("A9o", nullptr, "UTG", 10000, Verdict::Fold, Language::English), "Nash: solving…");
    EXPECT_EQ(NashLine::Text("A9o", nullptr, "UTG", 10000, Verdict::Fold, Language::Japanese), "ナッシュ：計算中…");
    const SolvedSpot solved = SpotPushing(1);
    EXPECT_THROW(NashLine::Text("A9x", &solved, "UTG", 10000, std::nullopt, Language::English), gametheory::CardTextError);
}

TEST(NashVerdict, ForLabelColoursOnlyTheParting) {
    EXPECT_EQ(NashLine::ForLabel("Nash: Fold — x\nThe rule and Nash part here"),
              "Nash: Fold — x\n<color=#ffb347>The rule and Nash part here</color>");
    EXPECT_EQ(NashLine::ForLabel("Nash: solving…"), "Nash: solving…");
}

TEST(NashVerdict, PercentKeepsATenthUnderTen) {
    EXPECT_EQ(NashLine::Percent(0.14), "14 %");
    EXPECT_EQ(NashLine::Percent(0.0136), "1.4 %");
    EXPECT_EQ(NashLine::Percent(0.0996), "10 %");
    EXPECT_EQ(NashLine::Percent(0), "0 %");
    EXPECT_EQ(NashLine::Percent(1), "100 %");
}

TEST(NashVerdict, RangesReadAsAPlayerWritesThem) {
    using gametheory::ClassFrequencies;
    using gametheory::ParseRange;
    // A solver's range: the pure classes with traces of the other action.
    auto traced = [](const char* text) {
        ClassFrequencies range = ParseRange(text);
        for (double& frequency : range) {
            frequency = frequency >= 1 ? 0.97 : frequency <= 0 ? 0.03 : frequency;
        }
        return range;
    };
    ClassFrequencies all;
    all.fill(0.999);
    struct Case {
        ClassFrequencies range;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {traced("22+, A2s+, K9s+, A7o+, KTo+"), "22+, A2s+, K9s+, A7o+, KTo+", nullptr},
        {traced("QQ+, AKs"), "QQ+, AKs", nullptr},
        // A class played less than half the time breaks the run it sits in;
        // one played more is in it.
        {traced("22+, A2s+, K9s+, K7s-K2s, K8s:0.4"), "22+, A2s+, K9s+, K7s-K2s", nullptr},
        {traced("22+, A2s+, K9s+, K7s-K2s, K8s:0.5"), "22+, A2s+, K2s+", nullptr},
        {traced(""), "no hand", "なし"},
        {all, "any two", "全ハンド"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NashLine::RangeText(c.range, Language::English), c.english);
        EXPECT_EQ(NashLine::RangeText(c.range, Language::Japanese), c.japanese ? c.japanese : c.english);
    }
}

TEST(NashVerdict, ListsWrapAtTheirCommas) {
    const char* list = "22+, A2s+, K9s+, A7o+, KTo+";
    EXPECT_EQ(NashLine::Wrapped(list, 100), list);
    EXPECT_EQ(NashLine::Wrapped(list, 16), "22+, A2s+, K9s+,\nA7o+, KTo+");
    EXPECT_EQ(NashLine::Wrapped(list, 10), "22+, A2s+,\nK9s+,\nA7o+, KTo+");
    // A piece longer than the width stands alone rather than being cut.
    EXPECT_EQ(NashLine::Wrapped("K8s:0.45, AA", 4), "K8s:0.45,\nAA");
    EXPECT_EQ(NashLine::Wrapped("", 10), "");
}

}  // namespace
}  // namespace pushfold
