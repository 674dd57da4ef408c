#pragma once

#include "engine/AudioDevice.h"

namespace pushfold {

// The playing time of a clip that runs without sound, so that "is it still
// playing" answers as it would with sound.
class ClipTimer {
public:
    void Start(double seconds) {
        remaining_ = seconds;
        // A clip of no length has nothing to loop over.
        running_ = seconds > 0;
    }
    void Stop() { running_ = false; }
    bool IsRunning() const { return running_; }

    // A looping clip never runs out. Frame steps summed in floating point
    // may fall a hair short of the clip's length; that still ends it.
    void Advance(double seconds, Looping looping) {
        if (!running_ || looping == Looping::Loop) {
            return;
        }
        remaining_ -= seconds;
        if (remaining_ <= 1e-9) {
            running_ = false;
        }
    }

private:
    double remaining_ = 0;
    bool running_ = false;
};

}  // namespace pushfold
