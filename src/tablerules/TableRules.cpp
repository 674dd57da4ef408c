#include "tablerules/TableRules.h"

namespace pushfold {

namespace {

void CheckTable(int32_t playerCount) {
    if (playerCount < 1) {
        throw TableError("a table needs at least one seat, got " + std::to_string(playerCount));
    }
}

// The games subtract playerCount once; a true modulo gives the same seat for
// every button on a table of three or more, and never a seat that does not
// exist on smaller ones.
int32_t WrapSeat(int64_t seat, int32_t playerCount) {
    int64_t n = playerCount;
    return static_cast<int32_t>(((seat - 1) % n + n) % n + 1);
}

}  // namespace

int32_t TableRules::NextButtonPosition(int32_t buttonPosition, int32_t playerCount,
                                       int32_t fixButtonPosition) {
    CheckTable(playerCount);
    if (fixButtonPosition != 0 && HasDecision(fixButtonPosition)) {
        return WrapSeat(int64_t{playerCount} + 2 - fixButtonPosition, playerCount);
    }
    int32_t next = WrapSeat(int64_t{buttonPosition} + 1, playerCount);
    // The hand that would put the hero in the big blind is not dealt. On a
    // table of one or two every other hand is one; one more seat never is.
    if (playerCount >= 2 && BigBlindSeat(next, playerCount) == 1) {
        next = WrapSeat(int64_t{next} + 1, playerCount);
    }
    return next;
}

int32_t TableRules::NextFacingPushButtonPosition(int32_t buttonPosition, int32_t playerCount,
                                                 int32_t fixButtonPosition) {
    if (playerCount < 3) {
        throw TableError("a push to face needs three seats, got " + std::to_string(playerCount));
    }
    if (fixButtonPosition != 0) {
        return WrapSeat(int64_t{playerCount} + 2 - fixButtonPosition, playerCount);
    }
    int32_t next = WrapSeat(int64_t{buttonPosition} + 1, playerCount);
    // The first to act sits three after the button.
    if (PositionNumber(1, next, playerCount) == WrapSeat(4, playerCount)) {
        next = WrapSeat(int64_t{next} + 1, playerCount);
    }
    return next;
}

int32_t TableRules::SeatAfterButton(int32_t buttonPosition, int32_t k, int32_t playerCount) {
    CheckTable(playerCount);
    return WrapSeat(int64_t{buttonPosition} + k, playerCount);
}

int32_t TableRules::SmallBlindSeat(int32_t buttonPosition, int32_t playerCount) {
    return SeatAfterButton(buttonPosition, 1, playerCount);
}

int32_t TableRules::BigBlindSeat(int32_t buttonPosition, int32_t playerCount) {
    return SeatAfterButton(buttonPosition, 2, playerCount);
}

int32_t TableRules::PositionNumber(int32_t playerId, int32_t buttonPosition, int32_t playerCount) {
    CheckTable(playerCount);
    // Wrapped like the button itself: before the first hand the button is 0,
    // the seat before seat 1, and a table is built from it.
    return WrapSeat(int64_t{playerId} - buttonPosition + 1, playerCount);
}

std::vector<int32_t> TableRules::SeatsBeforeHero(int32_t buttonPosition, int32_t playerCount) {
    CheckTable(playerCount);
    std::vector<int32_t> seats;
    // From the big blind on; the hero (seat 1) comes round within one lap.
    int32_t seat = BigBlindSeat(buttonPosition, playerCount);
    while (true) {
        seat = WrapSeat(int64_t{seat} + 1, playerCount);
        if (seat == 1) {
            return seats;
        }
        seats.push_back(seat);
    }
}

int32_t TableRules::RestPlayerCount(int32_t buttonPosition, int32_t playerCount) {
    return playerCount - 1 - static_cast<int32_t>(SeatsBeforeHero(buttonPosition, playerCount).size());
}

std::vector<DealStep> TableRules::DealingOrder(int32_t buttonPosition, int32_t playerCount) {
    CheckTable(playerCount);
    std::vector<DealStep> order;
    order.reserve(static_cast<size_t>(playerCount) * 2);
    for (int32_t card = 1; card <= 2; ++card) {
        for (int32_t k = 1; k <= playerCount; ++k) {
            order.push_back({card, SeatAfterButton(buttonPosition, k, playerCount)});
        }
    }
    return order;
}

std::string TableRules::PlayerName(int32_t playerId) {
    return playerId == 1 ? "HERO" : "CPU_" + std::to_string(int64_t{playerId} - 1);
}

}  // namespace pushfold
