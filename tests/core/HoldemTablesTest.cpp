#include "core/HoldemTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "core/Holdem.h"

namespace pushfold {
namespace {

const char* const kSuits[] = {"s", "h", "d", "c"};

std::array<Card, 7> CardsOf(const std::array<uint8_t, 7>& codes) {
    std::array<Card, 7> cards;
    for (size_t i = 0; i < codes.size(); ++i) {
        cards[i] = HoldemTables::CardOf(codes[i]);
    }
    return cards;
}

std::array<uint8_t, 7> RandomHand(std::mt19937_64& random) {
    std::array<uint8_t, 52> deck;
    std::iota(deck.begin(), deck.end(), uint8_t{0});
    std::array<uint8_t, 7> hand;
    for (size_t i = 0; i < hand.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(i, deck.size() - 1);
        std::swap(deck[i], deck[pick(random)]);
        hand[i] = deck[i];
    }
    return hand;
}

TEST(HoldemTables, CodesRoundTrip) {
    for (uint8_t code = 0; code < 52; ++code) {
        EXPECT_EQ(HoldemTables::Code(HoldemTables::CardOf(code)), code);
    }
    EXPECT_EQ(HoldemTables::Code(Card(1, "c")), 51);
    EXPECT_EQ(HoldemTables::Code(Card(2, "s")), 0);
    EXPECT_THROW(HoldemTables::Code(Card(2, "")), HoldemError);
    EXPECT_THROW(HoldemTables::Code(Card()), HoldemError);
    EXPECT_THROW(HoldemTables::CardOf(52), HoldemError);
}

// Unchecked input to the raw seven-card path gives a meaningless number, but
// the sanitizers see no read outside the tables.
TEST(HoldemTables, SevenCardPathStaysInsideItsTablesOnBadCodes) {
    const HoldemTables& tables = HoldemTables::Get();
    for (int code = 0; code < 256; ++code) {
        const uint8_t same = static_cast<uint8_t>(code);
        const std::array<uint8_t, 7> repeated = {same, same, same, same, same, same, same};
        (void)tables.Strength7(repeated.data());
        const std::array<uint8_t, 7> mixed = {same, 0, 0, 51, 51, 12, same};
        (void)tables.Strength7(mixed.data());
    }
}

TEST(HoldemTables, SevenCardPathMatchesReferenceOnRandomHands) {
    std::mt19937_64 random(20261223);
    for (int i = 0; i < 100000; ++i) {
        const auto codes = RandomHand(random);
        const auto cards = CardsOf(codes);
        ASSERT_EQ(HoldemTables::Get().Strength7(codes.data()), Holdem::ReferenceRoleStrength(cards))
            << cards[0].name() << cards[1].name() << cards[2].name() << cards[3].name() << cards[4].name()
            << cards[5].name() << cards[6].name();
    }
}

// Random hands hold few flushes: every five-to-seven-rank mask of one suit,
// filled up with off-suit cards.
TEST(HoldemTables, SevenCardPathMatchesReferenceOnEveryFlushMask) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> number(1, 13);
    std::uniform_int_distribution<int> offSuit(1, 3);
    for (uint32_t mask = 0; mask < 8192; ++mask) {
        const int bits = std::popcount(mask);
        if (bits < 5 || bits > 7) {
            continue;
        }
        std::vector<Card> cards;
        for (int rank = 0; rank < 13; ++rank) {
            if ((mask >> rank) & 1) {
                cards.emplace_back(rank == 12 ? 1 : rank + 2, "h");
            }
        }
        while (cards.size() < 7) {
            Card extra(number(random), kSuits[offSuit(random)]);
            if (std::find(cards.begin(), cards.end(), extra) == cards.end()) {
                cards.push_back(extra);
            }
        }
        std::array<uint8_t, 7> codes;
        std::transform(cards.begin(), cards.end(), codes.begin(), HoldemTables::Code);
        ASSERT_EQ(HoldemTables::Get().Strength7(codes.data()), Holdem::ReferenceRoleStrength(cards)) << mask;
    }
}

// Every rank multiset of up to seven cards, with suits dealt in turn (no flush).
TEST(HoldemTables, EveryRankMultisetMatchesReference) {
    std::array<int, 13> counts{};
    std::vector<Card> cards;
    int checked = 0;
    auto visit = [&](auto&& self, int rank, int left) -> void {
        if (rank == 13) {
            cards.clear();
            for (int r = 0; r < 13; ++r) {
                for (int copy = 0; copy < counts[static_cast<size_t>(r)]; ++copy) {
                    cards.emplace_back(r == 12 ? 1 : r + 2, kSuits[cards.size() % 4]);
                }
            }
            ++checked;
            ASSERT_EQ(Holdem::RoleStrength(cards), Holdem::ReferenceRoleStrength(cards));
            return;
        }
        for (int count = 0; count <= std::min(4, left); ++count) {
            counts[static_cast<size_t>(rank)] = count;
            self(self, rank + 1, left - count);
        }
        counts[static_cast<size_t>(rank)] = 0;
    };
    visit(visit, 0, 7);
    EXPECT_GT(checked, 49205);  // the seven-card multisets alone
}

// The shapes the table path only partly covers: zero to eight cards, cards
// without a suit, cards held twice, five or more of a rank.
TEST(HoldemTables, AnyCardListMatchesReference) {
    std::mt19937_64 random(99);
    std::uniform_int_distribution<int> size(0, 8);
    std::uniform_int_distribution<int> number(1, 13);
    std::uniform_int_distribution<int> suit(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    const char* const suits[] = {"", "s", "h", "d", "c"};
    for (int i = 0; i < 100000; ++i) {
        std::vector<Card> cards;
        const int n = size(random);
        const int mainSuit = suit(random) + 1;  // most lists lean to one suit, so flushes are common
        for (int c = 0; c < n; ++c) {
            const int roll = percent(random);
            if (roll < 15 && !cards.empty()) {
                cards.push_back(cards[static_cast<size_t>(percent(random)) % cards.size()]);
            } else if (roll < 30) {
                cards.emplace_back(number(random), "");
            } else if (roll < 70) {
                cards.emplace_back(number(random), suits[mainSuit]);
            } else {
                cards.emplace_back(number(random), suits[suit(random) + 1]);
            }
        }
        const std::span<const Card> all(cards);
        const size_t split = cards.size() / 2;
        ASSERT_EQ(Holdem::RoleStrength(all.first(split), all.subspan(split)),
                  Holdem::ReferenceRoleStrength(all))
            << i;
        ASSERT_EQ(Holdem::GetRoleNumber(all), Holdem::ReferenceRoleNumber(all)) << i;
    }
}

// All 133,784,560 seven-card hands; minutes under the sanitizers, so run it by
// hand in an optimised build: test_core --gtest_also_run_disabled_tests
// --gtest_filter='*EverySevenCardHand*'.
TEST(HoldemTables, DISABLED_SevenCardPathMatchesReferenceOnEverySevenCardHand) {
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<int> nextFirst{0};
    std::atomic<long long> checked{0};
    std::atomic<long long> mismatches{0};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            std::array<Card, 52> deck;
            for (uint8_t code = 0; code < 52; ++code) {
                deck[code] = HoldemTables::CardOf(code);
            }
            const HoldemTables& tables = HoldemTables::Get();
            for (int first; (first = nextFirst++) < 46;) {
                std::array<uint8_t, 7> c;
                std::array<Card, 7> cards;
                long long local = 0;
                long long wrong = 0;
                c[0] = static_cast<uint8_t>(first);
                cards[0] = deck[c[0]];
                for (c[1] = c[0] + 1; c[1] < 47; ++c[1]) {
                    cards[1] = deck[c[1]];
                    for (c[2] = c[1] + 1; c[2] < 48; ++c[2]) {
                        cards[2] = deck[c[2]];
                        for (c[3] = c[2] + 1; c[3] < 49; ++c[3]) {
                            cards[3] = deck[c[3]];
                            for (c[4] = c[3] + 1; c[4] < 50; ++c[4]) {
                                cards[4] = deck[c[4]];
                                for (c[5] = c[4] + 1; c[5] < 51; ++c[5]) {
                                    cards[5] = deck[c[5]];
                                    for (c[6] = c[5] + 1; c[6] < 52; ++c[6]) {
                                        cards[6] = deck[c[6]];
                                        wrong += tables.Strength7(c.data()) !=
                                                 Holdem::ReferenceRoleStrength(cards);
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
}  // namespace pushfold
