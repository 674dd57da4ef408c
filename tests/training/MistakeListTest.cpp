#include "training/MistakeList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pushfold {
namespace {

// One judged hand: a spot letter ("A" is UTG 9.9 BB K9o, "B" …) and right or wrong.
HistoryRow Hand(char spot, bool correct) {
    HistoryRow row;
    row.position = spot == 'C' ? "BTN" : "UTG";
    row.stackTenths = spot == 'B' ? 49 : 99;
    row.hand = spot == 'D' ? "AJo" : "K9o";
    row.correct = correct;
    return row;
}

char SpotLetter(const MistakeSpot& spot) {
    if (spot.position == "BTN") {
        return 'C';
    }
    if (spot.stackTenths == 49) {
        return 'B';
    }
    return spot.hand == "AJo" ? 'D' : 'A';
}

std::string Listed(const MistakeList& list) {
    std::string out;
    for (const MistakeSpot& spot : list.spots()) {
        out += SpotLetter(spot);
    }
    return out;
}

// Each case: the hands in order ("a" wrong at A, "A" right at A), the spots
// left on the list, and the spot due next ('-' for none).
TEST(MistakeList, LeavesAfterTwoRightAnswersWithAnotherBetween) {
    struct Case {
        const char* hands;
        const char* listed;
        char next;
    };
    const Case cases[] = {
        {"", "", '-'},           // nothing answered
        {"A", "", '-'},          // right with no miss: never listed
        {"a", "A", 'A'},         // straight after a miss it may come again
        {"ab", "AB", 'A'},       // the oldest due first
        {"aA", "A", '-'},        // just answered right: something must come between
        {"aAA", "A", '-'},       // back to back: the second does not count
        {"aAbA", "B", 'B'},      // right, another, right: gone
        {"aAbaA", "AB", 'B'},    // a miss resets the run
        {"abBA", "AB", 'B'},     // one right each: B was asked longer ago than A
        {"abcBAD", "ABC", 'C'},  // D was never missed; C is the oldest
        {"abABAB", "", '-'},     // both leave after alternating
        {"aAAbA", "B", 'B'},     // the back-to-back right still waits for one between
    };
    for (const Case& c : cases) {
        std::vector<HistoryRow> rows;
        for (const char* h = c.hands; *h != '\0'; ++h) {
            bool right = *h >= 'A' && *h <= 'Z';
            rows.push_back(Hand(static_cast<char>(right ? *h : *h - 'a' + 'A'), right));
        }
        MistakeList list = MistakeList::Build(rows);
        EXPECT_EQ(Listed(list), c.listed) << c.hands;
        auto next = list.NextDue();
        EXPECT_EQ(next ? SpotLetter(*next) : '-', c.next) << c.hands;
    }
}

// Answers read off the chart are practice: they neither list a spot nor take
// one off.
TEST(MistakeList, AnswersWithTheChartOpenCountForNothing) {
    auto peeked = [](char spot, bool correct) {
        HistoryRow row = Hand(spot, correct);
        row.sawChart = true;
        return row;
    };
    EXPECT_EQ(Listed(MistakeList::Build({Hand('A', false), peeked('A', true), Hand('B', false), peeked('A', true)})),
              "AB");
    EXPECT_EQ(Listed(MistakeList::Build({peeked('A', false)})), "");
}

TEST(MistakeList, KeepsThePotAndPlayersOfTheLatestMiss) {
    HistoryRow first = Hand('A', false);
    first.potTenths = 24;
    first.behind = 8;
    HistoryRow second = first;
    second.potTenths = 33;
    second.behind = 7;
    MistakeList list = MistakeList::Build({first, Hand('B', false), second});
    ASSERT_EQ(list.spots().size(), 2u);
    EXPECT_EQ(list.spots()[0].potTenths, 33);
    EXPECT_EQ(list.spots()[0].behind, 7);
}

}  // namespace
}  // namespace pushfold
