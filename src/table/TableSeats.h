#pragma once

#include <cstdint>
#include <map>

#include "engine/Weak.h"
#include "tablerules/SeatState.h"
#include "training/Setting.h"

namespace pushfold {

class Node;
class PokerPlayer;

// The seats of a game screen by seat number, 1 (the hero) first.
using PlayerMap = std::map<int32_t, Weak<PokerPlayer>>;

// The seat clones a game builds under its screen root, and lookups that fail
// loudly when a seat has gone.
class TableSeats {
public:
    TableSeats() = delete;

    // Hides the template "Player/Base" and clones it under "Player/Parent"
    // once per seat of Setting.playerCount ("Seat1" to "Seat9"), each placed
    // by the seat tables and initialised with its seat number.
    static PlayerMap Build(const Setting& setting, Node& root);
    // Moves "Button/DealerButton" to the seat of Setting.buttonPosition.
    static void PlaceDealerButton(const Setting& setting, Node& root);

    // Throws std::out_of_range when the seat is missing or destroyed.
    static PokerPlayer& Get(const PlayerMap& players, int32_t seat);
    // The live seats as the rules see them; throws as Get does.
    static SeatMap States(const PlayerMap& players);
};

}  // namespace pushfold
