#include "tablerules/MistakeDrill.h"

#include <algorithm>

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

DrillHand MistakeDrill::Plan(const MistakeSpot& spot, int32_t playerCount) {
    DrillHand hand;
    const auto& names = Setting::positionName.at(playerCount);
    auto found = std::find_if(names.begin(), names.end(), [&spot](const auto& entry) {
        return entry.first != 0 && entry.second == spot.position;
    });
    if (found == names.end()) {
        throw TableError("no position " + spot.position + " at a table of " + std::to_string(playerCount) +
                         " seats");
    }
    hand.positionNumber = found->first;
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
