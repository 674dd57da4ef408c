#pragma once

#include <cstdint>

namespace pushfold {

// A player's action. The values are stored and compared as integers, so they
// are fixed. The games judge only Fold and Bet (the hero's all-in); Thinking
// also stands for "not answered yet" in the four-hand game.
enum class ActionType : int32_t {
    Thinking = 0,
    Fold = 1,
    Call = 2,
    Bet = 3,
};

}  // namespace pushfold
