#pragma once

#include <cstdint>
#include <string_view>

#include "table/TableSeats.h"
#include "table/rules/VerdictMark.h"

namespace pushfold {

class Node;

// The panels both game screens draw the same way from the rules' results:
// pot and blinds, the running trophy, the four verdict marks of an answer.
class TableView {
public:
    TableView() = delete;

    // "Pot/TotalPot" with the pot of the live seats, and "UI/BrindText".
    static void ViewPot(Node& root, const PlayerMap& players);
    // The hands still needed and, unless a won trophy waits to be announced,
    // the level marks under "UI/Left/Trophy".
    static void NowTrophy(Node& root, int32_t handCount, int32_t correctCount);
    // Shows the one mark of `mark` among "<prefix>/MaruFold", "BatsuFold",
    // "MaruAllIn" and "BatsuAllIn", hiding the other three.
    static void ShowVerdictMark(Node& root, std::string_view prefix, VerdictMark mark);
    // The screen's pot, then every live seat's chip label.
    static void RedrawChips(Node& root, const PlayerMap& players);
};

}  // namespace pushfold
