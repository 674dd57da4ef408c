#pragma once

#include <cstdint>

namespace pushfold {

// Storage of Layout_Result.getTrophy: the highest trophy level newly stored
// since the title or the result screen last opened, 0 for none. It lives
// below the screens (in the run's Training) so that Trophy can raise it; the
// result screen exposes it as getTrophy, and it and the title screen reset it.
struct TrophyFlag {
    int32_t getTrophy = 0;

    // Keeps the highest level seen.
    void Raise(int32_t level) {
        if (getTrophy < level) {
            getTrophy = level;
        }
    }
};

}  // namespace pushfold
