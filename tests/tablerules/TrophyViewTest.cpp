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

TEST(TrophyView, EarnedTextNamesWhatEarnsTheLevel) {
    EXPECT_EQ(TrophyView::EarnedText(4, "English"), "Trophy earned: 50 hands at 100 %!");
    EXPECT_EQ(TrophyView::EarnedText(1, "English"), "Trophy earned: 50 hands at 85 %!");
    EXPECT_EQ(TrophyView::EarnedText(3, "Japanese"), "トロフィー獲得！ 50ハンドで正解率95%");
    EXPECT_EQ(TrophyView::EarnedText(2, ""), TrophyView::EarnedText(2, "Japanese"));
    EXPECT_THROW(TrophyView::EarnedText(0, "English"), std::out_of_range);
    EXPECT_THROW(TrophyView::EarnedText(5, "English"), std::out_of_range);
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
