#pragma once

#include <optional>

#include "gametheory/PushFoldSpot.h"

namespace pushfold {

// What the chart's cells show: the power numbers and the rule's range, each
// hand's largest pushing stack at the hero's seat and ante with the range at
// the current stack, or the big blind's largest calling stack against a push
// from that seat with its call range. Kept for the run of the app, so every
// chart opens on the face last chosen.
enum class ChartFace { kPower, kNashPush, kNashCall };

// The spot a chart's Nash faces are drawn for: the pusher's seat in the order
// of action at the full table (0 UTG … 7 SB; -1 where the table has no
// equilibrium to show), the ante and the pusher's stack as the table shows it,
// in big blinds.
struct NashChartSpot {
    int seat = -1;
    double ante = 0;
    double stack = 0;

    bool Known() const { return seat >= 0; }
    bool operator==(const NashChartSpot&) const = default;
    // From the solver's spot (whatever reference judged: the faces are chip
    // EV): the pusher's stack less its ante and blind, cut to a tenth as the
    // table shows it; unknown for another table size.
    static NashChartSpot Of(const std::optional<gametheory::PushFoldSpot>& spot);
};

}  // namespace pushfold
