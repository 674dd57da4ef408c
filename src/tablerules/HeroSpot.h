#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Card.h"
#include "gametheory/NashCache.h"
#include "training/CallVerdict.h"
#include "training/Reference.h"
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
    // What judges the answers: the power number, or under Nash the spot's
    // equilibrium, which the game puts here once solved (until then the
    // power number judges).
    Reference reference = Reference::kPowerNumber;
    std::shared_ptr<const gametheory::SolvedSpot> nash;
    // Facing a push (the call drill): the spot, judged by the equilibrium's
    // call range for the hero's place; none for a first-in spot.
    std::optional<CallSpot> facing;

    // The reference the answers are judged by now.
    Reference Judging() const;

    // totalPotSize is the pot without blinds (the antes); the blinds are added here.
    static HeroSpot Take(int32_t heroChipCount, int32_t totalPotSize, int32_t restPlayerCount,
                         int32_t heroPositionNumber);

    float ActiveMPoint() const;
    // The threshold the question lists are built for.
    int32_t QuestionThreshold() const;

    // Bet (all in) and Fold are judged by the push-or-fold rule, or by the
    // equilibrium (a mixed hand either way); facing a push, Call and Fold by
    // the equilibrium's call range (wrong until it is known). Any other
    // answer is wrong.
    // Throws UnknownHandError for a name outside the chart.
    bool IsCorrect(ActionType answer, std::string_view handName) const;

    // The record of one answered hand; the hand name comes from the cards.
    ResultBase ResultOf(ActionType answer, bool isCorrect, std::vector<Card> hand) const;
};

}  // namespace pushfold
