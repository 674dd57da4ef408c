#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Card.h"
#include "tablerules/RunTally.h"
#include "training/ChartFace.h"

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

    // The hand on view and unanswered when the results were opened, dealt
    // again as it was so that leaving cannot dodge it: the hero's stack and
    // the question hands (one, or the four of the four-hand drill).
    struct PendingHand {
        int32_t heroChips = 0;
        std::vector<std::vector<Card>> hands;
        // Facing a push: the pusher's position number; 0 first in.
        int32_t pusherPositionNumber = 0;

        bool operator==(const PendingHand&) const = default;
    };
    std::optional<PendingHand> pending{};

    // The bar under the table that showed the last answered hand.
    struct HistoryBar {
        std::string text;
        bool correct = false;
        std::string handName;
        float activeMPoint = 0.0f;
        // Not saved with the run: a bar read back opens the chart without the Nash faces' spot.
        NashChartSpot chartSpot{};

        bool operator==(const HistoryBar&) const = default;
    };
    std::optional<HistoryBar> history{};

    bool operator==(const KeptRun&) const = default;
};

}  // namespace pushfold
