#include "core/Card.h"

#include "platform/Random.h"

namespace pushfold {

const std::array<std::string_view, 14>& Card::numberNames() {
    static constexpr std::array<std::string_view, 14> names = {"",  "A", "2", "3", "4", "5", "6",
                                                               "7", "8", "9", "T", "J", "Q", "K"};
    return names;
}

std::string Card::name() const {
    return numberName() + suit;
}

std::string Card::numberName() const {
    if (number < 1 || number > 13) {
        throw CardError("card without a face (number " + std::to_string(number) + ")");
    }
    return std::string(numberNames()[static_cast<size_t>(number)]);
}

int32_t RankLetterToNumber(char letter) {
    switch (letter) {
        case 'A':
            return 1;
        case 'T':
            return 10;
        case 'J':
            return 11;
        case 'Q':
            return 12;
        case 'K':
            return 13;
        default:
            return (letter >= '2' && letter <= '9') ? letter - '0' : 0;
    }
}

std::vector<Card> Card::HandNameToHand(std::string_view handName) {
    std::vector<std::string> suits = {"s", "h", "d", "c"};
    size_t first = static_cast<size_t>(Random::Range(0, 4));
    std::string suit1 = suits[first];
    suits.erase(suits.begin() + static_cast<std::ptrdiff_t>(first));
    std::string suit2 = suits[static_cast<size_t>(Random::Range(0, 3))];
    if (handName.size() == 3 && handName[2] == 's') {
        suit2 = suit1;
    }
    int32_t high = handName.size() >= 1 ? RankLetterToNumber(handName[0]) : 0;
    int32_t low = handName.size() >= 2 ? RankLetterToNumber(handName[1]) : 0;
    if (high == 0 || low == 0) {
        throw HandNameError("unknown hand name \"" + std::string(handName) + "\"");
    }
    return {Card(high, suit1), Card(low, suit2)};
}

Card Card::Parse(std::string_view text) {
    if (text.size() != 2) {
        throw HandNameError("malformed card \"" + std::string(text) + "\"");
    }
    int32_t number = RankLetterToNumber(text[0]);
    char suit = text[1];
    if (number == 0 || (suit != 's' && suit != 'h' && suit != 'd' && suit != 'c')) {
        throw HandNameError("malformed card \"" + std::string(text) + "\"");
    }
    return Card(number, std::string(1, suit));
}

std::string GetHandName(const std::vector<Card>& hand) {
    if (hand.size() < 2) {
        throw CardError("a hand name needs two cards, got " + std::to_string(hand.size()));
    }
    const Card& c0 = hand[0];
    const Card& c1 = hand[1];
    std::string text =
        c1.strength() < c0.strength() ? c0.numberName() + c1.numberName() : c1.numberName() + c0.numberName();
    if (c0.number == c1.number) {
        return text;
    }
    return text + (c0.suit == c1.suit ? "s" : "o");
}

}  // namespace pushfold
