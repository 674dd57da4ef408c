#include "engine/Clock.h"

namespace pushfold {

void Clock::Advance(double unscaledSeconds) {
    if (!(unscaledSeconds >= 0)) {
        unscaledSeconds = 0;  // a clock that steps back (or NaN) would break every wait
    }
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
}

}  // namespace pushfold
