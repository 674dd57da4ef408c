#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gametheory/Cards.h"

namespace pushfold::gametheory {

// The 169 starting-hand classes as the 13 x 13 grid, aces first: index =
// row * 13 + col, where row and col 0 are the ace and 12 the deuce. Pairs lie
// on the diagonal, suited classes above it (row < col: "AKs" is row 0, col 1)
// and offsuit ones below ("AKo" is row 1, col 0).
inline constexpr int kClassCount = 169;
// Every two-card holding, by ComboIndex.
inline constexpr int kComboCount = 1326;

constexpr int ClassAt(int row, int col) {
    return row * 13 + col;
}
constexpr bool IsPairClass(int handClass) {
    return handClass / 13 == handClass % 13;
}
constexpr bool IsSuitedClass(int handClass) {
    return handClass / 13 < handClass % 13;
}
// 6 for a pair, 4 suited, 12 offsuit.
constexpr int ComboCountOf(int handClass) {
    return IsPairClass(handClass) ? 6 : IsSuitedClass(handClass) ? 4 : 12;
}

// "AKs", "T9o", "77": the higher rank first, then s or o unless a pair.
// ParseClass refuses anything else (and an index outside 0..168) with CardTextError.
int ParseClass(std::string_view name);
std::string ClassName(int handClass);

int ClassOf(HoleCards hand);
// The holdings of a class, each once, in a fixed order.
std::span<const HoleCards> CombosOf(int handClass);

// 0..1325, one per holding.
constexpr int ComboIndex(HoleCards hand) {
    return hand.high * (hand.high - 1) / 2 + hand.low;
}
HoleCards ComboAt(int comboIndex);

}  // namespace pushfold::gametheory
