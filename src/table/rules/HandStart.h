#pragma once

#include <cstdint>
#include <map>

#include "table/rules/SeatState.h"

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
    // seats: seat number -> that seat's state, as the games keep them.
    // Throws TableError when a blind seat is missing from seats; the antes
    // have been taken by then, as they are when a seat lookup fails in play.
    static BlindSeats Run(const std::map<int32_t, SeatState*>& seats);
};

}  // namespace pushfold
