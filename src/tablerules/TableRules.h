#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pushfold {

// A table with no seats: nothing can rotate or be dealt.
class TableError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One card of the deal: which of the seat's two cards (1 or 2) goes to which seat.
struct DealStep {
    int32_t cardNumber = 0;
    int32_t seat = 0;

    bool operator==(const DealStep&) const = default;
};

// The seating rules both games share. Seats are numbered 1..playerCount, seat 1
// is the hero; every seat number that runs past the table wraps around. Each
// operation throws TableError when playerCount is below 1.
class TableRules {
public:
    static constexpr int32_t kBigBlindPosition = 3;

    // Whether the hero has a push-or-fold decision at a position number. The
    // big blind has none: when everyone folds to it, it has won the hand.
    static bool HasDecision(int32_t positionNumber) { return positionNumber != kBigBlindPosition; }

    // The button for the next hand: one seat on, never leaving the hero in the
    // big blind (that hand is not dealt; the button moves on). A fixed position
    // puts the hero at position number fixButtonPosition in every hand; 0, and
    // a fixed big blind, rotate.
    static int32_t NextButtonPosition(int32_t buttonPosition, int32_t playerCount, int32_t fixButtonPosition);
    // The same for a hero facing a push: the big blind may be fixed too, and
    // the hand that makes the hero first to act (nobody to push before it)
    // is not dealt. Needs three seats or more (one pusher, the blinds).
    static int32_t NextFacingPushButtonPosition(int32_t buttonPosition, int32_t playerCount,
                                                int32_t fixButtonPosition);

    // The k-th seat after the button (k = 1 posts the small blind, 2 the big blind).
    static int32_t SeatAfterButton(int32_t buttonPosition, int32_t k, int32_t playerCount);
    static int32_t SmallBlindSeat(int32_t buttonPosition, int32_t playerCount);
    static int32_t BigBlindSeat(int32_t buttonPosition, int32_t playerCount);

    // 1 the button, 2 the small blind, 3 the big blind, 4 the first to act, …
    static int32_t PositionNumber(int32_t playerId, int32_t buttonPosition, int32_t playerCount);

    // The seats that act, and fold, before the hero, in order of play.
    static std::vector<int32_t> SeatsBeforeHero(int32_t buttonPosition, int32_t playerCount);
    // Players who act after the hero before the flop (restPlayerCount).
    static int32_t RestPlayerCount(int32_t buttonPosition, int32_t playerCount);

    // Two passes around the table, from the small blind to the button.
    static std::vector<DealStep> DealingOrder(int32_t buttonPosition, int32_t playerCount);

    // "HERO" for seat 1, "CPU_" and the seat number minus 1 for the others.
    static std::string PlayerName(int32_t playerId);
};

}  // namespace pushfold
