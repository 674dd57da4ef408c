#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pushfold::gametheory {

// Stacks or prizes the model cannot take: negative, not finite, or more
// players than the exact model handles.
class IcmError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The most players IcmEquities takes: its cost is 2^n * n.
inline constexpr int kIcmMaxPlayers = 20;

// Tournament equity by the Malmuth-Harville model: each place goes to a
// remaining player with the chance of their share of the remaining chips.
// `prizes[p]` is paid for place p + 1 (missing places pay 0). Players with no
// chips share equally the places below everyone with chips. Exact, in
// O(2^n * n) over the players with chips.
// Example: stacks {1, 1, 2}, prizes {0.5, 0.3, 0.2} -> {37, 37, 46} / 120.
std::vector<double> IcmEquities(std::span<const double> stacks, std::span<const double> prizes);

// What a hand is worth: chips, or prize money under one of the tournament
// situations the solver knows, every player holding the same stack.
enum class Payout {
    kChip,            // chip EV
    kWinnerTakesAll,  // prize equity with one prize: the chip EV again, through the model
    kFinalTable,      // 9 left, paid 30 / 20 / 14 / 10 / 8 / 6 / 5 / 4 / 3 %
    kBubble,          // 10 left, the same nine places paid
    kSatellite,       // 10 left, 5 equal seats
};

// "chip", "wta", "final", "bubble", "satellite"
std::string_view PayoutName(Payout payout);
std::optional<Payout> ParsePayout(std::string_view name);
// Players left in the tournament (0: the players at the table).
int PlayersLeft(Payout payout);
// The shares of the prize pool by place, summing to 1 (empty for chip EV).
std::vector<double> Prizes(Payout payout);

}  // namespace pushfold::gametheory
