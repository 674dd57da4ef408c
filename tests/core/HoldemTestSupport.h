#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/Card.h"

namespace pushfold::test {

// "As Kd 7" -> cards; a lone rank letter is a card without a suit.
inline std::vector<Card> Cards(const std::string& text) {
    std::vector<Card> cards;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word.size() == 1) {
            cards.emplace_back(RankLetterToNumber(word[0]), "");
        } else {
            cards.push_back(Card::Parse(word));
        }
    }
    return cards;
}

}  // namespace pushfold::test
