#include "tablerules/MistakeDrill.h"

#include <algorithm>
#include <optional>

#include "platform/HistoryStore.h"
#include "tablerules/TableRules.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"

namespace pushfold {

MistakeDrill MistakeDrill::FromHistory() {
    MistakeDrill drill;
    drill.list_ = MistakeList::FromStore(History::Get());
    return drill;
}

std::optional<DrillHand> MistakeDrill::Next(int32_t playerCount) const {
    if (list_.empty()) {
        return std::nullopt;
    }
    if (auto due = list_.NextDue()) {
        return Plan(*due, playerCount);
    }
    // Only the spot just answered is left: the same seat and stack, any hand.
    DrillHand between = Plan(list_.spots().front(), playerCount);
    between.handName.clear();
    return between;
}

namespace {

int32_t PositionNumberOf(const std::string& position, int32_t playerCount) {
    const auto& names = Setting::positionName.at(playerCount);
    auto found = std::find_if(names.begin(), names.end(), [&position](const auto& entry) {
        return entry.first != 0 && entry.second == position;
    });
    if (found == names.end()) {
        throw TableError("no position " + position + " at a table of " + std::to_string(playerCount) + " seats");
    }
    return found->first;
}

int32_t BlindAt(int32_t positionNumber) {
    return positionNumber == 2 ? Setting::smallBlind : positionNumber == 3 ? Setting::bigBlind : 0;
}

// A spot facing a push: the pot holds the antes, both blinds and the push
// (every seat's stack less its ante and blind), so the ante is what is left
// over once the hero's own stack is taken out.
DrillHand PlanFacingPush(const MistakeSpot& spot, const CallSeats& seats, int32_t playerCount) {
    DrillHand hand;
    hand.positionNumber = PositionNumberOf(seats.hero, playerCount);
    hand.pusherPositionNumber = PositionNumberOf(seats.pusher, playerCount);
    const int64_t pot = int64_t{spot.potTenths} * Setting::bigBlind / 10;
    const int64_t stack = int64_t{spot.stackTenths} * Setting::bigBlind / 10;
    const int64_t antes = pot - Setting::smallBlind - Setting::bigBlind - stack - BlindAt(hand.positionNumber) +
                          BlindAt(hand.pusherPositionNumber);
    const int64_t ante = std::max<int64_t>(0, antes / playerCount);
    hand.antePercent = static_cast<int32_t>(ante * 1000 / Setting::bigBlind);
    hand.heroChips = static_cast<int32_t>(stack + ante + BlindAt(hand.positionNumber));
    hand.handName = spot.hand;
    return hand;
}

}  // namespace

DrillHand MistakeDrill::Plan(const MistakeSpot& spot, int32_t playerCount) {
    if (const std::optional<CallSeats> seats = CallSeats::Of(spot.position)) {
        DrillHand hand = PlanFacingPush(spot, *seats, playerCount);
        hand.reference = ParseReferenceHistoryName(spot.reference);
        return hand;
    }
    DrillHand hand;
    hand.reference = ParseReferenceHistoryName(spot.reference);
    hand.positionNumber = PositionNumberOf(spot.position, playerCount);
    // The pot is both blinds and one ante a seat.
    const int64_t pot = int64_t{spot.potTenths} * Setting::bigBlind / 10;
    const int64_t ante = std::max<int64_t>(0, (pot - Setting::smallBlind - Setting::bigBlind) / playerCount);
    hand.antePercent = static_cast<int32_t>(ante * 1000 / Setting::bigBlind);
    // The recorded stack is after the ante and the hero's own blind.
    int64_t chips = int64_t{spot.stackTenths} * Setting::bigBlind / 10 + ante;
    if (hand.positionNumber == 2) {
        chips += Setting::smallBlind;
    }
    hand.heroChips = static_cast<int32_t>(chips);
    hand.handName = spot.hand;
    return hand;
}

std::vector<Card> MistakeDrill::CardsOf(const std::string& handName) {
    Setting::powerNumber.at(handName);  // throws for a name outside the chart
    auto number = [](char rank) {
        const size_t index = PowerNumberChart::kRanks.find(rank);  // A K Q … 2
        return index == 0 ? 1 : static_cast<int32_t>(14 - index);
    };
    const bool suited = handName.size() == 3 && handName[2] == 's';
    return {Card(number(handName[0]), "s"), Card(number(handName[1]), suited ? "s" : "h")};
}

}  // namespace pushfold
