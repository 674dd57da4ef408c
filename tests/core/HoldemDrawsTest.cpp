#include <gtest/gtest.h>

#include "core/Holdem.h"
#include "core/HoldemTestSupport.h"

namespace pushfold {
namespace {

using test::Cards;

struct DrawCase {
    const char* hand;
    const char* board;
    int32_t straightDraw;
    bool flushDraw;
};

TEST(HoldemDraws, StraightAndFlushDraws) {
    const DrawCase cases[] = {
        {"9h 8h", "7c 6d 2h", 2, false},        // a 5 or a 10
        {"9h 8h", "7c 5d 2h", 1, false},        // only a 6
        {"9h 8h", "7c 6d 5h", 0, false},        // already a straight
        {"Ah 2c", "3d 4s Kh", 1, false},        // the ace plays low
        {"9h 8h", "7c 6d 2h Kc Qd", 2, false},  // on the river: eight cards with the added one
        {"9s 8s", "7s 6d 2d", 2, false},
        {"9s 8s", "7s 6s 2d", 0, true},  // each added spade makes a straight flush, not a straight
        {"9h 4h", "Kh 2h 7c", 0, true},
        {"9h 4c", "Kh 2d 7c", 0, false},  // one heart in the hand, one on the board
        {"Kh Qh", "Jh Th 2c", 2, false},  // the ace of hearts makes a royal flush, not a flush
        {"2h 3h", "4h 5h Kc", 2, false},  // the ace of hearts makes a straight flush
        {"9h 4h", "Kh 2h 7h", 0, true},   // a flush already: one more card keeps it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " | " + c.board);
        const auto hand = Cards(c.hand);
        const auto board = Cards(c.board);
        EXPECT_EQ(Holdem::IsStraightDraw(hand, board), c.straightDraw);
        EXPECT_EQ(Holdem::IsFlushDraw(hand, board), c.flushDraw);
    }
}

struct NutsCase {
    const char* hand;
    const char* board;
    bool nuts;
    const char* why;
};

TEST(HoldemDraws, Nuts) {
    const NutsCase cases[] = {
        {"7h 2d", "Kc 9s 4d", false, "high card"},
        {"Ah 2d", "Ac 9s 4d", false, "one pair"},
        {"Ah Kd", "Ac Kc 2d", false, "two pair is never the nuts"},
        {"Ah Kh", "Qh Jh Th", true, "royal flush"},
        {"9s 8s", "7s 6s 5s", true, "the top straight flush"},
        {"4s 3s", "7s 6s 5s", false, "9-8 of spades makes a higher straight flush"},
        {"Ah Ad", "As Ac Kd", true, "four aces, the board's ace pair is the hero's own"},
        {"9h 9d", "9s 9c Kd", true, "four nines, nothing but a straight flush beats it"},
        {"9h 9d", "9s 9c Kd Kh", false, "pocket kings make four kings"},
        {"9h 9d", "9s 9c As Ac", false, "pocket aces make four aces"},
        {"2h 3d", "9s 9c 9h 9d", false, "four of a kind on the board, no ace kicker"},
        {"Ah 3d", "9s 9c 9h 9d", true, "four of a kind on the board, ace kicker"},
        {"Kh 5d", "Jc Js Jd Ah Jh", true, "four jacks and the board's ace: every hand ties"},
        {"Kh 5d", "As Ah Ad Ac 2c", true, "four aces on the board, the king is the best kicker"},
        {"Qh 5d", "As Ah Ad Ac 2c", false, "four aces on the board, a king kicker beats the queen"},
        {"Kh 5d", "Jc Js Jd Jh 2c", false, "four jacks on the board, an ace kicker beats the king"},
        {"7h 7d", "7s 7c 8s 9s", false, "ten-jack of spades makes a straight flush"},
        {"Ah Kd", "As Ac Kc", true, "aces full, no four of a kind left"},
        {"Ah Kd", "As Kc Kh", false, "pocket aces make aces full"},
        {"Ah Ad", "As Kc Kd", false, "pocket kings make four kings"},
        {"As Ks", "Qs 7s 2d 3s", true, "the ace-high flush on an unpaired board"},
        {"As Ks", "Qs 7s 2d 3s 3d", false, "the ace-high flush on a paired board"},
        {"Ks Qs", "7s 2s 3s 9d", false, "an ace-high flush beats it"},
        {"9h 8h", "7c 6d 5h", true, "the top straight"},
        {"9c 8c", "7h 6h 5h", false, "a straight on a board of three hearts"},
        {"8c 4c", "7h 6d 5s", false, "9-8 makes a higher straight"},
        {"Kd Kc", "Ks 7h 2d", true, "top set, no straight or flush possible"},
        {"7d 7c", "7s Kh 2d", false, "pocket kings make a higher set"},
        {"7d 7c", "7s 2s 9s", false, "a set on a board of three spades"},
        {"7d 7c", "7s 8h 9d", false, "a set where a straight is possible"},
        {"Kd 7c", "Ks Kh 2d", false, "three of a kind, but not a set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " | " + c.board + ": " + c.why);
        EXPECT_EQ(Holdem::IsNuts(Cards(c.hand), Cards(c.board)), c.nuts);
    }
}

TEST(HoldemDraws, NutsNeedsTwoHoleCards) {
    EXPECT_THROW(Holdem::IsNuts(Cards("Ah"), Cards("Kh Qh Jh")), HoldemError);
    EXPECT_THROW(Holdem::IsNuts(Cards("Ah Kh Qh"), Cards("Jh Th 2c")), HoldemError);
    EXPECT_THROW(Holdem::IsNuts(std::vector<Card>{Card(), Card(2, "s")}, Cards("Jh Th 2c")), HoldemError);
}

}  // namespace
}  // namespace pushfold
