#pragma once

#include <cstdint>

namespace pushfold {

// Storage of Layout_Result.getTrophy: the highest trophy level newly stored
// since the title or the result screen last opened, 0 for none. It lives
// below the screens so that Trophy can raise it; the result screen exposes
// it under its own class as getTrophy, and it and the title screen reset it.
class TrophyFlag {
public:
    TrophyFlag() = delete;

    static inline int32_t getTrophy = 0;
};

}  // namespace pushfold
