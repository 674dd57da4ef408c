#include "core/Holdem.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/HoldemTestSupport.h"

namespace pushfold {
namespace {

using test::Cards;

struct StrengthCase {
    const char* cards;
    int32_t category;
    int32_t strength;
};

// Both paths must give these; the fast one is checked through RoleStrength,
// the plain one through ReferenceRoleStrength.
const StrengthCase kStrengthCases[] = {
    // Every category on ordinary five- to seven-card hands.
    {"Ah Kh Qh Jh Th 2c 3d", 9, 900000000},
    {"Ts Js Qs Ks As", 9, 900000000},
    {"5h 6h 7h 8h 9h Ah Kd", 8, 800050000},
    {"Ad 2d 3d 4d 5d", 8, 800010000},
    {"9h 9d 9c 9s 3h 3d Kc", 7, 700810169},
    {"9h 9d 9c 9s 3h 3d", 7, 700810009},
    {"Kh Kd Kc Qs Qh", 6, 601300120},
    {"Kh Kd Kc Qs Qh Qd 2c", 6, 601300120},  // two threes: the lower one is the pair
    {"As Ks 9s 5s 2s", 5, 500006280},        // the 2 weighs 0
    {"Ah Kh 9h 5h 3h 2h", 5, 500006282},     // six of a suit: the top five count
    {"4h 5h 6h 7h 2h 8c", 5, 500000060},     // flush above the straight it also holds
    {"Ah 2c 3d 4s 5h", 4, 400010000},
    {"Th Jc Qd Ks Ah", 4, 400100000},
    {"9h Tc Jd Qs Kh", 4, 400090000},
    {"2h 3c 4d 5s 6h 7c", 4, 400030000},  // the highest straight of six
    {"7h 7d 7c Ks 2h", 3, 300490173},
    {"Ah Ad Kc Ks Qh", 2, 201400274},
    {"9h 9d 5c 5s 3h 3d 2c", 2, 200900059},  // three pairs: the third is the kicker
    {"Ah Ad Kc Qs Jh", 1, 101960434},
    {"2h 2d Kc Qs Jh", 1, 100040434},  // squared kickers: K Q J ...
    {"2c 2s Ac 4s 3h", 1, 100040221},  // ... outweigh A 4 3
    {"Ah Qd Jc Ts 8h", 0, 1441},
    {"Ah Kd 4c 3s 2h", 0, 1422},
    // Fewer than five cards.
    {"", 0, 0},
    {"Ah", 0, 1400},
    {"Ah Kd", 0, 1413},
    {"Ah Ad", 1, 101960000},
    {"Kh Kd Ks Kc", 7, 701690000},
    // Eight cards.
    {"Ah Kh Qh Jh 9h Td 2c 3c", 5, 500007808},
    {"Ah Ad Ac As Kh Kd Kc Ks", 7, 701960000},  // the second four are no kicker
    {"Ah Kh Qh Jh Th 9h 8h 7h", 9, 900000000},
    // Cards without a suit count for ranks but never join a flush.
    {"A K Q J T", 4, 400100000},
    {"9 9 Kh 5h 6h 2h 3d", 1, 100810000 + 169 + 36 + 25},
    {"Q Q Qh 5h 6h 7h 8h", 5, 500000000 + 1024 + 64 + 32 + 16 + 8},
    // A card held twice, as a draw test's added card may be.
    {"Ah Ah Ah Ah Ah", 7, 701960000},
    {"Ah Ah Kh Qh Jh", 5, 500007680},  // five hearts, four ranks
    {"Ah Ah Ah Kh Kh", 6, 601400130},  // a full house inside the flush group
    {"Th Jh Qh Kh Ah Ah", 9, 900000000},
    {"9s 8h 7c 6d 2h 9s", 1, 100810000 + 64 + 49 + 36},
};

TEST(Holdem, CategoryAndStrength) {
    for (const auto& c : kStrengthCases) {
        const auto cards = Cards(c.cards);
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(Holdem::ReferenceRoleStrength(cards), c.strength);
        EXPECT_EQ(Holdem::ReferenceRoleNumber(cards), c.category);
        EXPECT_EQ(Holdem::RoleStrength(cards), c.strength);
        EXPECT_EQ(Holdem::GetRoleNumber(cards), c.category);
    }
}

TEST(Holdem, JoinsHandAndBoards) {
    const auto hand = Cards("Ah Kh");
    const auto board = Cards("Qh Jh 2c");
    const std::array<Card, 1> turn = {Card(10, "h")};
    EXPECT_EQ(Holdem::RoleStrength(hand, board, turn), 900000000);
    EXPECT_EQ(Holdem::GetRoleNumber(hand, board, turn), Holdem::kRoyalFlush);
    EXPECT_EQ(Holdem::GetRoleNumber(hand, board), Holdem::kHighCard);
}

TEST(Holdem, TestsFollowExactCounts) {
    // Four of a kind and a pair is no full house; two threes are.
    EXPECT_FALSE(Holdem::IsFullHouse(Cards("9h 9d 9c 9s 3h 3d")));
    EXPECT_TRUE(Holdem::IsFullHouse(Cards("9h 9d 9c 3s 3h 3d")));
    EXPECT_EQ(Holdem::GetRoleNumber(Cards("9h 9d 9c 9s 3h 3d")), Holdem::kFourOfAKind);
    // Two pair needs two numbers exactly twice.
    EXPECT_FALSE(Holdem::IsTwoPairs(Cards("9h 9d 9c 3s 3h")));
    EXPECT_TRUE(Holdem::IsTwoPairs(Cards("9h 9d 4c 3s 3h")));
    EXPECT_TRUE(Holdem::IsSameNumber(Cards("9h 9d 9c"), 2));
    EXPECT_FALSE(Holdem::IsSameNumber(Cards("9h 9d 8c"), 3));
    // The ace runs both ends but does not wrap round.
    EXPECT_TRUE(Holdem::IsStraight(Cards("Ah 2c 3d 4s 5h")));
    EXPECT_FALSE(Holdem::IsStraight(Cards("Qh Kc Ad 2s 3h")));
    EXPECT_FALSE(Holdem::IsFlush(Cards("Ah Kh Qh Jh")));
    EXPECT_FALSE(Holdem::IsStraightFlush(Cards("5h 6h 7h 8h 9d Th")));
    EXPECT_FALSE(Holdem::IsRoyalFlush(Cards("9h Th Jh Qh Kh")));
}

TEST(Holdem, ScorersOnTheirOwn) {
    EXPECT_EQ(Holdem::GetSameNumberStrength(Cards("5h 5d Ac Kd Qs Js"), 2),
              100000000 + 250000 + 196 + 169 + 144);
    EXPECT_EQ(Holdem::GetSameNumberStrength(Cards("5h 5d"), 5), 0);  // no base for other counts
    EXPECT_EQ(Holdem::GetTwoPairsStrength(Cards("Ah Ad Kc Ks")), 201400130);
    EXPECT_EQ(Holdem::GetStraightStrength(Cards("Ah Kd")), 400000000);  // no straight: the base alone
    EXPECT_EQ(Holdem::GetStraightFlushStrength(Cards("5h 6h 7h 8h 9h")), 800050000);
    EXPECT_EQ(Holdem::GetFlushStrength(Cards("Ah Kh")), 500000000);
    EXPECT_EQ(Holdem::GetHightCardStrength(Cards("Kh 3d")), 1303);
}

TEST(Holdem, Names) {
    EXPECT_EQ(Holdem::RoleName()[0], "ハイカード");
    EXPECT_EQ(Holdem::RoleName()[3], "スリーカード");
    EXPECT_EQ(Holdem::RoleName()[9], "ロイヤルフラッシュ");
    EXPECT_EQ(Holdem::numberStrength()[1], 4096);
    EXPECT_EQ(Holdem::numberStrength()[2], 0);
    EXPECT_EQ(Holdem::numberStrength()[3], 2);
    EXPECT_EQ(Holdem::numberStrength()[13], 2048);
}

TEST(Holdem, CardsItCannotCountAreErrors) {
    const std::vector<std::vector<Card>> bad = {
        {Card(1, "s"), Card()},        // a blank, face-down card
        {Card(14, "s")},               // no such number
        {Card(5, "x"), Card(6, "s")},  // no such suit
        {Card(5, "sh")},
    };
    for (const auto& cards : bad) {
        EXPECT_THROW(Holdem::RoleStrength(cards), HoldemError);
        EXPECT_THROW(Holdem::ReferenceRoleStrength(cards), HoldemError);
        EXPECT_THROW(Holdem::GetRoleNumber(cards), HoldemError);
        EXPECT_THROW(Holdem::IsFlush(cards), HoldemError);
        EXPECT_THROW(Holdem::IsSameNumber(cards, 2), HoldemError);
    }
    // An extreme sameCount is not an overflow.
    EXPECT_EQ(Holdem::GetSameNumberStrength(Cards("5h"), INT32_MIN), 10000 * 196);
}

}  // namespace
}  // namespace pushfold
