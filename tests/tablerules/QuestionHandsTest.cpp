#include "tablerules/QuestionHands.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Log.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

TEST(QuestionHands, SingleHandDrawIsNearTheSpotsLine) {
    // CO, 10 BB after the ante: threshold 12; the closest folds reach down to 9.
    HeroSpot spot = HeroSpot::Take(10000, 900, 3, 9);
    std::vector<std::string> alreadyHand;
    for (size_t hand = 1; hand <= 30; ++hand) {
        std::vector<Card> cards = QuestionHands::DrawOne(spot, alreadyHand);
        ASSERT_EQ(cards.size(), 2u);
        std::string name = GetHandName(cards);
        EXPECT_GE(Setting::powerNumber.at(name), 9) << name;
        ASSERT_EQ(alreadyHand.size(), hand);
        EXPECT_EQ(alreadyHand.back(), name);
    }
    EXPECT_EQ(std::set<std::string>(alreadyHand.begin(), alreadyHand.end()).size(), alreadyHand.size());
}

TEST(QuestionHands, BigBlindSpotStillDealsFourDifferentHands) {
    // Nobody behind: every hand is an all-in question and there is no fold side.
    HeroSpot spot = HeroSpot::Take(10000, 900, 0, 3);
    std::vector<std::string> alreadyHand;
    for (int spots = 0; spots < 50; ++spots) {
        FourHands hands = QuestionHands::DrawFour(spot, alreadyHand);
        std::set<std::string> names;
        for (const std::vector<Card>& hand : hands) {
            names.insert(GetHandName(hand));
        }
        EXPECT_EQ(names.size(), 4u);
    }
    std::vector<Card> one = QuestionHands::DrawOne(spot, alreadyHand);
    EXPECT_EQ(one.size(), 2u);
}

TEST(QuestionHands, FourHandsBelowAnEffectiveMOfOneStartOverWithTheLogLine) {
    // Small blind of a custom spot with a 0.999 BB ante: 0.5 BB against 10.491 BB, E 0.04.
    HeroSpot spot = HeroSpot::Take(500, 8991, 1, 2);
    ASSERT_EQ(spot.QuestionThreshold(), 0);
    Log::SetEcho(Log::Echo::Silent);
    Log::ClearCaptured();
    auto resetLines = [] {
        int count = 0;
        for (const LogLine& line : Log::TakeCaptured()) {
            count += line.text == "every question has been asked: starting the list again";
        }
        return count;
    };
    std::vector<std::string> alreadyHand;
    for (int group = 0; group < 42; ++group) {
        (void)QuestionHands::DrawFour(spot, alreadyHand);
    }
    EXPECT_EQ(alreadyHand.size(), 168u);
    EXPECT_EQ(resetLines(), 0);
    (void)QuestionHands::DrawFour(spot, alreadyHand);  // one hand left: start over
    EXPECT_EQ(alreadyHand.size(), 4u);
    EXPECT_EQ(resetLines(), 1);
}

}  // namespace
}  // namespace pushfold
