#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tablerules/ActionType.h"
#include "tablerules/ResultBase.h"
#include "tablerules/SeatState.h"
#include "text/Language.h"
#include "training/Setting.h"

namespace pushfold {

// The label texts of the table that follow from the hand state and the
// setting alone; the components only put them on their nodes.
class TableTexts {
public:
    // How a game screen lays out the numbers behind a verdict.
    enum class DataLayout { OneLine, ThreeLines };

    // The name of a position number at the current table size; throws
    // TableError when the table has no such position.
    static std::string PositionName(const Setting& setting, int32_t positionNumber);
    // Coloured by seat kind; "UTG+1" and "UTG+2" break after "UTG".
    static std::string PositionLabel(const Setting& setting, const SeatState& seat);
    // Only the hero's stack is on view; an empty stack reads All In.
    static std::string ChipLabel(const Setting& setting, const SeatState& seat);
    static bool BetAmountShown(const SeatState& seat) { return seat.bettingAmount != 0; }
    static std::string BetLabel(const Setting& setting, const SeatState& seat);
    // The pot display: the antes in the pot plus every seat's blind.
    static std::string PotLabel(const Setting& setting, const SeatMap& seats);
    // The blinds and ante line of the pot display.
    static std::string BlindsLine(const Setting& setting, Language language);
    // "UTG 10BB AKo All In": the previous hand, in the history panel.
    static std::string HistoryLine(const Setting& setting, const ResultBase& record, Language language);
    // "後ろ：3人　M値：4.16　有効M値：12.48", "3 behind   M point: 4.16   Effective
    // M point: 12.48" and their three-line forms (the four-hand screen's).
    static std::string DataText(Language language, DataLayout layout, int32_t restPlayerCount, float mPoint);
};

}  // namespace pushfold
