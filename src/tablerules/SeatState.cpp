#include "tablerules/SeatState.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "tablerules/TableRules.h"

namespace pushfold {

namespace {

int32_t Pay(int32_t chips, int32_t price) {
    int32_t left = 0;
    if (__builtin_sub_overflow(chips, price, &left)) {
        throw ChipRangeError("paying " + std::to_string(price) + " from " + std::to_string(chips) +
                             " chips leaves the chip range");
    }
    return left;
}

}  // namespace

void SeatState::Initialize(int32_t number, int32_t buttonPosition, int32_t playerCount) {
    playerId = number;
    playerName = TableRules::PlayerName(number);
    NewGameReady(buttonPosition, playerCount);
}

void SeatState::NewGameReady(int32_t buttonPosition, int32_t playerCount) {
    bettingAmount = 0;
    positionNumber = TableRules::PositionNumber(playerId, buttonPosition, playerCount);
    hand.clear();
}

void SeatState::PayAnte(int32_t price) {
    chipCount = Pay(chipCount, price);
}

void SeatState::PayBrind(int32_t price) {
    chipCount = Pay(chipCount, price);
    bettingAmount = price;
}

void SeatState::SetChip(int32_t setChip) {
    chipCount = setChip;
}

int32_t SeatState::DealCard(Card card) {
    hand.push_back(std::move(card));
    return hand.size() == 2 ? 2 : 1;
}

std::string SeatState::GetHandName() const {
    return pushfold::GetHandName(hand);
}

void SeatState::GoAllIn() {
    bettingAmount = static_cast<int32_t>(std::min<int64_t>(int64_t{bettingAmount} + chipCount, INT32_MAX));
    chipCount = 0;
}

}  // namespace pushfold
