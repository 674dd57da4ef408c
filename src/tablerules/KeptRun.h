#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tablerules/RunTally.h"

namespace pushfold {

// What a game needs to carry on with a run after its screen was left for the
// results: its totals, the hands already asked and where the button stands.
struct KeptRun {
    std::string layoutName;  // the game screen that goes on with it
    RunTally tally;
    std::vector<std::string> alreadyHand;
    // The button before the next hand moves it: a hand left unanswered is
    // dealt again from the same seat.
    int32_t buttonPosition = 0;
};

}  // namespace pushfold
