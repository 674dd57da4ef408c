#include "training/CallVerdict.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gametheory/HandClass.h"
#include "gametheory/PreflopEquity.h"
#include "gametheory/PushFoldSolver.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

constexpr int32_t kBB = Setting::bigBlind;

// Position numbers: 1 BTN, 2 SB, 3 BB, 4 UTG, 9 CO.
CallSpot Spot(int32_t pusher, int32_t hero, int32_t stackBB, int32_t ante) {
    return {9, pusher, hero, stackBB * kBB + ante, ante};
}

// The price: what the hero puts in against everything in the middle, the
// push and every ante and blind, with the hero's own posts counted once.
TEST(CallPrice, IsTheCallOverThePotItMakes) {
    struct Case {
        const char* what;
        CallSpot spot;
        int32_t toCall;
        int32_t pot;
        const char* english;
    } cases[] = {
        {"the small blind facing UTG", Spot(4, 2, 10, 100), 9500, 12400,
         "to call 9.5 BB into 12.4 BB you need 43.4 %"},
        {"the big blind facing the cutoff", Spot(9, 3, 10, 100), 9000, 12400,
         "to call 9 BB into 12.4 BB you need 42.1 %"},
        {"the big blind facing the small blind", Spot(2, 3, 10, 100), 9000, 11900,
         "to call 9 BB into 11.9 BB you need 43.1 %"},
        {"no ante, the button facing UTG", Spot(4, 1, 5, 0), 5000, 6500,
         "to call 5 BB into 6.5 BB you need 43.5 %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.spot.ToCall(), c.toCall) << c.what;
        EXPECT_EQ(c.spot.PotBeforeCall(), c.pot) << c.what;
        EXPECT_NEAR(c.spot.PriceNeeded(), double{1} * c.toCall / (c.toCall + c.pot), 1e-12) << c.what;
        EXPECT_EQ(CallLine::Price(c.spot, Language::English), c.english) << c.what;
    }
    EXPECT_EQ(CallLine::Price(Spot(4, 2, 10, 100), Language::Japanese), "12.4 BBのポットに9.5 BBをコールするには43.4 %が必要");
}

TEST(CallSpotSeats, TheHeroMustSitBehindThePusher) {
    EXPECT_EQ(Spot(4, 3, 10, 0).HeroBehind(), 8);  // UTG pushes, the big blind acts last
    EXPECT_EQ(Spot(2, 3, 10, 0).HeroBehind(), 1);
    EXPECT_EQ(Spot(4, 5, 10, 0).HeroBehind(), 1);
    EXPECT_EQ(Spot(4, 3, 10, 0).SolverSpot(Reference::kNashChip).pusher, 0);
    EXPECT_EQ(Spot(1, 3, 10, 0).SolverSpot(Reference::kNashBubble).payout, gametheory::Payout::kBubble);
    // Chip EV stands in for the power number, which has no call rule.
    EXPECT_EQ(CallReference(Reference::kPowerNumber), Reference::kNashChip);
    EXPECT_EQ(CallReference(Reference::kNashFinal), Reference::kNashFinal);
    for (const CallSpot& wrong : {Spot(3, 2, 10, 0), Spot(5, 4, 10, 0), Spot(4, 4, 10, 0)}) {
        EXPECT_FALSE(wrong.HeroBehindPusher()) << wrong.pusherPositionNumber << " " << wrong.heroPositionNumber;
        EXPECT_THROW(wrong.SolverSpot(Reference::kNashChip), gametheory::SpotError);
    }
}

// An equilibrium made by hand: the pusher shoves aces only, and every player
// behind calls with aces and mixes king-jack offsuit.
gametheory::SolvedSpot AcesOnly(const CallSpot& spot) {
    gametheory::SolvedSpot solved;
    solved.spot = spot.SolverSpot(Reference::kNashChip);
    solved.push[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
    gametheory::ClassFrequencies call{};
    call[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
    call[static_cast<size_t>(gametheory::ParseClass("KJo"))] = 0.4;
    solved.call.assign(static_cast<size_t>(solved.spot.Behind()), call);
    return solved;
}

TEST(CallWhyLine, GivesTheEquityThePriceAndTheAnswer) {
    const CallSpot spot = Spot(4, 2, 10, 100);
    const gametheory::SolvedSpot solved = AcesOnly(spot);
    // Aces against aces split every board: exactly half.
    EXPECT_EQ(CallLine::Text("AA", &solved, spot, "UTG", Language::English, true),
              "✓ AA has 50.0 % against UTG's 0.5 % range → Call\n(to call 9.5 BB into 12.4 BB you need 43.4 %)");
    const std::string fold = CallLine::Text("72o", &solved, spot, "UTG", Language::English, false);
    EXPECT_EQ(fold.rfind("✕ 72o has 11.8 % against UTG's 0.5 % range → Fold\n", 0), 0u) << fold;
    EXPECT_NE(CallLine::Text("KJo", &solved, spot, "UTG", Language::English).find("→ mixed: called 40 % of the time"),
              std::string::npos);
    EXPECT_EQ(CallLine::Text("AA", &solved, spot, "UTG", Language::Japanese),
              "AAはUTGの0.5 %レンジに対して50.0 % → コール\n（12.4 BBのポットに9.5 BBをコールするには43.4 %が必要）");
    EXPECT_EQ(CallLine::Text("AA", nullptr, spot, "UTG", Language::English), "Nash: solving…");
    EXPECT_EQ(CallLine::Facing("UTG", 10000, Language::English), "UTG is all in for 10 BB");
    EXPECT_TRUE(CallAllowed(true, 0.4));
    EXPECT_TRUE(CallAllowed(false, 0.4));
    EXPECT_FALSE(CallAllowed(false, 1));
    EXPECT_FALSE(CallAllowed(true, 0));
}

// The equilibrium itself fixes these answers.
TEST(CallJudge, TheEquilibriumFixesTheClearSpots) {
    struct Case {
        const char* hand;
        bool call;
    } cases[] = {{"AA", true}, {"72o", false}};
    // The big blind at 10 BB against UTG (no ante) and against the small blind.
    for (const CallSpot& spot : {Spot(4, 3, 10, 0), Spot(2, 3, 10, 100)}) {
        const gametheory::SolvedSpot solved =
            gametheory::SolvedSpot::Of(gametheory::SolvePushFold(spot.SolverSpot(Reference::kNashChip)));
        for (const Case& c : cases) {
            const double frequency = CallFrequency(solved, spot.HeroBehind(), c.hand);
            EXPECT_TRUE(CallAllowed(c.call, frequency)) << c.hand << " from " << spot.pusherPositionNumber;
            EXPECT_FALSE(CallAllowed(!c.call, frequency)) << c.hand << " from " << spot.pusherPositionNumber;
            // Aces beat the price against any push; seven-deuce does not.
            EXPECT_EQ(EquityAgainstPush(solved, c.hand) > spot.PriceNeeded(), c.call) << c.hand;
        }
    }
}

TEST(CallQuestion, DrawsAHandOfTheSpot) {
    const CallSpot spot = Spot(4, 2, 10, 100);
    const gametheory::SolvedSpot solved = AcesOnly(spot);
    // King-jack offsuit is mixed, aces (half against aces) are near the
    // 43.4 % price; nothing else is near it.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        const std::vector<Card> hand = DrawCallQuestion(solved, spot);
        ASSERT_EQ(hand.size(), 2u);
        drawn.insert(GetHandName(hand));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"AA", "KJo"}));
}

}  // namespace
}  // namespace pushfold
