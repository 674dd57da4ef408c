#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gametheory/Cards.h"
#include "gametheory/HandClass.h"

namespace pushfold::gametheory {

// Boards of five from the 48 cards two hands leave.
inline constexpr uint64_t kBoardsHeadsUp = 1712304;
// Boards of five from the 46 cards three hands leave.
inline constexpr uint64_t kBoardsThreeWay = 1370754;

// A showdown of two, counted over every board, for the first hand.
struct ShowdownCounts {
    uint64_t wins = 0;
    uint64_t ties = 0;
    uint64_t losses = 0;

    uint64_t Boards() const { return wins + ties + losses; }
    // Ties count half; 0 when there are no boards.
    double Equity() const;
    ShowdownCounts Swapped() const { return {losses, ties, wins}; }
    ShowdownCounts& operator+=(const ShowdownCounts& other);
    bool operator==(const ShowdownCounts&) const = default;
};

// A showdown of three, counted over every board.
struct ThreeWayCounts {
    std::array<uint64_t, 3> wins{};    // boards the hand wins alone
    std::array<uint64_t, 3> splits{};  // boards it shares the pot with one other
    uint64_t threeWaySplits = 0;       // boards all three share
    uint64_t boards = 0;

    // Boards on which two or three hands share the pot.
    uint64_t Ties() const { return (splits[0] + splits[1] + splits[2]) / 2 + threeWaySplits; }
    // The hand's share of the pot, shared pots split evenly; 0 without boards.
    double Equity(int hand) const;
    ThreeWayCounts& operator+=(const ThreeWayCounts& other);
    bool operator==(const ThreeWayCounts&) const = default;
};

// Two hands of given cards over all 1,712,304 boards. Throws CardTextError
// when they share a card.
ShowdownCounts HandVsHand(HoleCards hero, HoleCards villain);

// Every pair of holdings that share no card, one from each list, summed.
ShowdownCounts HandsVsHands(std::span<const HoleCards> heroes, std::span<const HoleCards> villains);

// A class against a class with exact card removal: the counts of every
// compatible pair of their holdings, summed.
ShowdownCounts ClassVsClass(int hero, int villain);

// Three hands of given cards over all 1,370,754 boards; CardTextError when two share a card.
ThreeWayCounts ThreeHands(HoleCards first, HoleCards second, HoleCards third);
// Every compatible choice of one holding from each list, summed.
ThreeWayCounts ThreeHandLists(std::span<const HoleCards> first, std::span<const HoleCards> second,
                              std::span<const HoleCards> third);

// A hand against a range given as a weight per holding (by ComboIndex, 1,326
// of them, each >= 0). Holdings that share a card with the hand drop out.
struct RangeCounts {
    double wins = 0;  // boards, each holding's counted times its weight
    double ties = 0;
    double losses = 0;

    double Equity() const;  // ties count half; 0 for an empty range
};
RangeCounts HandVsRange(HoleCards hero, std::span<const double> comboWeights);

// The 169 x 169 table of ClassVsClass, read from data made by
// pushfold-equitygen the first time it is needed.
class ClassEquityTable {
public:
    static const ClassEquityTable& Get();

    ShowdownCounts Counts(int hero, int villain) const;
    // How many pairs of their holdings share no card (Counts' boards / 1,712,304).
    int Pairings(int hero, int villain) const { return pairings_[Index(hero, villain)]; }
    double Equity(int hero, int villain) const { return equity_[Index(hero, villain)]; }

    ClassEquityTable(const ClassEquityTable&) = delete;
    ClassEquityTable& operator=(const ClassEquityTable&) = delete;

private:
    ClassEquityTable();
    static size_t Index(int hero, int villain);

    std::array<double, kClassCount * kClassCount> equity_{};
    std::array<uint8_t, kClassCount * kClassCount> pairings_{};  // compatible holding pairs
};

// The hero's share against the villain, class against class, ties shared.
inline double ClassEquity(int hero, int villain) {
    return ClassEquityTable::Get().Equity(hero, villain);
}

// A class against a range given as a weight per class (each in 0..1, the
// share of its holdings played), with exact card removal: every compatible
// pair of holdings counts once times the villain's weight, so it is what the
// class wins on average over its own holdings. From the class table, no
// boards dealt; 0 for a range the class cannot meet.
double ClassVsRangeEquity(int hero, std::span<const double, kClassCount> classWeights);

}  // namespace pushfold::gametheory
