#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pushfold {

// Reading the face of a blank (face-down) card, or naming fewer than two cards.
class CardError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A hand name with a character outside the rank letters.
class HandNameError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One playing card. number: 1 = ace … 13 = king; suit: "s", "h", "d" or "c".
// A default-made card is blank: number 0 and no suit, a card never shown.
struct Card {
    int32_t number = 0;
    std::string suit;

    Card() = default;
    Card(int32_t number, std::string suit) : number(number), suit(std::move(suit)) {}

    static const std::array<std::string_view, 14>& numberNames();  // index 1..13; index 0 is ""

    bool IsBlank() const { return number == 0; }
    std::string name() const;  // "As", "Td"; throws CardError when blank
    int32_t strength() const { return number == 1 ? 14 : number; }
    std::string numberName() const;  // "A", "T"; throws CardError when blank

    bool operator==(const Card& other) const = default;

    // Two new cards of the class: suits drawn from the shared random source.
    static std::vector<Card> HandNameToHand(std::string_view handName);

    // Parses "As", "Td", "7c"; throws HandNameError on anything else.
    static Card Parse(std::string_view text);
};

// The starting-hand class of the first two cards: "AKs", "T9o", "77".
std::string GetHandName(const std::vector<Card>& hand);

// Rank letter to number ("A" -> 1, "T" -> 10); 0 when not a rank letter.
int32_t RankLetterToNumber(char letter);

}  // namespace pushfold
