#include "tablerules/QuestionHands.h"

#include "training/QuestionDraw.h"
#include "training/Setting.h"

namespace pushfold {

std::vector<Card> QuestionHands::DrawOne(const HeroSpot& spot, std::vector<std::string>& alreadyHand) {
    QuestionList list = Setting::GetQuestionList(spot.QuestionThreshold());
    return Card::HandNameToHand(QuestionDraw::DrawOne(list, alreadyHand));
}

FourHands QuestionHands::DrawFour(const HeroSpot& spot, std::vector<std::string>& alreadyHand) {
    QuestionList list = Setting::GetQuestionList(spot.QuestionThreshold());
    std::array<std::string, 4> names = QuestionDraw::DrawFour(list, alreadyHand);
    FourHands hands;
    for (size_t i = 0; i < names.size(); ++i) {
        hands[i] = Card::HandNameToHand(names[i]);
    }
    return hands;
}

}  // namespace pushfold
