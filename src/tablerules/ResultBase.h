#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Card.h"
#include "training/PushFoldRule.h"
#include "training/Reference.h"

namespace pushfold {

// The record of one answered hand, written by the games and read back by the
// result screen.
struct ResultBase {
    bool isCorrect = false;
    std::vector<Card> hand;  // the hero's two cards
    int32_t stack = 0;       // hero chips at the answer: after the ante and the hero's blind
    int32_t pot = 0;         // chips in the middle: antes plus both blinds
    int32_t backCount = 0;   // players still to act behind the hero
    int32_t heroPositionNumber = 0;
    std::string handName;       // "AKs", "T9o", "77"
    float activeMPoint = 0.0f;  // M point x backCount
    // What judged it, and the answer given: under Nash both answers to a
    // mixed hand are right, so the answer is kept, not inferred.
    Reference reference = Reference::kPowerNumber;
    Verdict answer = Verdict::Fold;
    // How often the equilibrium pushes the hand under `reference`; -1 when
    // judged by the power number.
    double nashPush = -1;

    bool operator==(const ResultBase&) const = default;
};

}  // namespace pushfold
