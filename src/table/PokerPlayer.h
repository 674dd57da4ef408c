#pragma once

#include <cstdint>
#include <string_view>

#include "core/Card.h"
#include "framework/Vek_TaskHost.h"
#include "tablerules/SeatState.h"

namespace pushfold {

// One seat at the table, on the seat node the game clones for every seat.
// The bookkeeping (playerId, chipCount, bettingAmount, hand, positionNumber)
// is the SeatState it derives from; this component mirrors it onto the seat's
// labels, cards and action icons after every change.
class PokerPlayer : public ComponentOf<PokerPlayer, Vek_TaskHost>, public SeatState {
public:
    static constexpr std::string_view kTypeName = "PokerPlayer";

    // The six action icons under "Action"; only the fold icon is ever shown.
    static constexpr std::string_view kIconPaths[] = {"Action/Icon_Fold",  "Action/Icon_AllIn",
                                                      "Action/Icon_Bet",   "Action/Icon_Call",
                                                      "Action/Icon_Check", "Action/Icon_Raise"};

    // Seat `_number` from now on; shows the seat and binds its chip-view toggle.
    void Initialize(int32_t _number);
    // A new hand: no blind, no cards, the position from Setting.buttonPosition.
    void NewGameReady();
    // Redraws the seat after its state was prepared for a new hand elsewhere
    // (the shared start-of-hand bookkeeping): hides cards, light, bet and
    // icons, writes the position and chip labels.
    void ViewNewHand();
    void PayAnte(int32_t price);
    void PayBrind(int32_t price);
    // The hero's card face up, every other seat's face down.
    void DealCard(Card card);
    void ActionFold();
    // Pushes every chip left; the icon stays until the next hand.
    void ActionAllIn();
    void SetChip(int32_t setChip);
    void ViewChipCount();
    using SeatState::GetHandName;

private:
    void IconAnimation();
};

}  // namespace pushfold
