#pragma once

#include <cstdint>

#include "tablerules/ActionType.h"

namespace pushfold {

// One action of one player: what was done and how many chips went with it.
struct PlayerAction {
    ActionType actionType = ActionType::Thinking;
    int32_t betAmount = 0;

    bool operator==(const PlayerAction&) const = default;
};

}  // namespace pushfold
