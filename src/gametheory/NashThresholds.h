#pragma once

#include <array>
#include <optional>

#include "gametheory/PushFoldSpot.h"

namespace pushfold::gametheory {

// Each class's largest pushing stack at every first-in seat of the
// nine-handed table, and the big blind's largest calling stack against a push
// from each seat, chip EV, on a grid of antes. Made once by pushfold-nashgen
// (tools/nashgen) from one solve per ante, seat and stack in tenths of a big
// blind, and read from the committed table, since a seat's thresholds take
// hundreds of solves.
//
// Stacks here are the stack the table shows: the pusher's chips after posting
// its ante (and its blind, for the small blind), so the solver's stack is this
// plus the ante plus that blind (ThresholdSpot). A class counts as played at a
// stack when the equilibrium plays it at least half the time. Its threshold is
// the end of the first run of stacks where it is played (a single stack below
// half inside a run is mixing at indifference, not a gap); a class played again
// above a real gap keeps the first run's end, so "up to" is never claimed past
// a stack where it folds.
inline constexpr std::array<double, 6> kThresholdAntes = {0, 0.1, 0.125, 0.25, 0.5, 0.999};
inline constexpr int kThresholdAnteCount = static_cast<int>(kThresholdAntes.size());
inline constexpr int kThresholdSeats = kFullTable - 1;  // UTG … SB
inline constexpr int kThresholdFirstTenths = 10;        // 1 BB
inline constexpr int kThresholdCapTenths = 250;         // 25 BB: played at every stack up to it

// The solve behind one entry.
inline PushFoldSpot ThresholdSpot(int seat, int tenths, double ante) {
    PushFoldSpot spot;
    spot.players = kFullTable;
    spot.pusher = seat;
    spot.stack = tenths / 10.0 + ante + (seat == kFullTable - 2 ? kSmallBlind : 0);
    spot.ante = ante;
    return spot;
}

enum class ThresholdFace { kPush, kBigBlindCall };

// A class's threshold in big blinds, shown stack: 0 when it is played at no
// stack from 1 BB, kThresholdCapTenths / 10 when at every stack up to the cap
// (and maybe beyond). Between two antes of the grid the two thresholds are
// weighed linearly, unless one of them is 0, when the nearer ante's stands;
// antes past the grid's ends take the end. Seats count in
// the order of action (0 UTG … 7 SB); nullopt for a seat outside that or a
// class outside 0..168.
std::optional<double> LargestStack(ThresholdFace face, int seat, double ante, int handClass);

// The 169 thresholds of a seat at once, in the same terms.
std::optional<std::array<double, 169>> LargestStacks(ThresholdFace face, int seat, double ante);

}  // namespace pushfold::gametheory
