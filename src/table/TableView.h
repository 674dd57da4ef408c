#pragma once

#include <cstdint>
#include <string_view>

#include "table/TableSeats.h"
#include "tablerules/RunTally.h"
#include "tablerules/VerdictMark.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"

namespace pushfold {

class Node;

// The panels both game screens draw the same way from the rules' results:
// the start of a hand, pot and blinds, the running trophy, the four
// verdict marks of an answer.
class TableView {
public:
    TableView() = delete;

    // The chips of a new run's hand on every seat, then their labels.
    static void GiveChips(const Setting& setting, const PlayerMap& players, bool equalStacks = false);
    // Moves the button, posts antes and blinds on the seats' bookkeeping,
    // then redraws the dealer button, every seat and the pot.
    static void StartHand(Setting& setting, Node& root, const PlayerMap& players, bool facingPush = false);
    // "Pot/TotalPot" with the pot of the live seats, and "UI/BrindText".
    static void ViewPot(const Setting& setting, Node& root, const PlayerMap& players);
    // The hands still needed and, unless a won trophy waits to be announced,
    // the level marks under "UI/Left/Trophy".
    static void NowTrophy(const TrophyFlag& flag, Node& root, int32_t handCount, int32_t correctCount);
    // The notice of a trophy level just earned ("Popup_TrophyEarned") with the
    // score that earned it; nothing for 0.
    static void ShowTrophyEarned(Node& root, int32_t level, const RunTally& tally);
    // Shows the one mark of `mark` among "<prefix>/MaruFold", "BatsuFold",
    // "MaruAllIn" and "BatsuAllIn", hiding the other three.
    static void ShowVerdictMark(Node& root, std::string_view prefix, VerdictMark mark);
    // The screen's pot, then every live seat's chip label.
    static void RedrawChips(const Setting& setting, Node& root, const PlayerMap& players);
};

}  // namespace pushfold
