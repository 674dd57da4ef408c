#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gametheory/HandRange.h"
#include "gametheory/PreflopEquity.h"

namespace pushfold::gametheory {
namespace {

TEST(PreflopEquity, HandAgainstHandMatchesPublishedCounts) {
    const ShowdownCounts aces = HandVsHand(ParseHoleCards("AdAc"), ParseHoleCards("KhKs"));
    EXPECT_EQ(aces, (ShowdownCounts{1388072, 6538, 317694}));
    EXPECT_EQ(aces.Boards(), kBoardsHeadsUp);
    // Suited against a pair sharing none of its suits: flushes on both sides.
    const ShowdownCounts suited = HandVsHand(ParseHoleCards("AhKh"), ParseHoleCards("QsQc"));
    EXPECT_EQ(suited, (ShowdownCounts{787966, 6732, 917606}));
}

TEST(PreflopEquity, SwappingTheHandsSwapsWinsAndLosses) {
    const char* pairs[][2] = {
        {"AsKd", "QhQc"}, {"7h2h", "8s6d"}, {"5c4c", "5d4d"}, {"AhAd", "AsAc"}, {"KsQs", "Kh2s"}};
    for (const auto& pair : pairs) {
        const HoleCards a = ParseHoleCards(pair[0]);
        const HoleCards b = ParseHoleCards(pair[1]);
        const ShowdownCounts forward = HandVsHand(a, b);
        EXPECT_EQ(HandVsHand(b, a), forward.Swapped()) << pair[0] << " " << pair[1];
        EXPECT_EQ(forward.Boards(), kBoardsHeadsUp);
        EXPECT_NEAR(forward.Equity() + HandVsHand(b, a).Equity(), 1.0, 1e-12);
    }
    EXPECT_THROW(HandVsHand(ParseHoleCards("KsQs"), ParseHoleCards("Ks2d")), CardTextError);
    // Same ranks in other suits: every board has its mirror.
    const ShowdownCounts mirror = HandVsHand(ParseHoleCards("AhAd"), ParseHoleCards("AsAc"));
    EXPECT_EQ(mirror.wins, mirror.losses);
}

TEST(PreflopEquity, ClassAgainstClassRemovesSharedCards) {
    // 72s against 86o: 4 x 12 holdings share no card, so all 48 pairs count.
    const ShowdownCounts low = ClassVsClass(ParseClass("72s"), ParseClass("86o"));
    EXPECT_EQ(low.wins, 29100564u);
    EXPECT_EQ(low.losses, 49156752u);
    EXPECT_EQ(low.Boards(), 48 * kBoardsHeadsUp);
    EXPECT_NEAR(ClassVsClass(ParseClass("JTo"), ParseClass("Q8o")).Equity(), 0.438, 0.0005);
    struct Case {
        const char* hero;
        const char* villain;
        uint64_t pairings;  // holding pairs with no card in common
    };
    const Case cases[] = {{"AKo", "QQ", 72}, {"AA", "AA", 6},    {"AKs", "AKo", 24}, {"AKs", "AA", 12},
                          {"AA", "KK", 36},  {"AKo", "AKo", 84}, {"77", "72s", 12}};
    for (const Case& c : cases) {
        const ShowdownCounts counts = ClassVsClass(ParseClass(c.hero), ParseClass(c.villain));
        EXPECT_EQ(counts.Boards(), c.pairings * kBoardsHeadsUp) << c.hero << " " << c.villain;
        EXPECT_EQ(ClassVsClass(ParseClass(c.villain), ParseClass(c.hero)), counts.Swapped());
    }
}

TEST(PreflopEquity, TableHoldsTheExactCounts) {
    // A sample across the kinds of pair: pairs, suited, offsuit, shared ranks, the same class.
    const char* pairs[][2] = {{"AA", "KK"},  {"AKs", "QQ"}, {"72o", "32s"}, {"T9s", "T9o"},
                              {"KQo", "AA"}, {"55", "55"},  {"JTs", "A2o"}, {"22", "AKo"}};
    const ClassEquityTable& table = ClassEquityTable::Get();
    for (const auto& pair : pairs) {
        const int hero = ParseClass(pair[0]);
        const int villain = ParseClass(pair[1]);
        const ShowdownCounts exact = ClassVsClass(hero, villain);
        EXPECT_EQ(table.Counts(hero, villain), exact) << pair[0] << " " << pair[1];
        EXPECT_EQ(table.Counts(villain, hero), exact.Swapped());
        EXPECT_EQ(static_cast<uint64_t>(table.Pairings(hero, villain)) * kBoardsHeadsUp, exact.Boards());
        EXPECT_DOUBLE_EQ(ClassEquity(hero, villain), exact.Equity());
        EXPECT_DOUBLE_EQ(ClassEquity(hero, villain) + ClassEquity(villain, hero), 1.0);
    }
    EXPECT_THROW(table.Counts(0, 169), std::out_of_range);
}

TEST(PreflopEquity, RangeWeighsEachHolding) {
    const HoleCards hero = ParseHoleCards("AsKd");
    std::vector<double> weights(kComboCount, 0.0);
    const HoleCards queens = ParseHoleCards("QhQc");
    const HoleCards blocked = ParseHoleCards("AsAh");  // shares the hero's ace: drops out
    const HoleCards suited = ParseHoleCards("7h6h");
    weights[static_cast<size_t>(ComboIndex(queens))] = 1.0;
    weights[static_cast<size_t>(ComboIndex(blocked))] = 5.0;
    weights[static_cast<size_t>(ComboIndex(suited))] = 0.5;
    const RangeCounts range = HandVsRange(hero, weights);
    const ShowdownCounts q = HandVsHand(hero, queens);
    const ShowdownCounts s = HandVsHand(hero, suited);
    EXPECT_DOUBLE_EQ(range.wins, static_cast<double>(q.wins) + 0.5 * static_cast<double>(s.wins));
    EXPECT_DOUBLE_EQ(range.losses, static_cast<double>(q.losses) + 0.5 * static_cast<double>(s.losses));
    EXPECT_DOUBLE_EQ(range.Equity(), (range.wins + range.ties / 2) / (1.5 * kBoardsHeadsUp));

    EXPECT_EQ(HandVsRange(hero, std::vector<double>(kComboCount, 0.0)).Equity(), 0.0);
    EXPECT_THROW(HandVsRange(hero, std::vector<double>(169, 1.0)), CardTextError);
    weights[0] = -1;
    EXPECT_THROW(HandVsRange(hero, weights), CardTextError);
}

TEST(PreflopEquity, ThreeHandsShareEveryBoard) {
    const HoleCards a = ParseHoleCards("AhKh");
    const HoleCards b = ParseHoleCards("QsQc");
    const HoleCards c = ParseHoleCards("JdTd");
    const ThreeWayCounts counts = ThreeHands(a, b, c);
    EXPECT_EQ(counts.boards, kBoardsThreeWay);
    uint64_t settled = counts.threeWaySplits;
    for (size_t p = 0; p < 3; ++p) {
        settled += counts.wins[p];
    }
    EXPECT_EQ(settled + (counts.splits[0] + counts.splits[1] + counts.splits[2]) / 2, kBoardsThreeWay);
    EXPECT_NEAR(counts.Equity(0) + counts.Equity(1) + counts.Equity(2), 1.0, 1e-12);
    // The order of the hands only reorders the counts.
    const ThreeWayCounts turned = ThreeHands(c, a, b);
    EXPECT_EQ(turned.wins[0], counts.wins[2]);
    EXPECT_EQ(turned.wins[1], counts.wins[0]);
    EXPECT_EQ(turned.splits[2], counts.splits[1]);
    EXPECT_EQ(turned.Ties(), counts.Ties());
    // Three of the same ranks split every board the suits do not decide.
    // Swapping spades and hearts turns the first hand into the second.
    const ThreeWayCounts same =
        ThreeHands(ParseHoleCards("AsKh"), ParseHoleCards("AhKs"), ParseHoleCards("AdKc"));
    EXPECT_EQ(same.wins[0], same.wins[1]);
    EXPECT_GT(same.threeWaySplits, kBoardsThreeWay / 2);
    EXPECT_THROW(ThreeHands(a, b, ParseHoleCards("AhQd")), CardTextError);
    // Lists: pairs of classes, summed over compatible holdings.
    const ThreeWayCounts lists =
        ThreeHandLists(std::vector<HoleCards>{a}, CombosOf(ParseClass("QQ")), std::vector<HoleCards>{c});
    EXPECT_EQ(lists.boards, 6 * kBoardsThreeWay);
}

}  // namespace
}  // namespace pushfold::gametheory

namespace pushfold::gametheory {
namespace {

// Against a range of classes, the class table gives what dealing out every
// board of every compatible pair of holdings gives, each weighted.
TEST(ClassVsRange, AgreesWithEveryBoardCounted) {
    struct Case {
        const char* hero;
        std::vector<std::pair<const char*, double>> range;
    } cases[] = {
        {"KJo", {{"AA", 1}, {"AKs", 1}, {"KQo", 0.5}}},
        {"AA", {{"AA", 1}}},
        {"72o", {{"22", 0.3}, {"T9s", 1}}},
    };
    for (const Case& c : cases) {
        ClassFrequencies weights{};
        double won = 0;
        double boards = 0;
        for (const auto& [name, weight] : c.range) {
            weights[static_cast<size_t>(ParseClass(name))] = weight;
            const ShowdownCounts counts = ClassVsClass(ParseClass(c.hero), ParseClass(name));
            won += weight * (static_cast<double>(counts.wins) + static_cast<double>(counts.ties) / 2);
            boards += weight * static_cast<double>(counts.Boards());
        }
        EXPECT_NEAR(ClassVsRangeEquity(ParseClass(c.hero), weights), won / boards, 1e-9) << c.hero;
    }
    EXPECT_EQ(ClassVsRangeEquity(ParseClass("AA"), ClassFrequencies{}), 0);
    ClassFrequencies negative{};
    negative[0] = -1;
    EXPECT_THROW(ClassVsRangeEquity(0, negative), CardTextError);
    EXPECT_THROW(ClassVsRangeEquity(169, ClassFrequencies{}), CardTextError);
}

}  // namespace
}  // namespace pushfold::gametheory
