#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Card.h"
#include "platform/Random.h"

namespace pushfold {
namespace {

TEST(Card, DerivedValues) {
    Card ace(1, "h");
    EXPECT_EQ(ace.name(), "Ah");
    EXPECT_EQ(ace.numberName(), "A");
    EXPECT_EQ(ace.strength(), 14);
    EXPECT_EQ(ace.number, 1);
    EXPECT_EQ(Card(10, "d").name(), "Td");
    EXPECT_EQ(Card(13, "c").strength(), 13);
}

TEST(Card, BlankCardHasNoFace) {
    Card blank;
    EXPECT_TRUE(blank.IsBlank());
    EXPECT_THROW((void)blank.name(), CardError);
    EXPECT_THROW((void)blank.numberName(), CardError);
}

TEST(Card, HandNames) {
    struct Case {
        const char* first;
        const char* second;
        const char* expected;
    };
    const Case cases[] = {
        {"Kh", "Ah", "AKs"}, {"2s", "Ah", "A2o"}, {"7c", "7d", "77"},
        {"Th", "9h", "T9s"}, {"9h", "Th", "T9s"}, {"As", "Ad", "AA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetHandName({Card::Parse(c.first), Card::Parse(c.second)}), c.expected)
            << c.first << " " << c.second;
    }
}

TEST(Card, HandNameNeedsTwoCards) {
    EXPECT_THROW(GetHandName({Card(1, "s")}), CardError);
    EXPECT_THROW(GetHandName({}), CardError);
}

TEST(Card, HandNameToHandRoundTripsEveryClass) {
    Random::Seed(1);
    const char* ranks = "AKQJT98765432";
    for (int i = 0; i < 13; ++i) {
        for (int j = i; j < 13; ++j) {
            std::vector<std::string> names;
            if (i == j) {
                names.push_back({ranks[i], ranks[j]});
            } else {
                names.push_back({ranks[i], ranks[j], 's'});
                names.push_back({ranks[i], ranks[j], 'o'});
            }
            for (const auto& name : names) {
                auto hand = Card::HandNameToHand(name);
                ASSERT_EQ(hand.size(), 2u);
                EXPECT_EQ(GetHandName(hand), name);
                EXPECT_GE(hand[0].strength(), hand[1].strength());
                EXPECT_EQ(hand[0].suit == hand[1].suit, name.size() == 3 && name[2] == 's') << name;
            }
        }
    }
}

// Seeded runs repeat only if every class takes the same two draws, in the
// same order: the first suit from four, the second from the three left.
TEST(Card, HandNameToHandDrawsTwoSuitsWhateverTheClass) {
    const std::vector<std::string> suits = {"s", "h", "d", "c"};
    for (const char* name : {"AA", "AKs", "AKo", "72o"}) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            Random::Seed(seed);
            auto left = suits;
            std::string suit1 = left[static_cast<size_t>(Random::Range(0, 4))];
            left.erase(std::find(left.begin(), left.end(), suit1));
            std::string suit2 = left[static_cast<size_t>(Random::Range(0, 3))];
            int32_t next = Random::Range(0, 1000);

            Random::Seed(seed);
            auto hand = Card::HandNameToHand(name);
            EXPECT_EQ(hand[0].suit, suit1) << name << " seed " << seed;
            EXPECT_EQ(hand[1].suit, std::string(name).ends_with('s') ? suit1 : suit2)
                << name << " seed " << seed;
            EXPECT_EQ(Random::Range(0, 1000), next) << name << " took other than two draws";
        }
    }
}

TEST(Card, HandNameToHandRejectsUnknownLetters) {
    EXPECT_THROW(Card::HandNameToHand("AX"), HandNameError);
    EXPECT_THROW(Card::HandNameToHand("1Ks"), HandNameError);
    EXPECT_THROW(Card::HandNameToHand(""), HandNameError);
}

TEST(Card, Parse) {
    EXPECT_EQ(Card::Parse("As"), Card(1, "s"));
    EXPECT_EQ(Card::Parse("7c"), Card(7, "c"));
    for (const char* bad : {"", "A", "Ax", "1s", "Ass", "as"}) {
        EXPECT_THROW(Card::Parse(bad), HandNameError) << bad;
    }
}

}  // namespace
}  // namespace pushfold
