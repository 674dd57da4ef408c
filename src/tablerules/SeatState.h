#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Card.h"

namespace pushfold {

// A payment or chip count past the 32-bit chip range.
class ChipRangeError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// The bookkeeping of one seat, without its display: who sits there, chips
// behind, chips in front (the blind), the cards of the hand and the position.
// The seat component keeps one and redraws its labels after each change.
class SeatState {
public:
    int32_t playerId = 0;  // 1 is the hero
    int32_t chipCount = 0;
    std::string playerName;
    int32_t bettingAmount = 0;  // the blind posted this hand, 0 when none
    std::vector<Card> hand;     // dealing order
    int32_t positionNumber = 0;

    void Initialize(int32_t number, int32_t buttonPosition, int32_t playerCount);
    // Clears the hand and the blind and takes the position from the button.
    void NewGameReady(int32_t buttonPosition, int32_t playerCount);
    // The ante leaves the stack but stays out of bettingAmount.
    void PayAnte(int32_t price);
    void PayBrind(int32_t price);
    // Every chip left goes into the bet.
    void GoAllIn();
    void SetChip(int32_t setChip);
    // Returns which card node shows it: 2 for the second card, else 1.
    int32_t DealCard(Card card);
    // Needs two cards; throws CardError otherwise.
    std::string GetHandName() const;

    bool IsHero() const { return playerId == 1; }
};

// The seats of a table by seat number (1 is the hero), as the games keep them.
using SeatMap = std::map<int32_t, SeatState*>;

}  // namespace pushfold
