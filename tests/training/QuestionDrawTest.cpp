#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Log.h"
#include "platform/Random.h"
#include "training/QuestionDraw.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

const char* const kResetLine = "every question has been asked: starting the list again";

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsAllIn(const QuestionList& list, const std::string& name) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Question& q) { return q.handName == name; });
    EXPECT_NE(found, list.end()) << name << " is not in the list";
    return found != list.end() && found->allIn;
}

// Five all-in and five fold questions: small enough to run dry quickly.
QuestionList SmallList() {
    QuestionList list;
    for (const char* name : {"AA", "KK", "QQ", "JJ", "TT"}) {
        list.push_back({name, true});
    }
    for (const char* name : {"72o", "82o", "92o", "T2o", "32o"}) {
        list.push_back({name, false});
    }
    return list;
}

class QuestionDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(21);
        Log::ClearCaptured();
    }

    static int ResetLines() {
        int count = 0;
        for (const LogLine& line : Log::TakeCaptured()) {
            count += line.text == kResetLine;
        }
        return count;
    }
};

TEST_F(QuestionDrawTest, OneHandDoesNotRepeatUntilASideRunsDry) {
    QuestionList list = Setting::GetQuestionList(12);
    std::vector<std::string> alreadyHand;
    int resets = 0;
    for (int hand = 0; hand < 300; ++hand) {
        std::vector<std::string> before = alreadyHand;
        std::string name = QuestionDraw::DrawOne(list, alreadyHand);
        ASSERT_FALSE(alreadyHand.empty());
        EXPECT_EQ(alreadyHand.back(), name);
        if (alreadyHand.size() == 1 && !before.empty()) {
            ++resets;
            // Started over: only because one side had nothing left.
            size_t allInLeft = 0;
            size_t foldLeft = 0;
            for (const Question& q : list) {
                if (!Has(before, q.handName)) {
                    ++(q.allIn ? allInLeft : foldLeft);
                }
            }
            EXPECT_TRUE(allInLeft == 0 || foldLeft == 0);
        } else {
            EXPECT_FALSE(Has(before, name)) << name << " came back";
            EXPECT_EQ(alreadyHand.size(), before.size() + 1);
        }
    }
    EXPECT_GT(resets, 0);
    EXPECT_EQ(ResetLines(), 0);  // the single-hand game starts over silently
}

TEST_F(QuestionDrawTest, CoinFlipBalancesTheTwoAnswers) {
    QuestionList list = Setting::GetQuestionList(12);
    int allIn = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        std::vector<std::string> alreadyHand;
        allIn += IsAllIn(list, QuestionDraw::DrawOne(list, alreadyHand));
    }
    EXPECT_NEAR(allIn, draws / 2, draws / 20);
}

TEST_F(QuestionDrawTest, FourHandsAreDifferentAndExtendTheHistory) {
    QuestionList list = SmallList();
    std::vector<std::string> alreadyHand;
    auto hands = QuestionDraw::DrawFour(list, alreadyHand);
    EXPECT_EQ(std::set<std::string>(hands.begin(), hands.end()).size(), 4u);
    EXPECT_EQ(alreadyHand, std::vector<std::string>(hands.begin(), hands.end()));
    EXPECT_EQ(ResetLines(), 0);
}

TEST_F(QuestionDrawTest, FourHandsStartOverWhenASideHoldsFewerThanFour) {
    QuestionList list = SmallList();
    struct Case {
        std::vector<std::string> asked;
        bool startsOver;
    };
    const Case cases[] = {
        {{"AA", "72o"}, false},                // four of each left
        {{"AA", "KK", "72o"}, true},           // three all-in questions left
        {{"72o", "82o", "92o", "T2o"}, true},  // one fold question left
    };
    for (const Case& c : cases) {
        std::vector<std::string> alreadyHand = c.asked;
        auto hands = QuestionDraw::DrawFour(list, alreadyHand);
        EXPECT_EQ(ResetLines(), c.startsOver ? 1 : 0);
        EXPECT_EQ(alreadyHand.size(), (c.startsOver ? 0 : c.asked.size()) + 4);
        EXPECT_EQ(std::set<std::string>(hands.begin(), hands.end()).size(), 4u);
        if (!c.startsOver) {
            for (const std::string& hand : hands) {
                EXPECT_FALSE(Has(c.asked, hand)) << hand;
            }
        }
    }
}

// Threshold 0 or less: every hand is an all-in question, the fold side is
// empty for good. The draw takes all-in questions and keeps the history.
TEST_F(QuestionDrawTest, WithNoFoldQuestionsEveryDrawIsAnAllInWithoutRepeats) {
    for (int32_t threshold : {0, -3}) {
        QuestionList list = Setting::GetQuestionList(threshold);
        std::vector<std::string> alreadyHand;
        std::set<std::string> seen;
        for (int i = 0; i < 169; ++i) {
            std::string name = QuestionDraw::DrawOne(list, alreadyHand);
            EXPECT_TRUE(IsAllIn(list, name));
            EXPECT_TRUE(seen.insert(name).second) << name << " came back at draw " << i;
        }
        QuestionDraw::DrawOne(list, alreadyHand);
        EXPECT_EQ(alreadyHand.size(), 1u);  // all 169 asked: started over

        alreadyHand.clear();
        seen.clear();
        for (int group = 0; group < 42; ++group) {
            for (const std::string& name : QuestionDraw::DrawFour(list, alreadyHand)) {
                EXPECT_TRUE(seen.insert(name).second) << name;
            }
        }
        EXPECT_EQ(ResetLines(), 0);
        QuestionDraw::DrawFour(list, alreadyHand);  // one name left: start over
        EXPECT_EQ(ResetLines(), 1);
        EXPECT_EQ(alreadyHand.size(), 4u);
    }
}

TEST_F(QuestionDrawTest, WithNoAllInQuestionsEveryDrawIsAFold) {
    QuestionList list;
    for (const Question& q : Setting::GetQuestionList(12)) {
        if (!q.allIn) {
            list.push_back(q);
        }
    }
    ASSERT_EQ(list.size(), 20u);
    std::vector<std::string> alreadyHand;
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string name = QuestionDraw::DrawOne(list, alreadyHand);
        EXPECT_FALSE(IsAllIn(list, name));
        EXPECT_TRUE(seen.insert(name).second);
    }
    for (int i = 0; i < 5; ++i) {
        auto hands = QuestionDraw::DrawFour(list, alreadyHand);
        EXPECT_EQ(std::set<std::string>(hands.begin(), hands.end()).size(), 4u);
    }
}

// Past an effective M of 999 only the infinite hands are all-in questions.
TEST_F(QuestionDrawTest, PastTheLastPowerNumberTheInfiniteHandsAreTheAllInSide) {
    QuestionList list = Setting::GetQuestionList(1200);
    std::vector<std::string> alreadyHand;
    for (int group = 0; group < 10; ++group) {
        for (const std::string& name : QuestionDraw::DrawFour(list, alreadyHand)) {
            EXPECT_EQ(IsAllIn(list, name), Setting::powerNumber.at(name) == 999) << name;
        }
    }
}

TEST_F(QuestionDrawTest, TooShortAListIsAnError) {
    std::vector<std::string> alreadyHand;
    EXPECT_THROW((void)QuestionDraw::DrawOne({}, alreadyHand), QuestionDrawError);
    QuestionList three = SmallList();
    three.resize(3);
    EXPECT_THROW((void)QuestionDraw::DrawFour(three, alreadyHand), QuestionDrawError);
    EXPECT_TRUE(alreadyHand.empty());
}

}  // namespace
}  // namespace pushfold
