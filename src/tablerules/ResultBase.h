#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Card.h"
#include "tablerules/ActionType.h"
#include "training/Reference.h"

namespace pushfold {

// The record of one answered hand, taken when it is judged: every reader
// (the history row, the history panel line, the result screen) copies from
// it and works nothing out again.
struct ResultBase {
    ActionType answer = ActionType::Thinking;  // the answer given: Bet (All In), Call or Fold
    bool isCorrect = false;
    std::vector<Card> hand;  // the hero's two cards
    int32_t stack = 0;       // hero chips at the answer: after the ante and the hero's blind
    int32_t pot = 0;         // chips in the middle: antes plus both blinds
    int32_t backCount = 0;   // players still to act behind the hero
    int32_t heroPositionNumber = 0;
    std::string handName;       // "AKs", "T9o", "77"
    float mPoint = 0.0f;        // stack against pot, as the screen showed it
    float activeMPoint = 0.0f;  // M point x backCount
    // Answered after the chart was opened for it: practice, kept in the
    // history only.
    bool sawChart = false;
    // What judged it: under Nash both answers to a mixed hand are right.
    Reference reference = Reference::kPowerNumber;
    // How often the equilibrium pushes the hand under `reference` (facing a
    // push: calls it); -1 when judged by the power number.
    double nashPush = -1;
    // Facing a push: the pusher's position number (the answer is then Call
    // or Fold); 0 for a first-in spot.
    int32_t pusherPositionNumber = 0;

    bool operator==(const ResultBase&) const = default;
};

}  // namespace pushfold
