#pragma once

#include <string>
#include <vector>

#include "core/Card.h"
#include "tablerules/FourHandSpot.h"
#include "tablerules/HeroSpot.h"

namespace pushfold {

// The hero's question hands for a spot: the question list at the spot's
// threshold, drawn with the game's history (alreadyHand), turned into cards.
class QuestionHands {
public:
    // One hand for the single-hand game.
    static std::vector<Card> DrawOne(const HeroSpot& spot, std::vector<std::string>& alreadyHand);
    // Four different hands for the four-hand game, questions 1 to 4.
    static FourHands DrawFour(const HeroSpot& spot, std::vector<std::string>& alreadyHand);
};

}  // namespace pushfold
