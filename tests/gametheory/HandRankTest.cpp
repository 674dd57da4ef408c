#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gametheory/HandRank.h"

namespace pushfold::gametheory {
namespace {

std::array<CardIndex, 7> Seven(std::string_view text) {
    std::array<CardIndex, 7> cards{};
    for (size_t i = 0; i < 7; ++i) {
        cards[i] = ParseCard(text.substr(2 * i, 2));
    }
    return cards;
}

HandRank RankOf(std::string_view text) {
    return RankSeven(Seven(text));
}

TEST(HandRank, OrdersShowdownsAsPoker) {
    // Each case: the first hand loses to the second, or ties when `tie`.
    struct Case {
        const char* weaker;
        const char* stronger;
        bool tie;
    };
    const Case cases[] = {
        // Kickers compare one at a time, not summed.
        {"AsQdJhTc8s3d2h", "AsKd5h4c3s8d9h", false},
        {"KhKcQhJdTs4s3h", "KsKdAh6c5s3d2h", false},
        // Two pair: the second pair before the kicker.
        {"QsQd3h3cAs7d8h", "QhQc4h4d2s7s8c", false},
        // Three pairs: the best two, then the best other card as kicker.
        {"9h9cTd8h8d2s2c", "9s9dAh8c8s2d2h", false},
        {"JsJd5h5c4s4dAh", "JhJc5d5s3h3cAd", true},
        // The wheel is the lowest straight.
        {"As2d3h4c5s9dKh", "2s3d4h5c6sKdQh", false},
        // Only the best five count: the sixth and seventh card are no kickers.
        {"AsKdQhJc9s3d2h", "AhKcQdJs9h4d3c", true},
        // Trips beat two pair; a straight beats trips.
        {"KsKdQhQc2s3d7h", "2h2d2cKhQs9d5c", false},
        {"AsAdAh9c8s3d2h", "5s6d7h8c9dKsKh", false},
        // A flush of six suited cards plays its best five.
        {"AsKsQsJs9s2d3h", "AhKhQhJh9h8h2c", true},
        {"6s7d8h9cTsJdQh", "2h4h6h8hTh3c5d", false},
        // Full house from two sets: the higher set on top.
        {"3s3d3hQcQs9d9h", "QsQdQh2c2s2d9h", false},
        {"KsKdKh3c3s3dAh", "KhKcKd4s4hAs2c", false},
        // Quads: then the best other card.
        {"7s7d7h7cKsKdKh", "7s7d7h7cAs2d3h", false},
        {"AsAdAhAcKs2d3h", "5h6h7h8h9h2c3c", false},
        // Straight flushes: the wheel lowest, the royal highest.
        {"Ah2h3h4h5hKsKd", "2h3h4h5h6hAsAd", false},
        {"9sTsJsQsKsAdAh", "TsJsQsKsAs2d3h", false},
    };
    for (const Case& c : cases) {
        const HandRank weaker = RankOf(c.weaker);
        const HandRank stronger = RankOf(c.stronger);
        if (c.tie) {
            EXPECT_EQ(weaker, stronger) << c.weaker << " vs " << c.stronger;
        } else {
            EXPECT_LT(weaker, stronger) << c.weaker << " vs " << c.stronger;
        }
        for (const char* hand : {c.weaker, c.stronger}) {
            EXPECT_EQ(RankOf(hand), ReferenceRank(Seven(hand))) << hand;
        }
    }
}

TEST(HandRank, NamesCategories) {
    struct Case {
        const char* hand;
        int category;
    };
    const Case cases[] = {{"As9d7h5c3s2dJh", kHighCard},     {"AsAd7h5c3s2dJh", kOnePair},
                          {"AsAd7h7c3s2dJh", kTwoPair},      {"AsAdAh7c3s2dJh", kThreeOfAKind},
                          {"As2d3h4c5sJdJh", kStraight},     {"2h5h9hJhKhAsAd", kFlush},
                          {"AsAdAh7c7s2dJh", kFullHouse},    {"AsAdAhAc3s2dJh", kFourOfAKind},
                          {"TsJsQsKsAsAdAh", kStraightFlush}};
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryOf(RankOf(c.hand)), c.category) << c.hand;
    }
    EXPECT_EQ(CategoryName(kFullHouse), "full house");
}

TEST(HandRank, EveryPathAgreesWithTheReferenceOnRandomHands) {
    std::mt19937 random(20270101);
    std::array<CardIndex, 52> deck;
    std::iota(deck.begin(), deck.end(), 0);
    for (int i = 0; i < 5000; ++i) {
        std::shuffle(deck.begin(), deck.end(), random);
        // Every fourth hand draws from two suits, for more flushes.
        std::array<CardIndex, 7> cards;
        std::copy_n(deck.begin(), 7, cards.begin());
        if (i % 4 == 0) {
            std::vector<CardIndex> twoSuits;
            std::copy_if(deck.begin(), deck.end(), std::back_inserter(twoSuits),
                         [](CardIndex card) { return SuitOf(card) < 2; });
            std::copy_n(twoSuits.begin(), 7, cards.begin());
        }
        const HandRank expected = ReferenceRank(cards);
        ASSERT_EQ(RankSeven(cards), expected) << i;
        CardMask mask = 0;
        PartialHand hole, board;
        for (size_t c = 0; c < 7; ++c) {
            mask |= MaskOf(cards[c]);
            (c < 2 ? hole : board) = (c < 2 ? hole : board).Plus(cards[c]);
        }
        ASSERT_EQ(RankSeven(mask), expected);
        ASSERT_EQ(HandRanker::Get().Rank(hole + board), expected);
    }
}

TEST(HandRank, ReferenceTakesFiveToSevenCards) {
    const std::array<CardIndex, 5> five = {ParseCard("As"), ParseCard("Ks"), ParseCard("Qs"), ParseCard("Js"),
                                           ParseCard("Ts")};
    EXPECT_EQ(CategoryOf(ReferenceRank(five)), kStraightFlush);
    const std::array<CardIndex, 4> four = {0, 1, 2, 3};
    EXPECT_THROW(ReferenceRank(four), CardTextError);
}

// All 133,784,560 seven-card hands against the reference's best of 21; too
// slow for the sanitizers, so run it by hand in an optimised build:
// test_gametheory --gtest_also_run_disabled_tests --gtest_filter='*EverySevenCardHand*'.
TEST(HandRank, DISABLED_TablesMatchTheReferenceOnEverySevenCardHand) {
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<int> nextFirst{0};
    std::atomic<long long> checked{0};
    std::atomic<long long> mismatches{0};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            const HandRanker& ranker = HandRanker::Get();
            std::array<CardIndex, 7> c{};
            for (int first; (first = nextFirst++) < 46;) {
                long long local = 0;
                long long wrong = 0;
                c[0] = first;
                const PartialHand h0 = PartialHand().Plus(c[0]);
                for (c[1] = c[0] + 1; c[1] < 47; ++c[1]) {
                    const PartialHand h1 = h0.Plus(c[1]);
                    for (c[2] = c[1] + 1; c[2] < 48; ++c[2]) {
                        const PartialHand h2 = h1.Plus(c[2]);
                        for (c[3] = c[2] + 1; c[3] < 49; ++c[3]) {
                            const PartialHand h3 = h2.Plus(c[3]);
                            for (c[4] = c[3] + 1; c[4] < 50; ++c[4]) {
                                const PartialHand h4 = h3.Plus(c[4]);
                                for (c[5] = c[4] + 1; c[5] < 51; ++c[5]) {
                                    const PartialHand h5 = h4.Plus(c[5]);
                                    for (c[6] = c[5] + 1; c[6] < 52; ++c[6]) {
                                        wrong += ranker.Rank(h5.Plus(c[6])) != ReferenceRank(c);
                                        ++local;
                                    }
                                }
                            }
                        }
                    }
                }
                checked += local;
                mismatches += wrong;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(checked.load(), 133784560);
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace pushfold::gametheory
