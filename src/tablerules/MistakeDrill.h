#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Card.h"
#include "training/MistakeList.h"
#include "training/Reference.h"

namespace pushfold {

// One hand of the mistakes drill, in the table's own terms.
struct DrillHand {
    int32_t positionNumber = 0;  // the hero's fixed position for the hand
    int32_t antePercent = 0;     // thousandths of the big blind, giving the spot's pot
    int32_t heroChips = 0;       // the hero's chips before the ante and the blinds
    std::string handName;        // empty: any question hand, to come between
    // Facing a push: the pusher's position number; 0 for a first-in spot.
    int32_t pusherPositionNumber = 0;
    // What judged the miss, and judges the hand again (the answer the player
    // missed is the one to learn); none for a spelling this build does not
    // know: then the current judge.
    std::optional<Reference> reference;
};

// The mistakes drill at the single-hand table: the spots of the history's
// mistakes list, oldest due first, each judged by the reference that judged
// its miss; when only the spot just answered is left,
// one hand of the same seat and stack but any hand comes between.
class MistakeDrill {
public:
    // The list the history keeps.
    static MistakeDrill FromHistory();

    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.spots().size(); }
    // Whether any hand was ever judged: an empty list then means all fixed.
    bool HasHistory() const { return list_.answered() > 0; }
    // Nothing when the list is empty. Throws TableError for a position the
    // table does not have.
    std::optional<DrillHand> Next(int32_t playerCount) const;
    // The judged hand of the drill (or of any game) as the history has it.
    void Answer(const HistoryRow& row) { list_.Answer(row); }

    // The table values that give this spot again.
    static DrillHand Plan(const MistakeSpot& spot, int32_t playerCount);
    // Two cards of the hand class: "K9o" the king of spades and the nine of
    // hearts. Throws UnknownHandError for a name outside the chart.
    static std::vector<Card> CardsOf(const std::string& handName);

private:
    MistakeList list_;
};

}  // namespace pushfold
