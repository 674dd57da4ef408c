#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Card.h"
#include "tablerules/ActionType.h"
#include "tablerules/ResultBase.h"

namespace pushfold {

// The hero's situation when the action reaches the hero: everything the
// verdict and the record of an answer need, taken once per hand (or spot).
struct HeroSpot {
    int32_t stack = 0;  // hero chipCount: after the ante and the hero's own blind
    int32_t pot = 0;    // chips in the middle: both blinds plus the antes
    int32_t restPlayerCount = 0;
    int32_t heroPositionNumber = 0;
    float mPoint = 0.0f;

    // totalPotSize is the pot without blinds (the antes); the blinds are added here.
    static HeroSpot Take(int32_t heroChipCount, int32_t totalPotSize, int32_t restPlayerCount,
                         int32_t heroPositionNumber);

    float ActiveMPoint() const;
    // The threshold the question lists are built for.
    int32_t QuestionThreshold() const;

    // Bet (all in) and Fold are judged by the push-or-fold rule; any other
    // answer is wrong. Throws UnknownHandError for a name outside the chart.
    bool IsCorrect(ActionType answer, std::string_view handName) const;

    // The record of one answered hand; the hand name comes from the cards.
    ResultBase ResultOf(ActionType answer, bool isCorrect, std::vector<Card> hand) const;
};

}  // namespace pushfold
