#include "core/Deck.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"

namespace pushfold {

namespace {

constexpr std::string_view kSuits[] = {"s", "h", "d", "c"};

size_t RandomIndex(size_t size) {
    return static_cast<size_t>(Random::Range(0, static_cast<int32_t>(size)));
}

// The acceptance rule of a two-suit draw, for first and second in draw order.
bool Accepted(const Card& first, const Card& second, std::string_view highSuit) {
    if (first.number == second.number) {
        return true;
    }
    if (first.number == 1 && first.suit == highSuit) {
        return true;
    }
    if (second.number == 1) {
        return false;
    }
    return first.number > second.number && first.suit == highSuit;
}

}  // namespace

Deck::Deck() {
    Reset();
}

void Deck::Reset() {
    cards.clear();
    cards.reserve(52);
    for (int32_t number = 1; number <= 13; ++number) {
        for (std::string_view suit : kSuits) {
            cards.emplace_back(number, std::string(suit));
        }
    }
}

void Deck::Shuffle() {
    std::vector<Card> shuffled;
    shuffled.reserve(cards.size());
    while (!cards.empty()) {
        size_t index = RandomIndex(cards.size());
        shuffled.push_back(std::move(cards[index]));
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
    }
    cards = std::move(shuffled);
}

void Deck::ShowCards() const {
    std::string text;
    for (const Card& card : cards) {
        text += std::to_string(card.number) + " " + card.suit + "\n";
    }
    Log::Info(text);
}

void Deck::Remove(const Card& card) {
    std::erase_if(cards, [&](const Card& c) { return c.number == card.number && c.suit == card.suit; });
}

Card Deck::TakeAt(size_t index) {
    Card card = cards[index];
    Remove(card);
    return card;
}

Card Deck::TakeRandomCard() {
    if (cards.empty()) {
        throw DeckError("no card left to take");
    }
    return TakeAt(RandomIndex(cards.size()));
}

Card Deck::TakeSpecificCard(std::string_view suit, int32_t number) {
    if (cards.empty()) {
        throw DeckError("no card left to take");
    }
    auto found = std::find_if(cards.begin(), cards.end(),
                              [&](const Card& c) { return c.suit == suit && c.number == number; });
    return TakeAt(found == cards.end() ? 0 : static_cast<size_t>(found - cards.begin()));
}

std::vector<Card> Deck::GetRandomCombination(int32_t cardCount) const {
    if (cardCount > static_cast<int32_t>(cards.size())) {
        throw DeckError("a combination of " + std::to_string(cardCount) + " cards from a deck of " +
                        std::to_string(cards.size()));
    }
    std::vector<Card> left = cards;
    std::vector<Card> combination;
    for (int32_t i = 0; i < cardCount; ++i) {
        size_t index = RandomIndex(left.size());
        combination.push_back(std::move(left[index]));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return combination;
}

std::vector<std::vector<Card>> Deck::GetRandomCombination(int32_t cardCount, int32_t comboCount) const {
    std::vector<std::vector<Card>> combinations;
    for (int32_t i = 0; i < comboCount; ++i) {
        combinations.push_back(GetRandomCombination(cardCount));
    }
    return combinations;
}

std::vector<Card> Deck::GetRandom2CardWithSuit(std::string_view highSuit, std::string_view lowSuit) const {
    std::vector<Card> candidates;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(candidates),
                 [&](const Card& c) { return c.suit == highSuit || c.suit == lowSuit; });
    if (candidates.size() < 2) {
        throw DeckError("a two-suit draw needs two cards of \"" + std::string(highSuit) + "\" or \"" +
                        std::string(lowSuit) + "\", " + std::to_string(candidates.size()) + " left");
    }
    // Redrawing until accepted would never end when no ordered pair passes.
    bool possible = false;
    for (size_t i = 0; i < candidates.size() && !possible; ++i) {
        for (size_t j = 0; j < candidates.size() && !possible; ++j) {
            possible = i != j && Accepted(candidates[i], candidates[j], highSuit);
        }
    }
    if (!possible) {
        throw DeckError("no two cards left make a draw led by \"" + std::string(highSuit) + "\"");
    }
    while (true) {
        std::vector<Card> pool = candidates;
        size_t firstIndex = RandomIndex(pool.size());
        Card first = pool[firstIndex];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(firstIndex));
        Card second = pool[RandomIndex(pool.size())];
        if (!Accepted(first, second, highSuit)) {
            continue;
        }
        if (first.number == second.number) {
            return {Card(first.number, std::string(highSuit)), Card(first.number, std::string(lowSuit))};
        }
        return {first, second};
    }
}

}  // namespace pushfold
