#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "platform/Random.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

struct Shape {
    size_t trueCount = 0;
    std::map<int32_t, int> falseByPower;  // power number -> false entries
};

// Checks what holds at every threshold and returns the list's shape.
Shape Check(const QuestionList& list, int32_t threshold) {
    Shape shape;
    std::set<std::string> names;
    int32_t last = 1 << 30;
    bool falseSeen = false;
    for (const Question& q : list) {
        int32_t power = Setting::powerNumber.at(q.handName);
        EXPECT_TRUE(names.insert(q.handName).second) << "repeated " << q.handName;
        EXPECT_LE(power, last) << "not strongest first at " << q.handName;
        EXPECT_EQ(q.allIn, power >= threshold) << q.handName;
        if (q.allIn) {
            EXPECT_FALSE(falseSeen) << "an all-in question after a fold question";
            ++shape.trueCount;
        } else {
            falseSeen = true;
            ++shape.falseByPower[power];
        }
        last = power;
    }
    return shape;
}

int FalseCount(const Shape& shape) {
    int count = 0;
    for (const auto& [power, n] : shape.falseByPower) {
        count += n;
    }
    return count;
}

TEST(QuestionList, AboveTheLongestFoldsOnlyThe999HandsAreAllIn) {
    Random::Seed(5);
    for (int32_t threshold : {76, 100, 999}) {
        QuestionList list = Setting::GetQuestionList(threshold);
        Shape shape = Check(list, threshold);
        EXPECT_EQ(shape.trueCount, 13u) << threshold;
        EXPECT_EQ(FalseCount(shape), 20) << threshold;
        std::set<std::string> firstFolds = {list[13].handName, list[14].handName};
        EXPECT_EQ(firstFolds, (std::set<std::string>{"KJs", "QJs"}));
    }
}

TEST(QuestionList, TiesAtTheCutAreDrawnAtRandom) {
    Random::Seed(5);
    std::set<std::set<std::string>> chosenNines;
    for (int i = 0; i < 20; ++i) {
        QuestionList list = Setting::GetQuestionList(12);
        Shape shape = Check(list, 12);
        EXPECT_EQ(shape.trueCount, 68u);
        EXPECT_EQ(shape.falseByPower, (std::map<int32_t, int>{{11, 5}, {10, 11}, {9, 4}}));
        std::set<std::string> nines;
        for (const Question& q : list) {
            if (Setting::powerNumber.at(q.handName) == 9) {
                nines.insert(q.handName);
            }
        }
        chosenNines.insert(nines);
    }
    EXPECT_GT(chosenNines.size(), 1u);
}

TEST(QuestionList, ShapesAtTheEnds) {
    Random::Seed(5);
    Shape one = Check(Setting::GetQuestionList(1), 1);
    EXPECT_EQ(one.trueCount, 134u);
    EXPECT_EQ(one.falseByPower, (std::map<int32_t, int>{{0, 20}}));

    // Past 999 the infinite hands stay all-in questions; the folds start at 75.
    for (int32_t threshold : {1000, 1200, std::numeric_limits<int32_t>::max()}) {
        QuestionList deep = Setting::GetQuestionList(threshold);
        Shape none = Check(deep, 999);
        EXPECT_EQ(none.trueCount, 13u) << threshold;
        EXPECT_EQ(none.falseByPower.count(999), 0u) << threshold;
        EXPECT_EQ(none.falseByPower.at(75), 2) << threshold;
        EXPECT_EQ(FalseCount(none), 20) << threshold;
    }

    for (int32_t threshold : {0, -5}) {
        QuestionList all = Setting::GetQuestionList(threshold);
        EXPECT_EQ(all.size(), 169u);
        EXPECT_EQ(Check(all, threshold).trueCount, 169u);
    }
}

}  // namespace
}  // namespace pushfold
