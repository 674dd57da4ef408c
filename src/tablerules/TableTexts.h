#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tablerules/ActionType.h"
#include "tablerules/SeatState.h"

namespace pushfold {

// The label texts of the table that follow from the hand state and Setting
// alone; the components only put them on their nodes.
class TableTexts {
public:
    // The name of a position number at the current table size; throws
    // TableError when the table has no such position.
    static std::string PositionName(int32_t positionNumber);
    // Coloured by seat kind; "UTG+1" and "UTG+2" break after "UTG".
    static std::string PositionLabel(const SeatState& seat);
    // Only the hero's stack is on view; an empty stack reads All In.
    static std::string ChipLabel(const SeatState& seat);
    static bool BetAmountShown(const SeatState& seat) { return seat.bettingAmount != 0; }
    static std::string BetLabel(const SeatState& seat);
    // The pot display: the antes in the pot plus every seat's blind.
    static std::string PotLabel(const SeatMap& seats);
    // The blinds and ante line of the pot display, English only for "English".
    static std::string BlindsLine(std::string_view language);
    // "UTG 10BB AKo All In": the previous hand, in the history panel.
    static std::string HistoryLine(const SeatState& hero, ActionType answer, std::string_view language);
};

}  // namespace pushfold
