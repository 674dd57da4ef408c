#include "tablerules/TrophyView.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "training/TrophyFlag.h"

namespace pushfold {
namespace {

TEST(TrophyView, CountLabelRunsDownToEmpty) {
    EXPECT_EQ(TrophyView::CountLabel(0), "50");
    EXPECT_EQ(TrophyView::CountLabel(49), "1");
    EXPECT_EQ(TrophyView::CountLabel(50), "");
    EXPECT_EQ(TrophyView::CountLabel(52), "");
}

// The notice names the trophy and the run's real score, in the one percent
// style of every screen (cut to a whole percent, no space).
TEST(TrophyView, EarnedTextNamesTheTrophyAndTheRealScore) {
    struct Case {
        int32_t level;
        RunTally tally;
        const char* language;
        const char* text;
    };
    for (const Case& c : {
             Case{2, {50, 46}, "English", "Silver trophy: 46 of 50 right (92%)"},
             Case{1, {50, 43}, "English", "Bronze trophy: 43 of 50 right (86%)"},
             Case{3, {52, 51}, "English", "Gold trophy: 51 of 52 right (98%)"},
             Case{4, {50, 50}, "English", "Platinum trophy: 50 of 50 right (100%)"},
             Case{2, {53, 48}, "English", "Silver trophy: 48 of 53 right (90%)"},  // 90.56: cut, not rounded
             Case{3, {50, 48}, "Japanese", "金トロフィー獲得！ 50ハンド中48ハンド正解（96%）"},
         }) {
        EXPECT_EQ(TrophyView::EarnedText(c.level, c.tally, LanguageOf(c.language)), c.text);
    }
    EXPECT_EQ(TrophyView::EarnedText(2, {50, 46}, LanguageOf("")),
              TrophyView::EarnedText(2, {50, 46}, LanguageOf("Japanese")));
    EXPECT_THROW(TrophyView::EarnedText(0, {50, 50}, LanguageOf("English")), std::out_of_range);
    EXPECT_THROW(TrophyView::EarnedText(5, {50, 50}, LanguageOf("English")), std::out_of_range);
    EXPECT_EQ(TrophyView::PercentText(0, 0), "0%");
}

TEST(TrophyView, MarksByLevel) {
    struct Case {
        int32_t level;
        TrophyMarks marks;
    };
    const Case cases[] = {
        {0, {true, false, false, false, true}},
        {1, {true, false, false, false, false}},
        {2, {false, true, false, false, false}},
        {3, {false, false, true, false, false}},
        {4, {false, false, false, true, false}},
        {5, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrophyView::MarksForLevel(c.level), c.marks) << "level " << c.level;
    }
}

TEST(TrophyView, RunningMarksWaitForAnAnnouncedTrophy) {
    TrophyFlag flag;
    EXPECT_EQ(TrophyView::RunningMarks(flag, 0, 0), TrophyView::MarksForLevel(4));  // before the first answer
    EXPECT_EQ(TrophyView::RunningMarks(flag, 10, 8), TrophyView::MarksForLevel(0));
    flag.getTrophy = 2;
    EXPECT_FALSE(TrophyView::RunningMarks(flag, 10, 8).has_value());
}

}  // namespace
}  // namespace pushfold
