#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gametheory/Icm.h"

namespace pushfold::gametheory {

// A spot the solver refuses: a seat that cannot be first in, a stack or an
// ante out of range.
class SpotError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr int kFullTable = 9;
inline constexpr double kMinStack = 1;
inline constexpr double kMaxStack = 100;
inline constexpr double kSmallBlind = 0.5;

// Seats in the order of action before the flop, 0 first. Nine seats: "UTG",
// "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB" (the names of the
// drills' table); two: "SB" (who has the button) and "BB".
std::string_view SeatName(int players, int seat);
std::optional<int> FindSeat(int players, std::string_view name);

// The first-in push-or-fold spot: everyone before `pusher` has folded, the
// pusher moves all in or folds, and each player behind in turn calls all in
// or folds. Every player holds `stack` big blinds before posting the ante and
// the blinds (0.5 and 1), so all-ins are for equal amounts and there are no
// side pots. A drill's spot maps onto this stack as its starting stack: the
// shown stack plus the ante plus the hero's blind (Setting::GetHeroStack()
// divided by the big blind).
struct PushFoldSpot {
    int players = kFullTable;  // at the table: 9, or 2 heads-up
    int pusher = 0;            // seat in the order of action, not the big blind
    double stack = 10;         // big blinds before posting
    double ante = 0;           // big blinds, each player
    Payout payout = Payout::kChip;

    int Behind() const { return players - 1 - pusher; }
    bool operator==(const PushFoldSpot&) const = default;
};

PushFoldSpot HeadsUpSpot(double stack, double ante = 0, Payout payout = Payout::kChip);

// Throws SpotError naming what is out of range.
void CheckSpot(const PushFoldSpot& spot);

// What every end of the hand is worth to each player, in big blinds won or
// lost (chip EV), or in big blinds of prize equity: the Malmuth-Harville
// equity times all chips in play, less the stack, so that a winner-takes-all
// payout gives the chip values. Indexed by the players all in (1 = the
// pusher alone) and which blinds are among them (bit 0 the small blind,
// bit 1 the big blind).
struct SpotValues {
    enum FolderKind { kPlain = 0, kSmallBlindFolds = 1, kBigBlindFolds = 2 };

    // [allIn][blinds]
    std::vector<std::array<double, 4>> winner;
    std::vector<std::array<double, 4>> busted;
    std::array<std::vector<std::array<double, 4>>, 3> folder;  // by FolderKind
    std::vector<std::array<double, 4>> pot;
    double pusherFolds = 0;

    static SpotValues Of(const PushFoldSpot& spot);
};

// What a seat posts before acting: the ante and its blind, at most its stack.
double Posted(const PushFoldSpot& spot, int seat);

}  // namespace pushfold::gametheory
