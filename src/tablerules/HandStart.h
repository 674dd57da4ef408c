#pragma once

#include <cstdint>

#include "tablerules/SeatState.h"
#include "training/Setting.h"

namespace pushfold {

// The seats that posted the blinds of a hand.
struct BlindSeats {
    int32_t smallBlind = 0;
    int32_t bigBlind = 0;
};

// The bookkeeping at the start of every hand, shared by both games: the
// button moves on (written back to Setting.buttonPosition), the pot starts
// over, every seat is cleared and pays the ante into the pot, and the two
// seats after the button post the blinds. The seat components redraw after.
class HandStart {
public:
    // Throws TableError when a blind seat is missing from seats; the antes
    // have been taken by then, as they are when a seat lookup fails in play.
    // `facingPush`: the hero faces a push this hand, so the button moves by
    // TableRules::NextFacingPushButtonPosition.
    static BlindSeats Run(Setting& setting, const SeatMap& seats, bool facingPush = false);
    // Chips for the next hand: a computer seat gets 10 to 40 big blinds
    // (40 excluded), the hero Setting's hero stack, ante included. Throws
    // TableError when the hero's seat is missing.
    // `equalStacks`: every seat gets the hero's stack (a push to face is for
    // the same amount).
    static void GiveChips(const Setting& setting, const SeatMap& seats, bool equalStacks = false);
};

}  // namespace pushfold
